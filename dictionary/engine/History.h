#pragma once

#include <cstddef>
#include <functional>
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

// Shows a history item in the window. Showing an entry pushes the entry it leaves onto the back
// list, so the steps below take the lists as they are after the showing.
using ShowHistoryItem = std::function<void(const HistoryItem &)>;

// One step back: shows the newest back item and moves the entry left to the front of the forward
// list. When the showing pushed nothing (or pushed the item itself), the shown item leaves the back
// list too. Returns false, showing nothing, when the back list is empty.
bool StepBack(History &back, History &forward, const ShowHistoryItem &show);

// One step forward: shows the newest forward item and takes it off the forward list.
bool StepForward(History &forward, const ShowHistoryItem &show);

// A choice from the back list's menu: shows the item at index, takes it off the back list and
// empties the forward list. leftEntryNo is the entry shown before; when it is the chosen entry
// itself, the showing's push has already replaced the item. An index beyond the list does nothing.
bool JumpBack(History &back, History &forward, std::size_t index, int leftEntryNo,
              const ShowHistoryItem &show);

// A choice from the forward list's menu: shows the item at index and empties the forward list.
bool JumpForward(History &forward, std::size_t index, const ShowHistoryItem &show);

} // namespace pelmaro
