// The headword list box's rows: texts made from the Windows-1253 rows when they are shown; what a
// keystroke paints and does to the scroll bar; where the rows stand at any row count.

#include "MainLexFixture.h"

#include <Cp1253Text.h>
#include <Encoding.h>
#include <HeadwordListBox.h>

#include <DesignSupport.h>
#include <ListNavigation.h>

#include <QApplication>
#include <QPaintEvent>
#include <QScreen>
#include <QScrollBar>
#include <QTest>

namespace {

// The region painted in a widget, and how often the widget was shown or hidden.
class WidgetWatch : public QObject
{
public:
    // The union of the areas of the paint events seen, in the watched widget's own coordinates.
    // Nothing resets it, so a test installs the watch after the first rows have settled; otherwise
    // the first full paint would count too.
    QRegion Painted;
    // Counts paint events, not rectangles: one event whose region has several pieces adds 1.
    int Paints = 0;
    int ShownOrHidden = 0;
    // The watched object is not told apart, so a watch put on two widgets would add their events
    // together.
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint) {
            Painted += static_cast<QPaintEvent *>(event)->region();
            ++Paints;
        }
        if (event->type() == QEvent::Show || event->type() == QEvent::Hide)
            ++ShownOrHidden;
        // False lets the event go on to the widget, which paints, shows and hides as it would
        // unwatched.
        return false;
    }
};

// Rows whose texts depend on the stem and the index alone, with entry numbers from 1: row 3 is
// "row 3" with entry 4. Two calls with the same stem therefore agree on the rows they share, so
// going from 30 rows to 40 changes nothing in the first 30.
std::vector<pelmaro::ListRow> numberedRows(int count, const std::string &stem = "row ")
{
    std::vector<pelmaro::ListRow> rows;
    for (int i = 0; i < count; ++i)
        rows.push_back({stem + std::to_string(i), i + 1});
    return rows;
}

// The list box as the main window makes it: 13 rows in sight, in a shown window.
struct ShownList
{
    // Shows the window but does not wait for it; each test waits for exposure or activation itself
    // before it relies on painting.
    ShownList()
    {
        window.resize(603, 355);
        list = new HeadwordListBox(pelmaro::ListRowHeight, &window);
        // The frame is added at top and bottom so that the viewport is exactly 13 rows high. The
        // cases with 13 and 14 rows depend on it: 13 need no scroll bar, 14 do.
        list->setGeometry(4, 88, 229, 13 * pelmaro::ListRowHeight + 2 * list->frameWidth());
        list->setFont(pelmaro::forms::DesignFont(QStringLiteral("MS Sans Serif"), 15));
        // The tests use rows wider than the list; a horizontal bar would take height from the
        // viewport, and fewer than 13 rows would be in sight.
        list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        list->setTextElideMode(Qt::ElideNone);
        window.show();
    }
    // A keystroke's change of the list, as the window makes it: emptied, filled, row 0 selected.
    void keystroke(std::vector<pelmaro::ListRow> rows, int selected = 0)
    {
        // No event is processed between these three calls, so what they post is delivered together
        // in settle(). An empty list is given -1 as its selected row.
        list->clear();
        list->SetRows(std::move(rows));
        list->setCurrentRow(selected);
    }
    // Delivers what the change posted: the layout, then the paint.
    static void settle()
    {
        // More than one round, because handling an event can post another: a layout that shows or
        // hides the scroll bar resizes the viewport, and that asks for a paint in turn.
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::processEvents();
            QCoreApplication::sendPostedEvents();
        }
    }

    QWidget window;
    // Owned by the window as its child and deleted with it.
    HeadwordListBox *list = nullptr;
};

} // namespace

class HeadwordListBoxTest : public QObject
{
    Q_OBJECT

private slots:
    void RowTextIsTheConvertersTextForEveryByte()
    {
        // Every character the code page holds, its unassigned bytes included, and a whole row.
        for (int b = 0; b < 256; ++b) {
            // Built by count, so that byte 0 too makes a text of one character, not an empty one.
            const std::string byte(1, static_cast<char>(b));
            QCOMPARE(HeadwordText(byte), pelmaro::forms::FromCp1253(byte));
        }
        const std::string row = pelrida::Utf8ToCp1253("ΐ κόστος-Ϋ cost *");
        QCOMPARE(HeadwordText(row), pelmaro::forms::FromCp1253(row));
        QCOMPARE(HeadwordText(""), QString());
    }

