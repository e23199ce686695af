/*
 * Shows the headword model as a list with one selected row at most. The box creates the model as
 * its child and passes row contents and counts straight to it, while the current row and the
 * selection live in the view's selection model. Clicks and keys reach the selection through
 * selectionCommand, the program through setCurrentRow.
 */
#include "HeadwordListBox.h"

#include <QStyledItemDelegate>

namespace {

// Rows of a fixed height, drawn as plain text.
class FixedRowDelegate : public QStyledItemDelegate
{
public:
    FixedRowDelegate(int rowHeight, QObject *parent) : QStyledItemDelegate(parent), rowHeight_(rowHeight) {}
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        return {QStyledItemDelegate::sizeHint(option, index).width(), rowHeight_};
    }

private:
    int rowHeight_;
};

} // namespace

HeadwordListBox::HeadwordListBox(int rowHeight, QWidget *parent)
    : QListView(parent), rowHeight_(rowHeight), model_(new HeadwordListModel(this))
{
    setModel(model_);
    setItemDelegate(new FixedRowDelegate(rowHeight, this));
    // The view may measure one row and use its size for the others, so a layout need not build
    // every row's text; the delegate's fixed height makes this hold.
    setUniformItemSizes(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
}

int HeadwordListBox::currentRow() const
{
    // An invalid index has row -1, which serves as the "none" value.
    return currentIndex().row();
}

int HeadwordListBox::SelectedRow() const
{
    const QModelIndex current = currentIndex();
    // A row can be current without being selected, so both are tested.
    if (!current.isValid() || !selectionModel()->isSelected(current))
        return -1;
    return current.row();
}

void HeadwordListBox::setCurrentRow(int row)
{
    const QModelIndex index = model_->index(row, 0);
    // An index outside the list, -1 included, is invalid and drops the current row along with the
    // selection.
    if (index.isValid())
        selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
    else
        selectionModel()->clear();
}

QRect HeadwordListBox::RowRect(int row) const
{
    return visualRect(model_->index(row, 0));
}

QItemSelectionModel::SelectionFlags HeadwordListBox::selectionCommand(const QModelIndex &index,
                                                                      const QEvent *event) const
{
    // Off the rows nothing changes; Ctrl on the selected row does not unselect it.
    if (!index.isValid())
        return QItemSelectionModel::NoUpdate;
    const QItemSelectionModel::SelectionFlags flags = QListView::selectionCommand(index, event);
    if (flags.testFlag(QItemSelectionModel::Deselect))
        return QItemSelectionModel::NoUpdate;
    return flags;
}
