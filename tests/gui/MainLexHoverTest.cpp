// The toolbar follows the mouse, and the headword list's tooltip shows rows wider than the list.

#include "MainLexFixture.h"

#include <MainLexU.h>
#include <RichEditControl.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

using pelmaro::guitest::FixtureDictionary;
using pelmaro::guitest::MainWindowUnderTest;
using pelmaro::guitest::TypeEntry;

// Each test gets a window of its own from init() and moves the mouse through moveOver(), then
// compares exact geometry or the tooltip. A raised button stays raised until another move returns
// it, so the order of the moves within a test is part of what it checks.
class MainLexHoverTest : public QObject
{
    Q_OBJECT

private:
    // Made once and used by every window of the class. It is declared before ui_, so it is
    // destroyed after it and outlives the window built over it.
    std::unique_ptr<FixtureDictionary> fixture_;
    std::unique_ptr<MainWindowUnderTest> ui_;
    // Counts the moves across all tests and is not reset between them.
    int step_ = 0;

    TMainLex &w() { return *ui_->Window; }

    QPushButton *button(const char *name) { return w().findChild<QPushButton *>(QLatin1String(name)); }

    // Moves the mouse over a point of a widget; every move goes to a new point, as a moving mouse does.
    void moveOver(QWidget *widget, QPoint at = {})
    {
        // QPoint(0, 0) is null too, so a caller that passes the widget's top left corner gets the
        // centre instead.
        if (at.isNull())
            at = widget->rect().center();
        // The offset runs -1, 0, 1, -1 and so on, so two moves in a row to the same given point
        // still differ by one or two pixels. A point passed in must therefore have its target one
        // pixel to either side as well.
        at += QPoint(step_++ % 3 - 1, 0);
        // Through the window, as the platform delivers a moving mouse.
        QTest::mouseMove(w().windowHandle(), widget->mapTo(&w(), at));
        QCoreApplication::processEvents();
    }

    // The window is its own target here, so the point is in window coordinates; with the offset x
    // runs from 236 to 238, and all three must lie on bare background.
    void moveOverBackground() { moveOver(&w(), QPoint(237, 200)); }

private slots:
    void initTestCase() { fixture_ = std::make_unique<FixtureDictionary>(); }
    void init()
    {
        ui_ = std::make_unique<MainWindowUnderTest>(*fixture_);
        QVERIFY(ui_->Show());
    }
    void cleanup() { ui_.reset(); }