    void RowsShowTheEnginesRowsInOrder()
    {
        HeadwordListBox list(16);
        list.SetRows({{pelrida::Utf8ToCp1253("κόστος"), 2}, {"costing *", 5}});
        list.AppendRows({{"wage", 9}});
        QCOMPARE(list.count(), 3);
        QCOMPARE(list.RowText(0), QStringLiteral("κόστος"));
        QCOMPARE(list.model()->data(list.model()->index(1, 0)).toString(), QStringLiteral("costing *"));
        QCOMPARE(list.Row(2).EntryNo, 9);
        // Filling the list selects nothing; -1 stands for no selection.
        QCOMPARE(list.SelectedRow(), -1);
        list.setCurrentRow(2);
        QCOMPARE(list.SelectedRow(), 2);
        list.RemoveRow(0);
        QCOMPARE(list.RowText(0), QStringLiteral("costing *"));
        // The selection stays with its row, not with its number: "wage" was row 2 and is row 1
        // once row 0 is gone.
        QCOMPARE(list.SelectedRow(), 1);
        list.clear();
        QCOMPARE(list.count(), 0);
        QCOMPARE(list.SelectedRow(), -1);
    }

    void AKeystrokePaintsOnlyTheRowsThatLookDifferent_data()
    {
        QTest::addColumn<int>("rowsAfter");
        QTest::addColumn<int>("changedRow"); // the row whose text the new rows change, -1 none
        QTest::addColumn<int>("selectedAfter");
        QTest::addColumn<QList<int>>("painted");
        QTest::newRow("the same rows") << 30 << -1 << 0 << QList<int>{};
        QTest::newRow("a row in sight differs") << 30 << 3 << 0 << QList<int>{3};
        // Row 20 lies below the 13 in sight, so its new text must cause no paint.
        QTest::newRow("a row out of sight differs") << 30 << 20 << 0 << QList<int>{};
        QTest::newRow("more rows below the ones in sight") << 40 << -1 << 0 << QList<int>{};
        // Both the row that loses the selection and the row that gains it look different.
        QTest::newRow("another row selected") << 30 << -1 << 2 << QList<int>{0, 2};
    }
    void AKeystrokePaintsOnlyTheRowsThatLookDifferent()
    {
        QFETCH(int, rowsAfter);
        QFETCH(int, changedRow);
        QFETCH(int, selectedAfter);
        QFETCH(QList<int>, painted);
        ShownList shown;
        QVERIFY(QTest::qWaitForWindowExposed(&shown.window));
        // The first fill paints the whole list; it is settled before the watch goes on, so that
        // the second keystroke alone is measured.
        shown.keystroke(numberedRows(30));
        ShownList::settle();
        WidgetWatch watch;
        shown.list->viewport()->installEventFilter(&watch);

        std::vector<pelmaro::ListRow> after = numberedRows(rowsAfter);
        if (changedRow >= 0)
            after[static_cast<std::size_t>(changedRow)].Text = "changed";
        shown.keystroke(std::move(after), selectedAfter);
        ShownList::settle();
        // The window system may paint the rectangle around the rows given.
        QRect expected;
        // With no rows to paint this stays a null rectangle, which is also what an empty region's
        // bounding rectangle is. For rows 0 and 2 it covers row 1 as well.
        for (const int row : painted)
            expected |= shown.list->RowRect(row);
        QCOMPARE(watch.Painted.boundingRect(), expected);
    }

