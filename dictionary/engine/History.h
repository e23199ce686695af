#pragma once

#include <cstddef>
#include <string>
#include <vector>

// The visited entries of the back and the forward list: items of a row caption and an entry number,
// newest first at index 0. The main window's menus PrevMenu and NextMenu show these lists.
namespace pelmaro {

struct HistoryItem
{
    std::string Caption; // the list row's text as it showed (Windows-1253), " *" marker included
    int EntryNo = 0;     // position in EnglishIndex

    bool operator==(const HistoryItem &) const = default;
};

class History
{
public:
    // The back list keeps at most this many items.
    static constexpr std::size_t BackLimit = 15;

    // The back-list push: removes the newest older item with the same entry number, puts the item
    // at index 0 and drops the oldest when more than BackLimit items remain.
    void Push(HistoryItem item);

    // Puts the item at index 0 without a limit and without removing another item (forward list).
    void Prepend(HistoryItem item);

    // Removes the item at index; an index beyond the list changes nothing.
    void RemoveAt(std::size_t index);

    void Clear() { items_.clear(); }

    const std::vector<HistoryItem> &Items() const { return items_; }
    std::size_t Count() const { return items_.size(); }
    bool Empty() const { return items_.empty(); }
    const HistoryItem &At(std::size_t index) const { return items_.at(index); }

private:
    std::vector<HistoryItem> items_;
};

} // namespace pelmaro