    // A raised button grows by one pixel on each side: Copy_Button goes from (164, 2) and 36 by 39
    // to (163, 1) and 38 by 41. The buttons keep their own sizes, so each row gives both
    // rectangles in full.
    void PointingAtAButtonRaisesIt_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("normal");
        QTest::addColumn<QRect>("raised");
        QTest::newRow("Lang_Button") << "Lang_Button" << QRect(4, 2, 49, 39) << QRect(3, 1, 51, 41);
        QTest::newRow("Prev_Button") << "Prev_Button" << QRect(60, 2, 36, 39) << QRect(59, 1, 38, 41);
        QTest::newRow("Next_Button") << "Next_Button" << QRect(108, 2, 36, 39) << QRect(107, 1, 38, 41);
        QTest::newRow("Copy_Button") << "Copy_Button" << QRect(164, 2, 36, 39) << QRect(163, 1, 38, 41);
        QTest::newRow("Paste_Button") << "Paste_Button" << QRect(200, 2, 36, 39) << QRect(199, 1, 38, 41);
        QTest::newRow("Print_Button") << "Print_Button" << QRect(236, 2, 36, 39) << QRect(235, 1, 38, 41);
        QTest::newRow("Search_Button") << "Search_Button" << QRect(278, 2, 36, 39) << QRect(277, 1, 38, 41);
        QTest::newRow("DescrSearch_Button")
            << "DescrSearch_Button" << QRect(314, 2, 36, 39) << QRect(313, 1, 38, 41);
        QTest::newRow("AutoTranslate_Button")
            << "AutoTranslate_Button" << QRect(350, 2, 36, 39) << QRect(349, 1, 38, 41);
        QTest::newRow("CustomEntries_Button")
            << "CustomEntries_Button" << QRect(392, 2, 45, 39) << QRect(391, 1, 47, 41);
        QTest::newRow("Pinakes_Button") << "Pinakes_Button" << QRect(437, 2, 41, 39) << QRect(436, 1, 43, 41);
        QTest::newRow("Help_Button") << "Help_Button" << QRect(478, 2, 38, 39) << QRect(477, 1, 40, 41);
        QTest::newRow("Pin_Button") << "Pin_Button" << QRect(520, 11, 25, 22) << QRect(519, 10, 27, 24);
        QTest::newRow("Exit_Button") << "Exit_Button" << QRect(547, 2, 45, 39) << QRect(546, 1, 47, 41);
    }
    void PointingAtAButtonRaisesIt()
    {
        QFETCH(QString, name);
        QFETCH(QRect, normal);
        QFETCH(QRect, raised);
        QPushButton *b = button(name.toLatin1().constData());
        QVERIFY(b);
        QCOMPARE(b->geometry(), normal);
        moveOver(b);
        QCOMPARE(b->geometry(), raised);
        // Moving within the raised button changes nothing.
        moveOver(b, b->rect().center() + QPoint(3, 3));
        QCOMPARE(b->geometry(), raised);
        moveOverBackground();
        QCOMPARE(b->geometry(), normal);
    }

    void MovingOnReturnsTheButtonRaisedBefore()
    {
        moveOver(w().Copy_Button);
        QCOMPARE(w().Copy_Button->geometry(), QRect(163, 1, 38, 41));
        // The raised Copy_Button covers columns 163 to 200 and so lies over the first column of
        // Paste_Button. The point, at about column 210 of the window, is clear of that overlap.
        moveOver(w().Paste_Button, QPoint(10, 10));
        QCOMPARE(w().Copy_Button->geometry(), QRect(164, 2, 36, 39));
        QCOMPARE(w().Paste_Button->geometry(), QRect(199, 1, 38, 41));
    }

    // A button and its arrow are raised together, whichever arrow the mouse is on. The arrow
    // shifts right by one pixel instead of left, from 96 to 97, because its raised partner,
    // starting at 59 and 38 wide, now ends just before 97.
    void AnArrowButtonRaisesItsPair()
    {
        QCOMPARE(w().NextMenu_Button->geometry(), QRect(144, 2, 13, 39));
        moveOver(w().PrevMenu_Button);
        QCOMPARE(w().Prev_Button->geometry(), QRect(59, 1, 38, 41));
        QCOMPARE(w().PrevMenu_Button->geometry(), QRect(97, 1, 15, 41));
        moveOver(w().NextMenu_Button);
        QCOMPARE(w().Prev_Button->geometry(), QRect(60, 2, 36, 39));
        QCOMPARE(w().PrevMenu_Button->geometry(), QRect(96, 2, 13, 39));
        QCOMPARE(w().Next_Button->geometry(), QRect(107, 1, 38, 41));
        QCOMPARE(w().NextMenu_Button->geometry(), QRect(145, 1, 15, 41));
        // The arrow lies in front of its raised button.
        QCOMPARE(w().childAt(QPoint(146, 20)), w().NextMenu_Button);
    }

    // Passing over the entry field, the description or the headword label leaves Help_Button
    // raised, so the same button is followed through all the moves. The two scrolling widgets are
    // entered through their viewports, which are what receives the mouse there.
    void OnlyTheBackgroundAndTheListReturnARaisedButton()
    {
        moveOver(w().Help_Button);
        const QRect raised(477, 1, 40, 41);
        moveOver(w().Entry_Text);
        QCOMPARE(w().Help_Button->geometry(), raised);
        moveOver(w().Description_Text->viewport());
        QCOMPARE(w().Help_Button->geometry(), raised);
        moveOver(w().Entry_Label, QPoint(2, 2));
        QCOMPARE(w().Help_Button->geometry(), raised);
        moveOver(w().Entries_List->viewport());
        QCOMPARE(w().Help_Button->geometry(), QRect(478, 2, 38, 39));
    }

    void TheListShowsRowsWiderThanItInItsTooltip()
    {
        TypeEntry(w(), "cost");
        QVERIFY(w().Entries_List->model()->rowCount() >= 2);
        // Until an entry is shown the rows are measured in the list's own font; after it in the
        // headword label's.
        QCOMPARE(w().CanvasFont, w().Entry_Label->font());
        // Typing "cost" has shown its entry and so changed the measuring font; the list's own font
        // is put back, in which the longest row fits and no tooltip is due.
        w().CanvasFont = w().Entries_List->font();
        QListView *list = w().Entries_List;
        // "cost-benefit analysis", the longest row.
        const QModelIndex longest = list->model()->index(2, 0);
        QCOMPARE(longest.data().toString(), QStringLiteral("cost-benefit analysis"));
        const QRect row0 = list->visualRect(longest);
        moveOver(list->viewport(), row0.center());
        QCOMPARE(list->toolTip(), QString());

        // A font in which the row is wider than the list.
        QFont wide = w().Entries_List->font();
        wide.setPixelSize(40);
        w().CanvasFont = wide;
        moveOver(list->viewport(), row0.center());
        QCOMPARE(list->toolTip(), longest.data().toString());

        // As wide as the list or narrower is not wider.
        const QString text = longest.data().toString();
        // Walks down from 40 pixels, where the row was just seen to be too wide, to the largest
        // size at which it fits. That puts the text as close under the list's width as whole pixel
        // sizes allow, so the limit itself is tested.
        for (int size = 40; size > 4; --size) {
            wide.setPixelSize(size);
            if (QFontMetrics(wide).horizontalAdvance(text) <= list->width())
                break;
        }
        w().CanvasFont = wide;
        moveOver(list->viewport(), row0.center());
        QCOMPARE(list->toolTip(), QString());

        // The empty part below the last row.
        w().CanvasFont.setPixelSize(40);
        // Three pixels above the viewport's lower edge, well below the four rows that "cost"
        // lists.
        moveOver(list->viewport(), QPoint(10, list->viewport()->height() - 3));
        QCOMPARE(list->toolTip(), QString());
    }

    // With the description pane at width 0 the tooltip can hold the shown entry's text, so a move
    // over the list must not overwrite it. The move still returns the raised button, which is
    // checked last.
    void ACollapsedPaneLeavesTheListsTooltipAsItWas()
    {
        TypeEntry(w(), "cost");
        // Set after the typing, because showing an entry writes the tooltip as well.
        w().Entries_List->setToolTip("kept");
        w().Description_Text->resize(0, w().Description_Text->height());
        moveOver(w().Help_Button);
        moveOver(w().Entries_List->viewport(), QPoint(10, 5));
        QCOMPARE(w().Entries_List->toolTip(), QStringLiteral("kept"));
        QCOMPARE(w().Help_Button->geometry(), QRect(478, 2, 38, 39));
    }
};

PELMARO_GUI_TEST_MAIN(MainLexHoverTest)

#include "MainLexHoverTest.moc"