    void TheScrollBarStaysAsItIsWhileTheRowsStillNeedIt_data()
    {
        QTest::addColumn<int>("rowsBefore");
        QTest::addColumn<int>("rowsAfter");
        QTest::newRow("more than a page, then more") << 30 << 40;
        // 14 rows are still one more than a page, so the bar has to stay.
        QTest::newRow("more than a page, then fewer but more than a page") << 40 << 14;
        QTest::newRow("a page or less, then other rows of a page or less") << 13 << 5;
    }
    void TheScrollBarStaysAsItIsWhileTheRowsStillNeedIt()
    {
        QFETCH(int, rowsBefore);
        QFETCH(int, rowsAfter);
        ShownList shown;
        QVERIFY(QTest::qWaitForWindowExposed(&shown.window));
        shown.keystroke(numberedRows(rowsBefore));
        ShownList::settle();
        const bool visible = shown.list->verticalScrollBar()->isVisible();
        QCOMPARE(visible, rowsBefore > 13);
        WidgetWatch watch;
        shown.list->verticalScrollBar()->installEventFilter(&watch);
        shown.keystroke(numberedRows(rowsAfter, "other "));
        ShownList::settle();
        QCOMPARE(shown.list->verticalScrollBar()->isVisible(), visible);
        // The keystroke passes through an empty list, which needs no bar. A bar hidden at clear()
        // and shown again at the fill would give 2 here, though its visibility before and after is
        // the same.
        QCOMPARE(watch.ShownOrHidden, 0);
    }

    void TheKeystrokeThatShowsOrHidesTheScrollBarPaintsTheRowsOnce_data()
    {
        QTest::addColumn<int>("rowsBefore");
        QTest::addColumn<int>("rowsAfter");
        QTest::addColumn<bool>("sameTexts"); // the rows in sight keep their texts
        QTest::newRow("the bar comes in") << 0 << 30 << false;
        QTest::newRow("the bar goes") << 30 << 0 << false;
        QTest::newRow("the bar comes in, a page before") << 13 << 14 << false;
        QTest::newRow("the bar goes, a page after") << 14 << 13 << false;
        QTest::newRow("the bar comes in over the same rows") << 13 << 30 << true;
        QTest::newRow("the bar goes from the same rows") << 30 << 13 << true;
    }
    void TheKeystrokeThatShowsOrHidesTheScrollBarPaintsTheRowsOnce()
    {
        QFETCH(int, rowsBefore);
        QFETCH(int, rowsAfter);
        QFETCH(bool, sameTexts);
        ShownList shown;
        QVERIFY(QTest::qWaitForWindowExposed(&shown.window));
        shown.keystroke(numberedRows(rowsBefore), rowsBefore > 0 ? 0 : -1);
        ShownList::settle();
        QCOMPARE(shown.list->verticalScrollBar()->isVisible(), rowsBefore > 13);
        WidgetWatch watch;
        shown.list->viewport()->installEventFilter(&watch);
        shown.keystroke(numberedRows(rowsAfter, sameTexts ? "row " : "other "), rowsAfter > 0 ? 0 : -1);
        ShownList::settle();
        QCOMPARE(shown.list->verticalScrollBar()->isVisible(), rowsAfter > 13);
        // The bar's coming or going resizes the viewport, and the rows change as well; both must
        // end in a single paint event. Row 5, checked next, is in sight before and after in the
        // cases with the same texts and is never the selected row.
        QCOMPARE(watch.Paints, 1);
        // A row that looks as it did is not painted again, only the strip that the bar leaves.
        if (sameTexts)
            QVERIFY(!watch.Painted.contains(shown.list->RowRect(5).center()));
    }

