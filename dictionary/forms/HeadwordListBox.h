#pragma once

#include "HeadwordListModel.h"

#include <QListView>

#include <vector>

// The headword list box: rows of one fixed height drawn as plain text, one selected row at most,
// chosen with the left mouse button or the keys. As a list box does, it keeps its selected row when
// a click or a drag lands below the last row or on a row already selected with Ctrl held; only the
// program takes the selection away, by filling or clearing the list.
//
// Every row is one height, so a row's place is its number times the height: nothing is laid out per
// row, only the rows in sight are painted, and after a change of the rows only the rows in sight
// that now look different are painted again. The scroll bar takes the row count once the changes
// of one pass of the event loop are done, so that a fill which first empties the list does not
// hide and show it again.
class HeadwordListBox : public QListView
{
public:
    HeadwordListBox(int rowHeight, QWidget *parent = nullptr);

    int count() const { return model_->Count(); }
    // The row's text as shown.
    QString RowText(int row) const { return model_->RowText(row); }
    pelmaro::ListRow Row(int row) const { return model_->Row(row); }
    // Per row, the entry number it stands for.
    const RowEntryNumberList &EntryNumbers() const { return model_->EntryNumbers(); }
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
    // Rows of positions in the engine's index of the language (see HeadwordListModel).
    void AppendPositions(const pelmaro::HeadwordList &engine, const std::vector<int> &positions, bool greek)
    {
        model_->AppendPositions(engine, positions, greek);
    }
    void AppendRowText(std::string text) { model_->AppendRowText(std::move(text)); }
    void AppendEntryNumber(int entryNo) { model_->AppendEntryNumber(entryNo); }
    // The row of an entry that has left the index; the later entries' rows are renumbered.
    void RemoveRow(int row) { model_->RemoveRow(row); }
    void clear() { model_->Clear(); }
    // Every row keeps its text, so that the engine its rows were read from may go.
    void KeepRowTexts() { model_->KeepTexts(); }

    QRect visualRect(const QModelIndex &index) const override;
    QModelIndex indexAt(const QPoint &point) const override;
    void scrollTo(const QModelIndex &index, ScrollHint hint = EnsureVisible) override;
    void doItemsLayout() override;

protected:
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex &index,
                                                         const QEvent *event = nullptr) const override;
    QModelIndex moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) override;
    int horizontalOffset() const override;
    int verticalOffset() const override;
    void setSelection(const QRect &rect, QItemSelectionModel::SelectionFlags command) override;
    QRegion visualRegionForSelection(const QItemSelection &selection) const override;
    void updateGeometries() override;
    void scrollContentsBy(int dx, int dy) override;
    void paintEvent(QPaintEvent *event) override;
    bool viewportEvent(QEvent *event) override;
    // A change of the current or the selected row paints the rows that now look different, once
    // the changes of the pass of the event loop are done.
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;
    void selectionChanged(const QItemSelection &selected, const QItemSelection &deselected) override;

private:
    // How a row in sight looks: what a paint of it depends on.
    struct RowLook
    {
        bool Known = false;
        bool Shown = false; // false: the empty space below the last row
        QString Text;
        QStyle::State State;
        bool operator==(const RowLook &) const = default;
    };

    bool perPixel() const { return verticalScrollMode() == ScrollPerPixel; }
    int firstRowInSight() const;
    int rowsInSight() const; // rows wholly or partly in sight
    int rowAtY(int y) const; // -1 off the rows
    RowLook lookOf(int row) const;
    void rowsChanged();
    void postLayout();
    void layoutRows();
    void ensureScrollRange();
    void repaintChangedRows();
    void repaintRowsReachingTheEdge();

    int rowHeight_;
    HeadwordListModel *model_;
    bool rangeStale_ = true;
    bool layoutPosted_ = false;
    bool placingScrollBar_ = false;
    int hoverRow_ = -1;
    // The looks of the rows in sight as last painted, from the row paintedFirst_ on.
    std::vector<RowLook> painted_;
    int paintedFirst_ = 0;
};
