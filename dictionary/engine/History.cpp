#include "History.h"

#include <algorithm>

namespace pelmaro {

void History::Push(HistoryItem item)
{
    const auto older = std::find_if(items_.begin(), items_.end(),
                                    [&](const HistoryItem &i) { return i.EntryNo == item.EntryNo; });
    if (older != items_.end())
        items_.erase(older);
    items_.insert(items_.begin(), std::move(item));
    if (items_.size() > BackLimit)
        items_.erase(items_.begin() + BackLimit, items_.end());
}

void History::Prepend(HistoryItem item)
{
    items_.insert(items_.begin(), std::move(item));
}

void History::RemoveAt(std::size_t index)
{
    if (index < items_.size())
        items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(index));
}

} // namespace pelmaro
