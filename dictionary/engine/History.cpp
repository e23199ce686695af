#include "History.h"

#include <algorithm>

namespace pelmaro {

namespace {

void putFirst(std::vector<HistoryItem> &items, HistoryItem item)
{
    items.push_back(std::move(item));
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

} // namespace pelmaro
