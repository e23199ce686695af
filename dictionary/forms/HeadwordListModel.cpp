/*
 * Holds the headword rows as Windows-1253 bytes and converts a row to UTF-16 when its text is
 * asked for. Changes to the rows are enclosed in Qt's begin and end calls, which keep attached
 * views in step.
 */
#include "HeadwordListModel.h"

#include "Cp1253Text.h"

#include <array>

QString HeadwordText(std::string_view cp1253)
{
    static const std::array<char16_t, 256> table = [] {
        std::array<char16_t, 256> t{};
        for (int b = 0; b < 256; ++b) {
            const QString c = pelmaro::forms::FromCp1253(std::string(1, static_cast<char>(b)));
            // A byte that does not convert to exactly one UTF-16 unit becomes U+FFFD, so text and
            // bytes have equal lengths and the buffer below can be sized beforehand.
            t[static_cast<std::size_t>(b)] = c.size() == 1 ? c.at(0).unicode() : u'\uFFFD';
        }
        return t;
    }();
    QString text(static_cast<qsizetype>(cp1253.size()), Qt::Uninitialized);
    QChar *out = text.data();
    for (const char c : cp1253)
        *out++ = QChar(table[static_cast<unsigned char>(c)]);
    return text;
}

int HeadwordListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : Count();
}

QVariant HeadwordListModel::data(const QModelIndex &index, int role) const
{
    if (role != Qt::DisplayRole || !index.isValid() || index.row() >= Count())
        return {};
    return RowText(index.row());
}

QString HeadwordListModel::RowText(int row) const
{
    return HeadwordText(Row(row).Text);
}

void HeadwordListModel::SetRows(std::vector<pelmaro::ListRow> rows)
{
    // Emptying an empty list causes no reset in the views.
    if (rows.empty() && rows_.empty())
        return;
    beginResetModel();
    rows_ = std::move(rows);
    endResetModel();
}

void HeadwordListModel::AppendRows(std::vector<pelmaro::ListRow> rows)
{
    if (rows.empty())
        return;
    if (rows_.empty()) {
        SetRows(std::move(rows));
        return;
    }
    // The last index is inclusive: 5 rows added to 10 are announced as 10 to 14.
    beginInsertRows({}, Count(), Count() + static_cast<int>(rows.size()) - 1);
    rows_.insert(rows_.end(), std::make_move_iterator(rows.begin()), std::make_move_iterator(rows.end()));
    endInsertRows();
}

void HeadwordListModel::RemoveRow(int row)
{
    // The row must lie between 0 and Count() - 1.
    beginRemoveRows({}, row, row);
    rows_.erase(rows_.begin() + row);
    endRemoveRows();
}

void HeadwordListModel::Clear()
{
    SetRows({});
}