    void AListWhoseScrollBarCameOrWentLooksAsOnePaintedAfresh_data()
    {
        QTest::addColumn<int>("rowsBefore");
        QTest::addColumn<int>("rowsAfter");
        QTest::addColumn<int>("selectedAfter");
        QTest::addColumn<bool>("focused");
        QTest::newRow("the bar comes in, the rows in sight the same") << 13 << 30 << 0 << false;
        QTest::newRow("the bar goes, the rows in sight the same") << 30 << 13 << 0 << false;
        QTest::newRow("the bar comes in, other rows") << 0 << 30 << 0 << false;
        QTest::newRow("the bar goes, fewer rows") << 30 << 5 << 0 << false;
        QTest::newRow("the bar comes in, the list focused") << 13 << 30 << 0 << true;
        QTest::newRow("the bar goes, the list focused, another row selected") << 30 << 13 << 2 << true;
    }
    void AListWhoseScrollBarCameOrWentLooksAsOnePaintedAfresh()
    {
        QFETCH(int, rowsBefore);
        QFETCH(int, rowsAfter);
        QFETCH(int, selectedAfter);
        QFETCH(bool, focused);
        // Rows long enough to run under the bar.
        const std::string stem = "a headword long enough to run on past the right edge ";
        // What the window holds, as last painted, in the list's place.
        const auto shownList = [&](int before) {
            ShownList shown;
            // QVERIFY returns without a value when it fails, which a lambda returning an image
            // cannot do, so it stands in a void lambda of its own. A failure is recorded, but the
            // outer lambda runs on. The window must be active, not merely exposed, for the list to
            // have the focus.
            [&] { QVERIFY(QTest::qWaitForWindowActive(&shown.window)); }();
            if (focused)
                shown.list->setFocus();
            shown.keystroke(numberedRows(before, stem), before > 0 ? 0 : -1);
            ShownList::settle();
            shown.keystroke(numberedRows(rowsAfter, stem), selectedAfter);
            ShownList::settle();
            [&] { QCOMPARE(shown.list->verticalScrollBar()->isVisible(), rowsAfter > 13); }();
            const QRect place(shown.list->mapTo(&shown.window, QPoint()), shown.list->size());
            // Takes the pixels from the screen instead of having the widget render itself again,
            // which would hide anything left unpainted. The crop uses widget coordinates as image
            // pixels, which agree at a scale factor of 1.
            return shown.window.screen()->grabWindow(shown.window.winId()).toImage().copy(place);
        };
        const QImage changed = shownList(rowsBefore);
        // The reference starts from an empty list and gets the same final rows, selection and
        // focus. The first window is already gone by then, as it lives inside the lambda.
        const QImage fresh = shownList(0);
        // Two failed grabs would be null images and compare equal.
        QVERIFY(!changed.isNull());
        QCOMPARE(changed, fresh);
    }

    void TheListLooksAsOneWithAPlainScrollBar()
    {
        // Beside the list, one whose bar Qt draws as it draws any bar.
        ShownList shown;
        auto *plain = new HeadwordListBox(pelmaro::ListRowHeight, &shown.window);
        // The list takes ownership of the new bar and deletes the one it had.
        plain->setVerticalScrollBar(new QScrollBar);
        plain->setGeometry(shown.list->geometry().translated(300, 0));
        plain->setFont(shown.list->font());
        plain->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        plain->setTextElideMode(Qt::ElideNone);
        // A child added to a window that is already shown stays hidden until it is shown itself.
        plain->show();
        // Neither takes the focus, which would draw the current row of one of them apart.
        shown.list->setFocusPolicy(Qt::NoFocus);
        plain->setFocusPolicy(Qt::NoFocus);
        QVERIFY(QTest::qWaitForWindowExposed(&shown.window));
        const auto both = [&](const auto &change) {
            change(*shown.list);
            change(*plain);
            ShownList::settle();
        };
        const auto compare = [&](const char *step) {
            // The pictures are compared with the bar in sight; the empty step below checks its
            // absence instead.
            QVERIFY2(shown.list->verticalScrollBar()->isVisible(), step);
            const QImage window = shown.window.screen()->grabWindow(shown.window.winId()).toImage();
            QVERIFY2(window.copy(shown.list->geometry()) == window.copy(plain->geometry()), step);
        };
        const auto fill = [](int rows) {
            // The count is captured by value, since the returned function runs after fill() has
            // ended.
            return [rows](HeadwordListBox &list) {
                list.clear();
                list.SetRows(numberedRows(rows));
                list.setCurrentRow(rows > 0 ? 0 : -1);
            };
        };
        // The bar drawn, hidden, shown again as it was, then at another range and another place.
        both(fill(30));
        compare("the bar comes in");
        both(fill(0));
        QVERIFY(!shown.list->verticalScrollBar()->isVisible());
        both(fill(30));
        compare("the bar comes in again as it was");
        both(fill(40));
        compare("another range");
        both([](HeadwordListBox &list) { list.setCurrentRow(39); });
        compare("scrolled to the end");
    }

