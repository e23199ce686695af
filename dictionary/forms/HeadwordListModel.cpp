/*
 * Stores each row as one integer and makes its text on demand: a non-negative source is looked up
 * in the engine, a negative one in the model's own texts, and the bytes are then converted to
 * UTF-16. Entry numbers sit in a separate list that can be out of step with the rows for a while.
 * Since all engine rows share one engine pointer and language flag, they must get their own texts
 * before either changes.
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
            // A byte that does not convert to exactly one UTF-16 unit becomes U+FFFD, so the
            // result has as many characters as the input has bytes, which the sizing below relies
            // on.
            t[static_cast<std::size_t>(b)] = c.size() == 1 ? c.at(0).unicode() : u'\uFFFD';
        }
        return t;
    }();
    QString text(static_cast<qsizetype>(cp1253.size()), Qt::Uninitialized);
    QChar *out = text.data();
    // Where char is signed, byte 0xC1 is -63; the cast makes it 193, a valid table index.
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

std::string HeadwordListModel::text(int row) const
{
    const int source = sources_.at(static_cast<std::size_t>(row));
    if (source < 0)
        return texts_[static_cast<std::size_t>(-1 - source)];
    return engine_->RowAt(source, greek_).Text;
}

pelmaro::ListRow HeadwordListModel::Row(int row) const
{
    return {text(row), numbers_.value(row)};
}

QString HeadwordListModel::RowText(int row) const
{
    return HeadwordText(text(row));
}

void HeadwordListModel::append(const pelmaro::ListRow &row)
{
    // The source is taken before the push: with two texts stored it is -3, and text() reads
    // texts_[-1 + 3], the new third one.
    sources_.push_back(-1 - static_cast<int>(texts_.size()));
    texts_.push_back(row.Text);
    numbers_.append(row.EntryNo);
}

void HeadwordListModel::SetRows(std::vector<pelmaro::ListRow> rows)
{
    // The numbers are tested too, because AppendEntryNumber can leave a number without a row.
    if (rows.empty() && sources_.empty() && numbers_.isEmpty())
        return;
    beginResetModel();
    sources_.clear();
    texts_.clear();
    numbers_.clear();
    engine_ = nullptr;
    for (const pelmaro::ListRow &row : rows)
        append(row);
    endResetModel();
}

void HeadwordListModel::AppendRows(std::vector<pelmaro::ListRow> rows)
{
    if (rows.empty())
        return;
    if (sources_.empty()) {
        SetRows(std::move(rows));
        return;
    }
    beginInsertRows({}, Count(), Count() + static_cast<int>(rows.size()) - 1);
    for (const pelmaro::ListRow &row : rows)
        append(row);
    endInsertRows();
}

void HeadwordListModel::AppendPositions(const pelmaro::HeadwordList &engine,
                                        const std::vector<int> &positions, bool greek)
{
    if (positions.empty())
        return;
    // Present positions mean something only in their own engine and language, so they become texts
    // before the switch.
    if (engine_ && (engine_ != &engine || greek_ != greek))
        KeepTexts();
    const bool reset = sources_.empty();
    if (reset)
        beginResetModel();
    else
        beginInsertRows({}, Count(), Count() + static_cast<int>(positions.size()) - 1);
    engine_ = &engine;
    greek_ = greek;
    sources_.insert(sources_.end(), positions.begin(), positions.end());
    if (greek) {
        numbers_.reserve(numbers_.size() + static_cast<qsizetype>(positions.size()));
        for (const int p : positions)
            numbers_.append(engine.EntryNumberAt(p, true));
    } else {
        // An English row's entry number is its position.
        numbers_.append(positions.data(), positions.data() + positions.size());
    }
    if (reset)
        endResetModel();
    else
        endInsertRows();
}

void HeadwordListModel::AppendRowText(std::string text)
{
    const bool reset = sources_.empty();
    if (reset)
        beginResetModel();
    else
        beginInsertRows({}, Count(), Count());
    sources_.push_back(-1 - static_cast<int>(texts_.size()));
    texts_.push_back(std::move(text));
    if (reset)
        endResetModel();
    else
        endInsertRows();
}

void HeadwordListModel::RemoveRow(int row)
{
    beginRemoveRows({}, row, row);
    // The row's own text, if any, stays in texts_; erasing it would shift the indexes other rows
    // hold.
    sources_.erase(sources_.begin() + row);
    if (row < numbers_.size())
        numbers_.RemoveEntry(row);
    endRemoveRows();
}

void HeadwordListModel::Clear()
{
    SetRows({});
}

void HeadwordListModel::KeepTexts()
{
    if (!engine_)
        return;
    for (int &source : sources_) {
        if (source >= 0) {
            texts_.push_back(engine_->RowAt(source, greek_).Text);
            // Taken after the push, so a third text gives -3, as in append().
            source = -static_cast<int>(texts_.size());
        }
    }
    engine_ = nullptr;
}
