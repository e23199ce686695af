#pragma once

#include "HeadwordListModel.h"

#include <QListView>

#include <vector>

// The headword list box: rows of one fixed height drawn as plain text, one selected row at most,
// chosen with the left mouse button or the keys. As a list box does, it keeps its selected row when
// a click or a drag lands below the last row or on a row already selected with Ctrl held; only the
// program takes the selection away, by filling or clearing the list.
class HeadwordListBox : public QListView
{
public:
    HeadwordListBox(int rowHeight, QWidget *parent = nullptr);

    int RowHeight() const { return rowHeight_; }
    int count() const { return model_->Count(); }
    // The row's text as shown.
    QString RowText(int row) const { return model_->RowText(row); }
    const pelmaro::ListRow &Row(int row) const { return model_->Row(row); }
    // The current row, -1 when there is none.
    int currentRow() const;
    // The row selected, -1 when none is.
    int SelectedRow() const;
    // Makes the row current and selected (-1: none), as the program sets it.
    void setCurrentRow(int row);
    // Where the row stands in the viewport.
    QRect RowRect(int row) const;

    void SetRows(std::vector<pelmaro::ListRow> rows) { model_->SetRows(std::move(rows)); }
    void AppendRows(std::vector<pelmaro::ListRow> rows) { model_->AppendRows(std::move(rows)); }
    void RemoveRow(int row) { model_->RemoveRow(row); }
    void clear() { model_->Clear(); }

protected:
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex &index,
                                                         const QEvent *event = nullptr) const override;

private:
    int rowHeight_;
    HeadwordListModel *model_;
};