    void RowsStandWhereTheirNumberPutsThem_data()
    {
        QTest::addColumn<int>("rows");
        // Counted in rows, not pixels: the rows beyond the 13 in sight, and 0 when all fit. For
        // 30000 rows that is 30000 - 13 = 29987.
        QTest::addColumn<int>("scrollMaximum");
        QTest::newRow("none") << 0 << 0;
        QTest::newRow("one") << 1 << 0;
        QTest::newRow("a page") << 13 << 0;
        QTest::newRow("a page and one") << 14 << 1;
        QTest::newRow("the index's capacity") << 30000 << 29987;
    }
    void RowsStandWhereTheirNumberPutsThem()
    {
        QFETCH(int, rows);
        QFETCH(int, scrollMaximum);
        ShownList shown;
        QVERIFY(QTest::qWaitForWindowExposed(&shown.window));
        HeadwordListBox &list = *shown.list;
        shown.keystroke(numberedRows(rows), rows > 0 ? 0 : -1);
        ShownList::settle();
        QCOMPARE(list.verticalScrollBar()->maximum(), scrollMaximum);
        QCOMPARE(list.verticalScrollBar()->isVisible(), scrollMaximum > 0);
        QWidget *viewport = list.viewport();
        QCOMPARE(viewport->height(), 13 * pelmaro::ListRowHeight);
        // Below the last row there is no row.
        const int below = std::min(rows, 13) * pelmaro::ListRowHeight + 2;
        // With 13 rows or more the point lies beyond the viewport's lower edge, so there is
        // nothing to check.
        if (below < viewport->height())
            QVERIFY(!list.indexAt(QPoint(10, below)).isValid());
        if (rows == 0)
            return;
        QCOMPARE(list.RowRect(0), QRect(0, 0, viewport->width(), pelmaro::ListRowHeight));
        // Height 17 falls in the second row: row 1 when there are two or more rows, -1 when there
        // is one.
        QCOMPARE(list.indexAt(QPoint(10, 17)).row(), std::min(1, rows - 1) == 1 ? 1 : -1);

        // The last row made current comes into sight at the bottom; a click there selects it.
        list.setCurrentRow(rows - 1);
        ShownList::settle();
        const QRect last = list.RowRect(rows - 1);
        // QRect's bottom() is the last pixel row inside the rectangle, hence the - 1. With 14
        // rows, row 13 ends at the viewport's lower edge.
        QCOMPARE(last.bottom(), std::min(rows, 13) * pelmaro::ListRowHeight - 1);
        QCOMPARE(list.indexAt(last.center()).row(), rows - 1);
        QCOMPARE(list.visualRect(list.model()->index(rows - 1, 0)), last);
        // Scrolls back to the top first, so that row 0 is in sight for the click.
        list.setCurrentRow(0);
        QTest::mouseClick(viewport, Qt::LeftButton, {}, list.RowRect(0).center());
        QCOMPARE(list.SelectedRow(), 0);

        // The wheel moves three rows a notch; the keys of the list move the selection and keep
        // it in sight.
        QWheelEvent wheel(QPointF(10, 10), viewport->mapToGlobal(QPointF(10, 10)), {}, QPoint(0, -120),
                          Qt::NoButton, {}, Qt::NoScrollPhase, false);
        QApplication::sendEvent(viewport, &wheel);
        // With 14 rows the notch is cut short at the maximum, 1.
        QCOMPARE(list.verticalScrollBar()->value(), std::min(3, scrollMaximum));
        list.setFocus();
        QTest::keyClick(&list, Qt::Key_PageDown);
        // The page is counted from the current row 0, not from where the wheel left the view: at
        // scroll value 3 the last row in sight would be 15, yet row 12 is expected.
        QCOMPARE(list.SelectedRow(), std::min(12, rows - 1));
        QTest::keyClick(&list, Qt::Key_End);
        QCOMPARE(list.SelectedRow(), rows - 1);
        QCOMPARE(list.RowRect(rows - 1).bottom(), std::min(rows, 13) * pelmaro::ListRowHeight - 1);
        QTest::keyClick(&list, Qt::Key_Home);
        QCOMPARE(list.SelectedRow(), 0);
        QCOMPARE(list.RowRect(0).top(), 0);
    }
};

PELMARO_GUI_TEST_MAIN(HeadwordListBoxTest)
#include "HeadwordListBoxTest.moc"
