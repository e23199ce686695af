/*
 * Keeps back and forward lists of visited entries, newest at index 0, and steps or jumps through
 * them. The step functions let the show callback run first, since it may push the entry being left
 * onto the back list, and only then tidy the lists. Stepping moves items between the lists, while
 * a jump empties the forward list.
 */
#include "History.h"

#include <algorithm>

namespace pelmaro {

namespace {

void putFirst(std::vector<HistoryItem> &items, HistoryItem item)
{
    items.push_back(std::move(item));
    // The rotation moves the new item to the front and keeps the others in order: a, b, then c
    // becomes c, a, b.
    std::rotate(items.begin(), items.end() - 1, items.end());
}

} // namespace

void History::Push(HistoryItem item)
{
    const auto older = std::find_if(items_.begin(), items_.end(),
                                    [&](const HistoryItem &i) { return i.EntryNo == item.EntryNo; });
    if (older != items_.end())
        items_.erase(older);
    putFirst(items_, std::move(item));
    if (items_.size() > BackLimit)
        items_.erase(items_.begin() + BackLimit, items_.end());
}

void History::Prepend(HistoryItem item)
{
    putFirst(items_, std::move(item));
}

void History::RemoveAt(std::size_t index)
{
    if (index < items_.size())
        items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(index));
}

bool StepBack(History &back, History &forward, const ShowHistoryItem &show)
{
    if (back.Empty())
        return false;
    // Copied, because the push during show can shift or reallocate the items.
    const HistoryItem target = back.At(0);
    show(target);
    // The newest back item is now the entry left, or still the target when nothing was pushed.
    forward.Prepend(back.At(0));
    back.RemoveAt(0);
    // With target 3 and entry 7 left, the list is 7, 3 after showing; 7 went to the forward list
    // above and 3 goes here.
    if (!back.Empty() && back.At(0).EntryNo == target.EntryNo)
        back.RemoveAt(0);
    return true;
}

bool StepForward(History &forward, const ShowHistoryItem &show)
{
    if (forward.Empty())
        return false;
    show(forward.At(0));
    forward.RemoveAt(0);
    return true;
}

bool JumpBack(History &back, History &forward, std::size_t index, int leftEntryNo,
              const ShowHistoryItem &show)
{
    if (index >= back.Count())
        return false;
    const HistoryItem item = back.At(index);
    show(item);
    if (leftEntryNo != item.EntryNo) {
        const auto &items = back.Items();
        // The push has shifted the positions, so the item is found by entry number instead of
        // index.
        for (std::size_t i = 0; i < items.size(); ++i) {
            if (items[i].EntryNo == item.EntryNo) {
                back.RemoveAt(i);
                break;
            }
        }
    }
    forward.Clear();
    return true;
}

bool JumpForward(History &forward, std::size_t index, const ShowHistoryItem &show)
{
    if (index >= forward.Count())
        return false;
    show(forward.At(index));
    forward.Clear();
    return true;
}

} // namespace pelmaro
