#include "HeadwordListBox.h"

#include <QAccessible>
#include <QGuiApplication>
#include <QPaintEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QScrollBar>
#include <QStyleOptionSlider>
#include <QStyledItemDelegate>

#include <algorithm>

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

// A scroll bar that keeps its last picture: a bar shown again as it was, as when a keystroke brings
// back the rows of the one before, is copied instead of drawn by the style. The picture is used
// only while the mouse is neither over the bar nor pressed, since what is pressed or hovered in it
// is not in its style option, and only when the style covers every pixel, so that the copy is what
// the style would draw over whatever lies beneath.
class RememberingScrollBar : public QScrollBar
{
public:
    RememberingScrollBar() : QScrollBar(Qt::Vertical) {}

protected:
    void paintEvent(QPaintEvent *event) override
    {
        QStyleOptionSlider option;
        initStyleOption(&option);
        option.subControls = QStyle::SC_All;
        option.activeSubControls = QStyle::SC_None;
        const Look look{option.rect,
                        option.state,
                        option.direction,
                        option.palette.cacheKey(),
                        option.minimum,
                        option.maximum,
                        option.sliderPosition,
                        option.sliderValue,
                        option.singleStep,
                        option.pageStep,
                        option.upsideDown,
                        devicePixelRatio(),
                        style()};
        if (underMouse() || isSliderDown() || QGuiApplication::mouseButtons() != Qt::NoButton ||
            !styleCoversAll_) {
            picture_ = {};
            QScrollBar::paintEvent(event);
            return;
        }
        if (picture_.isNull() || !(look_ == look)) {
            const qreal ratio = devicePixelRatio();
            QImage picture((QSizeF(size()) * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
            picture.setDevicePixelRatio(ratio);
            picture.fill(Qt::transparent);
            QPainter painter(&picture);
            style()->drawComplexControl(QStyle::CC_ScrollBar, &option, &painter, this);
            painter.end();
            if (!opaque(picture)) {
                styleCoversAll_ = false;
                picture_ = {};
                QScrollBar::paintEvent(event);
                return;
            }
            picture_ = std::move(picture);
            look_ = look;
        }
        QPainter painter(this);
        painter.drawImage(QPoint(0, 0), picture_);
    }

    void changeEvent(QEvent *event) override
    {
        if (event->type() == QEvent::StyleChange)
            styleCoversAll_ = true;
        QScrollBar::changeEvent(event);
    }

private:
    // What the style's picture of the bar depends on.
    struct Look
    {
        QRect Rect;
        QStyle::State State;
        Qt::LayoutDirection Direction;
        qint64 Palette;
        int Minimum, Maximum, SliderPosition, SliderValue, SingleStep, PageStep;
        bool UpsideDown;
        qreal Ratio;
        const QStyle *Style;
        bool operator==(const Look &) const = default;
    };

    static bool opaque(const QImage &picture)
    {
        for (int y = 0; y < picture.height(); ++y) {
            const auto *line = reinterpret_cast<const QRgb *>(picture.constScanLine(y));
            for (int x = 0; x < picture.width(); ++x)
                if (qAlpha(line[x]) != 255)
                    return false;
        }
        return true;
    }

    QImage picture_;
    Look look_{};
    bool styleCoversAll_ = true;
};

} // namespace

HeadwordListBox::HeadwordListBox(int rowHeight, QWidget *parent)
    : QListView(parent), rowHeight_(std::max(rowHeight, 1)), model_(new HeadwordListModel(this))
{
    setVerticalScrollBar(new RememberingScrollBar);
    setModel(model_);
    setItemDelegate(new FixedRowDelegate(rowHeight_, this));
    setUniformItemSizes(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Rows keep their places when the scroll bar comes or goes and the viewport narrows or widens:
    // only the strip the bar leaves is painted again, not every row.
    viewport()->setAttribute(Qt::WA_StaticContents);
    connect(model_, &QAbstractItemModel::modelReset, this, &HeadwordListBox::rowsChanged);
    connect(model_, &QAbstractItemModel::rowsInserted, this, &HeadwordListBox::rowsChanged);
    connect(model_, &QAbstractItemModel::rowsRemoved, this, &HeadwordListBox::rowsChanged);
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

int HeadwordListBox::firstRowInSight() const
{
    return verticalOffset() / rowHeight_;
}

int HeadwordListBox::rowsInSight() const
{
    return (verticalOffset() % rowHeight_ + viewport()->height() + rowHeight_ - 1) / rowHeight_;
}

int HeadwordListBox::rowAtY(int y) const
{
    if (y < 0)
        return -1;
    const int row = (y + verticalOffset()) / rowHeight_;
    return row < count() ? row : -1;
}

QRect HeadwordListBox::visualRect(const QModelIndex &index) const
{
    if (!index.isValid() || index.model() != model_ || index.row() >= count())
        return {};
    return {-horizontalOffset(), index.row() * rowHeight_ - verticalOffset(), viewport()->width(),
            rowHeight_};
}

QModelIndex HeadwordListBox::indexAt(const QPoint &point) const
{
    const int row = rowAtY(point.y());
    const QModelIndex index = row < 0 ? QModelIndex() : model_->index(row, 0);
    return index.isValid() && visualRect(index).contains(point) ? index : QModelIndex();
}

int HeadwordListBox::horizontalOffset() const
{
    return horizontalScrollBar()->value();
}

int HeadwordListBox::verticalOffset() const
{
    const int value = verticalScrollBar()->value();
    return perPixel() ? value : value * rowHeight_;
}

void HeadwordListBox::ensureScrollRange()
{
    if (rangeStale_)
        updateGeometries();
}

void HeadwordListBox::scrollTo(const QModelIndex &index, ScrollHint hint)
{
    if (!index.isValid() || index.model() != model_ || index.row() >= count())
        return;
    ensureScrollRange();
    const int row = index.row();
    const int height = viewport()->height();
    const int page = std::max(1, height / rowHeight_);
    QScrollBar *bar = verticalScrollBar();
    if (!perPixel()) {
        int top = bar->value();
        switch (hint) {
        case PositionAtTop:
            top = row;
            break;
        case PositionAtBottom:
            top = row - page + 1;
            break;
        case PositionAtCenter:
            top = row - page / 2;
            break;
        case EnsureVisible:
            if (row < top)
                top = row;
            else if (row >= top + page)
                top = row - page + 1;
            break;
        }
        bar->setValue(top);
        return;
    }
    const int y = row * rowHeight_;
    int offset = bar->value();
    switch (hint) {
    case PositionAtTop:
        offset = y;
        break;
    case PositionAtBottom:
        offset = y + rowHeight_ - height;
        break;
    case PositionAtCenter:
        offset = y + rowHeight_ / 2 - height / 2;
        break;
    case EnsureVisible:
        if (y < offset)
            offset = y;
        else if (y + rowHeight_ > offset + height)
            offset = y + rowHeight_ - height;
        break;
    }
    bar->setValue(offset);
}

QModelIndex HeadwordListBox::moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers)
{
    const int rows = count();
    if (rows == 0)
        return {};
    const QModelIndex current = currentIndex();
    if (!current.isValid())
        return model_->index(0, 0);
    const int row = current.row();
    // A page key moves by one row less than the rows wholly in sight.
    const int page = std::max(1, viewport()->height() / rowHeight_ - 1);
    int target = row;
    switch (cursorAction) {
    case MoveUp:
    case MovePrevious:
        target = row - 1;
        break;
    case MoveDown:
    case MoveNext:
        target = row + 1;
        break;
    case MovePageUp:
        target = row - page;
        break;
    case MovePageDown:
        target = row + page;
        break;
    case MoveHome:
        return model_->index(0, 0);
    case MoveEnd:
        return model_->index(rows - 1, 0);
    case MoveLeft:
    case MoveRight:
        return current;
    }
    if (cursorAction == MovePageUp || cursorAction == MovePageDown)
        target = std::clamp(target, 0, rows - 1);
    return target >= 0 && target < rows ? model_->index(target, 0) : current;
}

void HeadwordListBox::setSelection(const QRect &rect, QItemSelectionModel::SelectionFlags command)
{
    // The rows from the one under the rectangle's top to the one under its bottom; none when either
    // end is off the rows.
    QItemSelection selection;
    const int first = rowAtY(rect.top());
    const int last = rowAtY(rect.bottom());
    if (first >= 0 && last >= 0)
        selection.select(model_->index(std::min(first, last), 0), model_->index(std::max(first, last), 0));
    selectionModel()->select(selection, command);
}

QRegion HeadwordListBox::visualRegionForSelection(const QItemSelection &selection) const
{
    QRegion region;
    const QRect sight = viewport()->rect();
    for (const QItemSelectionRange &range : selection) {
        if (!range.isValid() || range.model() != model_)
            continue;
        const QRect top = visualRect(range.topLeft());
        const QRect bottom = visualRect(range.bottomRight());
        const QRect rows = top.united(bottom).intersected(sight);
        if (!rows.isEmpty())
            region += rows;
    }
    return region;
}

void HeadwordListBox::updateGeometries()
{
    rangeStale_ = false;
    const int rows = count();
    const int height = viewport()->height();
    QScrollBar *bar = verticalScrollBar();
    if (perPixel()) {
        bar->setSingleStep(rowHeight_);
        bar->setPageStep(height);
        bar->setRange(0, std::max(0, rows * rowHeight_ - height));
    } else {
        const int page = std::max(1, height / rowHeight_);
        bar->setSingleStep(1);
        bar->setPageStep(page);
        bar->setRange(0, std::max(0, rows - page));
    }
    horizontalScrollBar()->setRange(0, 0);
    // The scroll bar is shown or hidden now, before the paint, rather than after it through the
    // scroll area's queued check, which would resize the viewport and paint it a second time.
    if (!placingScrollBar_) {
        placingScrollBar_ = true;
        setVerticalScrollBarPolicy(verticalScrollBarPolicy());
        placingScrollBar_ = false;
    }
    QAbstractItemView::updateGeometries();
}

void HeadwordListBox::doItemsLayout()
{
    // The item view lays out after every change of the rows, and at the latest when it is painted;
    // the rows' own layout is already posted by then, or has run. A second run at the paint would
    // find the rows not yet painted and ask for a paint after the one under way.
    if (layoutPosted_ || rangeStale_)
        layoutRows();
}

void HeadwordListBox::rowsChanged()
{
    rangeStale_ = true;
    hoverRow_ = -1;
    postLayout();
}

void HeadwordListBox::currentChanged(const QModelIndex &current, const QModelIndex &)
{
    if (current.isValid() && hasAutoScroll())
        scrollTo(current);
#if QT_CONFIG(accessibility)
    if (QAccessible::isActive() && current.isValid() && hasFocus()) {
        QAccessibleEvent event(this, QAccessible::Focus);
        event.setChild(current.row());
        QAccessible::updateAccessibility(&event);
    }
#endif
    postLayout();
}

void HeadwordListBox::selectionChanged(const QItemSelection &selected, const QItemSelection &)
{
#if QT_CONFIG(accessibility)
    if (QAccessible::isActive() && !selected.indexes().isEmpty()) {
        QAccessibleEvent event(this, QAccessible::SelectionAdd);
        event.setChild(selected.indexes().first().row());
        QAccessible::updateAccessibility(&event);
    }
#else
    (void)selected;
#endif
    postLayout();
}

void HeadwordListBox::postLayout()
{
    if (layoutPosted_)
        return;
    layoutPosted_ = true;
    QMetaObject::invokeMethod(
        this, [this] { layoutRows(); }, Qt::QueuedConnection);
}

void HeadwordListBox::layoutRows()
{
    layoutPosted_ = false;
    updateGeometries();
    repaintChangedRows();
}

void HeadwordListBox::scrollContentsBy(int dx, int dy)
{
    // Every row in sight moves: all of them are painted again.
    (void)dx;
    (void)dy;
    painted_.clear();
    viewport()->update();
}

HeadwordListBox::RowLook HeadwordListBox::lookOf(int row) const
{
    RowLook look;
    look.Known = true;
    if (row < 0 || row >= count())
        return look;
    look.Shown = true;
    look.Text = model_->RowText(row);
    const QModelIndex index = model_->index(row, 0);
    look.State = isEnabled() ? QStyle::State_Enabled : QStyle::State_None;
    if (selectionModel()->isSelected(index))
        look.State |= QStyle::State_Selected;
    if (hasFocus() && currentIndex() == index)
        look.State |= QStyle::State_HasFocus;
    if (row == hoverRow_)
        look.State |= QStyle::State_MouseOver;
    return look;
}

void HeadwordListBox::repaintChangedRows()
{
    const int first = firstRowInSight();
    const int rows = rowsInSight();
    if (first != paintedFirst_ || static_cast<int>(painted_.size()) != rows) {
        viewport()->update();
        return;
    }
    for (int i = 0; i < rows; ++i) {
        if (!(painted_[static_cast<std::size_t>(i)] == lookOf(first + i)))
            viewport()->update(
                QRect(0, (first + i) * rowHeight_ - verticalOffset(), viewport()->width(), rowHeight_));
    }
}

void HeadwordListBox::repaintRowsReachingTheEdge()
{
    // A plain row whose text is not elided is its text from the left, the same at any width; a
    // selected, current or hovered row may be drawn up to the right edge, which has moved.
    const QStyle::State plain = isEnabled() ? QStyle::State_Enabled : QStyle::State_None;
    const bool elided = textElideMode() != Qt::ElideNone;
    for (std::size_t i = 0; i < painted_.size(); ++i) {
        RowLook &look = painted_[i];
        if (!look.Known || !look.Shown || (look.State == plain && !elided))
            continue;
        look.Known = false;
        viewport()->update(QRect(0, (paintedFirst_ + static_cast<int>(i)) * rowHeight_ - verticalOffset(),
                                 viewport()->width(), rowHeight_));
    }
}

void HeadwordListBox::paintEvent(QPaintEvent *event)
{
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    const QStyle::State baseState = option.state;
    QPainter painter(viewport());
    const int first = firstRowInSight();
    const int rows = rowsInSight();
    if (first != paintedFirst_ || static_cast<int>(painted_.size()) != rows) {
        painted_.assign(static_cast<std::size_t>(rows), RowLook{});
        paintedFirst_ = first;
    }
    const QRect area = event->rect();
    const int offset = verticalOffset();
    for (int i = 0; i < rows; ++i) {
        const int row = first + i;
        const QRect place(0, row * rowHeight_ - offset, viewport()->width(), rowHeight_);
        if (!area.intersects(place))
            continue;
        RowLook look = lookOf(row);
        if (look.Shown) {
            const QModelIndex index = model_->index(row, 0);
            option.rect = place;
            option.state = (baseState & ~(QStyle::State_Enabled | QStyle::State_MouseOver)) | look.State;
            option.palette.setCurrentColorGroup(isEnabled() ? QPalette::Normal : QPalette::Disabled);
            itemDelegateForIndex(index)->paint(&painter, option, index);
        }
        // A row painted only in part keeps no record, so that the next change paints it whole.
        if (!event->region().contains(place))
            look.Known = false;
        painted_[static_cast<std::size_t>(i)] = std::move(look);
    }
}

bool HeadwordListBox::viewportEvent(QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseMove:
    case QEvent::HoverMove:
    case QEvent::HoverEnter: {
        const QPoint at = event->type() == QEvent::MouseMove
                              ? static_cast<QMouseEvent *>(event)->position().toPoint()
                              : static_cast<QHoverEvent *>(event)->position().toPoint();
        const QModelIndex index = indexAt(at);
        hoverRow_ = index.isValid() ? index.row() : -1;
        break;
    }
    case QEvent::Leave:
    case QEvent::HoverLeave:
        hoverRow_ = -1;
        break;
    case QEvent::Resize:
        if (static_cast<QResizeEvent *>(event)->oldSize().width() != viewport()->width())
            repaintRowsReachingTheEdge();
        break;
    default:
        break;
    }
    return QListView::viewportEvent(event);
}
