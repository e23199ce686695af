/*
 * Works out list heights in whole rows and the row a navigation key selects, from its arguments
 * alone.
 */
#include "ListNavigation.h"

#include <algorithm>

namespace pelmaro {

int RowsPerPage(int listHeight)
{
    return listHeight / ListRowHeight;
}

int SnappedListHeight(int requestedHeight, int frameHeight)
{
    // Requests smaller than the frame give zero rows. With a frame of 4, a request of 110 gives
    // 106 / 16 = 6 rows, so 100 pixels.
    const int rows = std::max(0, requestedHeight - frameHeight) / ListRowHeight;
    return rows * ListRowHeight + frameHeight;
}

int ListKeyTarget(ListKey key, int selected, int count, int page)
{
    const int last = count - 1;
    switch (key) {
    case ListKey::Down:
        return selected < last ? selected + 1 : -1;
    case ListKey::Up:
        return selected > 0 ? selected - 1 : -1;
    case ListKey::PageUp:
        if (selected <= 0)
            return -1;
        return selected > page ? selected - page : 0;
    case ListKey::PageDown:
        if (selected >= last)
            return -1;
        // With last 19 and page 6, row 15 goes to 19 and row 13 also lands on 19.
        return selected > last - page ? last : selected + page;
    }
    return -1;
}

} // namespace pelmaro
