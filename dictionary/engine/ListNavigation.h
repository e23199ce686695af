#pragma once

// The headword list's geometry and its keys: every row is one height, the list's height is a whole
// number of rows, and the arrow and page keys of the entry field move the selection.
namespace pelmaro {

// The height of one row of the headword list, in pixels.
inline constexpr int ListRowHeight = 16;

// The rows one page key moves: as many as the list's outer height holds.
int RowsPerPage(int listHeight);

// The list's outer height for a requested one: the frame (both edges) plus the whole rows that fit.
int SnappedListHeight(int requestedHeight, int frameHeight);

enum class ListKey
{
    Down,
    Up,
    PageUp,
    PageDown
};

// The row a key of the entry field selects in a list of count rows, selected the selected row
// (-1 for none) and page rows to a page: one row down or up, a page up or down stopping at the
// first or last row. -1 when the key selects nothing, at either end of the list.
int ListKeyTarget(ListKey key, int selected, int count, int page);

} // namespace pelmaro
