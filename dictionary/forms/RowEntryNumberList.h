#pragma once

#include <QString>

#include <cstddef>
#include <vector>

// Per row of the headword list, the row's entry number, read as the decimal text the list pairs
// with the row. The numbers are kept as numbers, so a fill of many rows makes no strings.
class RowEntryNumberList
{
public:
    qsizetype size() const { return static_cast<qsizetype>(numbers_.size()); }
    qsizetype count() const { return size(); }
    bool isEmpty() const { return numbers_.empty(); }

    // The entry number of row i as decimal text; at() requires a valid row, value() gives ""
    // for any other.
    QString at(qsizetype i) const { return QString::number(numbers_.at(static_cast<std::size_t>(i))); }
    QString value(qsizetype i) const { return i >= 0 && i < size() ? at(i) : QString(); }
    QString last() const { return at(size() - 1); }

    // The entry number of row i as a number; 0 for a row that does not exist.
    int Number(qsizetype i) const { return i >= 0 && i < size() ? numbers_[static_cast<std::size_t>(i)] : 0; }
    const std::vector<int> &Numbers() const { return numbers_; }

    void clear() { numbers_.clear(); }
    void append(int entryNo) { numbers_.push_back(entryNo); }
    void reserve(qsizetype n) { numbers_.reserve(static_cast<std::size_t>(n)); }
    void removeAt(qsizetype i) { numbers_.erase(numbers_.begin() + i); }
    void replace(qsizetype i, int entryNo) { numbers_.at(static_cast<std::size_t>(i)) = entryNo; }

private:
    std::vector<int> numbers_;
};
