#pragma once

#include <HeadwordList.h>

#include <QAbstractListModel>

#include <string_view>
#include <vector>

// The rows of the headword list as the engine gives them, in Windows-1253. A row's text is made
// only when the view asks for it, that is when the row is painted or read, so a fill costs the
// same however many rows it lists.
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
    void RemoveRow(int row);
    void Clear();

    int Count() const { return static_cast<int>(rows_.size()); }
    const pelmaro::ListRow &Row(int row) const { return rows_.at(static_cast<std::size_t>(row)); }
    // The row's text as the list shows it.
    QString RowText(int row) const;

private:
    std::vector<pelmaro::ListRow> rows_;
};

// Windows-1253 text to the list's UTF-16, a character at a time through a table of the code page's
// 256 characters (made once from the forms' converter).
QString HeadwordText(std::string_view cp1253);
