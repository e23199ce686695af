#pragma once

#include "RowEntryNumberList.h"

#include <HeadwordList.h>

#include <QAbstractListModel>

#include <string>
#include <string_view>
#include <vector>

// The rows of the headword list: per row its entry number and where its Windows-1253 text comes
// from, either a position in the engine's index of the language or a text of its own. A row's
// text is made only when the view asks for it, that is when the row is painted or read, so a fill
// costs the same however many rows it lists.
class HeadwordListModel : public QAbstractListModel
{
public:
    explicit HeadwordListModel(QObject *parent = nullptr) : QAbstractListModel(parent) {}

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

    // The rows of a fill, in place of the present ones.
    void SetRows(std::vector<pelmaro::ListRow> rows);
    // Rows added after the present ones.
    void AppendRows(std::vector<pelmaro::ListRow> rows);
    // Rows added after the present ones, given as positions in the engine's index of the language;
    // the engine must outlive them or KeepTexts() be called before it goes.
    void AppendPositions(const pelmaro::HeadwordList &engine, const std::vector<int> &positions, bool greek);
    // A row whose entry number comes later, through AppendEntryNumber: a "SPECIFIC" fill adds its
    // row first and its number after the nested fill that writing the entry field may run, which
    // can replace the row, so that the number then follows the numbers of the nested fill's rows.
    void AppendRowText(std::string text);
    void AppendEntryNumber(int entryNo) { numbers_.append(entryNo); }
    // The row of an entry that has left the index (see RowEntryNumberList::RemoveEntry).
    void RemoveRow(int row);
    void Clear();
    // Gives every row read from the engine a text of its own, so that the engine may go.
    void KeepTexts();

    int Count() const { return static_cast<int>(sources_.size()); }
    pelmaro::ListRow Row(int row) const;
    // The row's text as the list shows it.
    QString RowText(int row) const;
    const RowEntryNumberList &EntryNumbers() const { return numbers_; }

private:
    std::string text(int row) const;
    void append(const pelmaro::ListRow &row);

    RowEntryNumberList numbers_;
    // Per row: a position in the engine's index (>= 0), or -1 - i for texts_[i].
    std::vector<int> sources_;
    std::vector<std::string> texts_;
    const pelmaro::HeadwordList *engine_ = nullptr;
    bool greek_ = false;
};

// Windows-1253 text to the list's UTF-16, a character at a time through a table of the code page's
// 256 characters (made once from the forms' converter).
QString HeadwordText(std::string_view cp1253);
