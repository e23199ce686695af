#pragma once

#include <QtGlobal>

#include <cstddef>
#include <vector>

// Per row of the headword list, the entry number the row stands for.
class RowEntryNumberList
{
public:
    qsizetype size() const { return static_cast<qsizetype>(numbers_.size()); }
    qsizetype count() const { return size(); }
    bool isEmpty() const { return numbers_.empty(); }

    // The entry number of row i; at() requires a valid row, value() gives 0 for any other.
    int at(qsizetype i) const { return numbers_.at(static_cast<std::size_t>(i)); }
    int value(qsizetype i) const { return i >= 0 && i < size() ? numbers_[static_cast<std::size_t>(i)] : 0; }
    int last() const { return at(size() - 1); }

    void clear() { numbers_.clear(); }
    void append(int entryNo) { numbers_.push_back(entryNo); }
    void append(const int *first, const int *last) { numbers_.insert(numbers_.end(), first, last); }
    void reserve(qsizetype n) { numbers_.reserve(static_cast<std::size_t>(n)); }

    // Row i's entry has left the index: the row goes, and the rows of the entries after it, whose
    // numbers went down by one with it, take their new numbers.
    void RemoveEntry(qsizetype i)
    {
        const int removed = at(i);
        numbers_.erase(numbers_.begin() + i);
        for (int &n : numbers_)
            if (n > removed)
                --n;
    }

private:
    std::vector<int> numbers_;
};
