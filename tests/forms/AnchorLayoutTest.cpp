// Anchors of controls to their window's edges, as the window is resized and controls are placed.

#include "AnchorLayout.h"

#include <QApplication>
#include <QTest>
#include <QWidget>

using pelrida::AnchorLayout;

// The windows are never shown. The tests resize them and call Apply() themselves, so the results
// depend on no event loop or window manager.
class AnchorLayoutTest : public QObject
{
    Q_OBJECT

private slots:
    void ResizeKeepsTheAnchoredDistances_data()
    {
        QTest::addColumn<bool>("left");
        QTest::addColumn<bool>("top");
        QTest::addColumn<bool>("right");
        QTest::addColumn<bool>("bottom");
        QTest::addColumn<QSize>("resized");
        QTest::addColumn<QRect>("placed");
        // The window is 600 x 400 with the control at 10, 20, 100 x 50 (right gap 490, bottom 330).
        QTest::newRow("left top stays")
            << true << true << false << false << QSize(700, 450) << QRect(10, 20, 100, 50);
        // The right gap of 490 is kept and the width stays: 700 - 490 - 100 = 110.
        QTest::newRow("right moves") << false << true << true << false << QSize(700, 450)
                                     << QRect(110, 20, 100, 50);
        // The same for the bottom gap of 330: 450 - 330 - 50 = 70.
        QTest::newRow("bottom moves")
            << true << false << false << true << QSize(700, 450) << QRect(10, 70, 100, 50);
        // With both sides held the width gives way: 700 - 490 - 10 = 200.
        QTest::newRow("left and right stretch")
            << true << true << true << false << QSize(700, 450) << QRect(10, 20, 200, 50);
        // The height becomes 450 - 330 - 20 = 100.
        QTest::newRow("top and bottom stretch")
            << true << true << false << true << QSize(700, 450) << QRect(10, 20, 100, 100);
        QTest::newRow("all four stretch")
            << true << true << true << true << QSize(550, 380) << QRect(10, 20, 50, 30);
        // A control held only at the right and bottom may leave the window: 500 - 490 - 100 = -90
        // and 300 - 330 - 50 = -80. Its position is not limited to zero.
        QTest::newRow("right bottom corner")
            << false << false << true << true << QSize(500, 300) << QRect(-90, -80, 100, 50);
        // The width would be 400 - 490 - 10 = -100 and the height 300 - 330 - 20 = -50. Both end
        // at 0 while the top left corner stays.
        QTest::newRow("stretch below nothing is empty")
            << true << true << true << true << QSize(400, 300) << QRect(10, 20, 0, 0);
    }
    void ResizeKeepsTheAnchoredDistances()
    {
        QFETCH(bool, left);
        QFETCH(bool, top);
        QFETCH(bool, right);
        QFETCH(bool, bottom);
        QFETCH(QSize, resized);
        QFETCH(QRect, placed);
        QWidget window;
        window.resize(600, 400);
        auto *control = new QWidget(&window);
        control->setGeometry(10, 20, 100, 50);
        AnchorLayout anchors(window);
        // The distances are taken at this call, so the window's size and the control's geometry
        // must be set before it.
        anchors.Anchor(control, left, top, right, bottom);
        window.resize(resized);
        anchors.Apply();
        QCOMPARE(control->geometry(), placed);
        // Back at the first size, every control is where it started.
        window.resize(600, 400);
        // This also holds for the row that shrank to nothing, which shows that the distances are
        // kept from Anchor() and not read back from the current geometry.
        anchors.Apply();
        QCOMPARE(control->geometry(), QRect(10, 20, 100, 50));
    }

    void PlacingTakesTheDistancesAgain()
    {
        QWidget window;
        window.resize(600, 400);
        auto *control = new QWidget(&window);
        control->setGeometry(10, 20, 100, 50);
        AnchorLayout anchors(window);
        anchors.Anchor(control, true, true, true, true);
        window.resize(700, 500);
        anchors.Apply();
        QCOMPARE(control->geometry(), QRect(10, 20, 200, 150));
        // Placed by the program at the larger size: the new gaps are 390 and 230.
        anchors.SetBounds(control, QRect(50, 60, 260, 210));
        QCOMPARE(control->geometry(), QRect(50, 60, 260, 210));
        window.resize(600, 400);
        anchors.Apply();
        // The new gaps give 600 - 390 - 50 = 160 and 400 - 230 - 60 = 110.
        QCOMPARE(control->geometry(), QRect(50, 60, 160, 110));
        QCOMPARE(anchors.PlacedBounds().size(), std::size_t(1));
        // The list keeps the rectangle that was asked for at placing, not the one the later resize
        // produced.
        QCOMPARE(anchors.PlacedBounds().front().second, QRect(50, 60, 260, 210));
    }

    void PlacingAControlWithoutAnchorsOnlyMovesIt()
    {
        QWidget window;
        window.resize(600, 400);
        auto *control = new QWidget(&window);
        AnchorLayout anchors(window);
        anchors.SetBounds(control, QRect(1, 2, 3, 4));
        QCOMPARE(control->geometry(), QRect(1, 2, 3, 4));
        window.resize(700, 500);
        anchors.Apply();
        QCOMPARE(control->geometry(), QRect(1, 2, 3, 4));
        // A control that was never given to Anchor() gets no record, so Apply() leaves it alone.
        QVERIFY(anchors.PlacedBounds().empty());
    }

    void HeightRuleAppliesHoweverTheControlIsPlaced()
    {
        QWidget window;
        window.resize(600, 400);
        auto *list = new QWidget(&window);
        list->setGeometry(4, 88, 229, 212);
        AnchorLayout anchors(window);
        // Integer division rounds down to a multiple of 16, so 212 becomes 208. The rule is set
        // before Anchor(), and the height is already snapped when that returns.
        anchors.SetHeightRule(list, [](int height) { return height / 16 * 16; });
        anchors.Anchor(list, true, true, false, true);
        QCOMPARE(list->height(), 208);
        // The bottom gap is 400 - 88 - 212 = 100, so the request is 410 - 100 - 88 = 222, still
        // short of the next multiple, 224.
        window.resize(600, 410); // requested 222
        anchors.Apply();
        QCOMPARE(list->height(), 208);
        window.resize(600, 420); // requested 232
        anchors.Apply();
        QCOMPARE(list->height(), 224);
        // The distances come from the requested height, not the snapped one.
        QCOMPARE(anchors.PlacedBounds().front().second, QRect(4, 88, 229, 212));
    }
};

QTEST_MAIN(AnchorLayoutTest)
#include "AnchorLayoutTest.moc"
