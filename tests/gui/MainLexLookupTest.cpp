// Typing into the main window, the headword list, moving through it, showing entries, the back
// history and the search language, on a small dictionary made by the data build.

#include "MainLexFixture.h"

#include <HeadwordListBox.h>
#include <KeyboardLayoutScan.h>
#include <ListNavigation.h>
#include <MainLexU.h>
#include <RichEditControl.h>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

using pelmaro::guitest::FixtureDictionary;
using pelmaro::guitest::MainWindowUnderTest;
using pelmaro::guitest::TypeText;

// Lets QList<int> be a test data column, which QTest stores as a meta type.
Q_DECLARE_METATYPE(QList<int>)

class MainLexLookupTest : public QObject
{
    Q_OBJECT

private:
    // One dictionary serves the whole run, while the window is made afresh for each test and data
    // row. Being declared first, the dictionary also outlives the window.
    std::unique_ptr<FixtureDictionary> fixture_;
    std::unique_ptr<MainWindowUnderTest> ui_;

    // Valid only between start() and ui_.reset(); a test that drops its window must call start()
    // before using this again.
    TMainLex &w() { return *ui_->Window; }

    // A failed QVERIFY here returns from start() alone. Called from init(), it still keeps the
    // test from running; called inside a test, it records the failure but the test's next lines go
    // on.
    void start(const std::string &codes = "us,gr")
    {
        ui_ = std::make_unique<MainWindowUnderTest>(*fixture_, codes);
        QVERIFY(ui_->Show());
        w().Entry_Text->setFocus();
    }

    void type(const QString &text) { pelmaro::guitest::TypeEntry(w(), text); }
    QStringList rows() { return pelmaro::guitest::ListRows(w()); }
    int selectedRow() { return pelmaro::guitest::SelectedListRow(w()); }
    QStringList backCaptions() { return pelmaro::guitest::MenuCaptions(w().PrevMenu); }
    void clickRow(int row) { pelmaro::guitest::ClickListRow(w(), row); }

private slots:
    void initTestCase() { fixture_ = std::make_unique<FixtureDictionary>(); }
    void init() { start(); }
    // The window goes first, so that the user files are not removed under an open one. Removing a
    // folder that is not there is no error, so tests that added no user entries need no special
    // case.
    void cleanup()
    {
        ui_.reset();
        fixture_->RemoveUserEntries();
    }

    void ExactMatchShowsEntryAtOnce_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("firstRow");
        QTest::addColumn<QString>("shown");
        QTest::newRow("english lower case") << "cost"
                                            << "cost"
                                            << "cost";
        QTest::newRow("english capital") << "Cost"
                                         << "cost"
                                         << "cost";
        QTest::newRow("english upper case") << "COST"
                                            << "cost"
                                            << "cost";
        // Typing runs through "cost" on the way, which shows that entry. The empty label therefore
        // also proves that the fifth character takes the entry away again.
        QTest::newRow("trailing blank lists the longer headword") << "cost "
                                                                  << "cost accounting"
                                                                  << "";
        // The typed text equals the headword, yet it is listed and selected without being shown.
        // The apostrophe row below behaves the same way.
        QTest::newRow("hyphen is never an exact match") << "cost-benefit analysis"
                                                        << "cost-benefit analysis"
                                                        << "";
        QTest::newRow("apostrophe is never an exact match") << "owner's equity"
                                                            << "owner's equity"
                                                            << "";
        QTest::newRow("greek with tonos") << "κόστος"
                                          << "κόστος"
                                          << "κόστος";
        QTest::newRow("greek capital") << "Κόστος"
                                       << "κόστος"
                                       << "κόστος";
        QTest::newRow("greek without tonos") << "κοστος"
                                             << "κόστος"
                                             << "κόστος";
        // The capital sigma at the end does not match the final sigma of κόστος, so the key is
        // shortened. Both κοστολόγηση and κόστος begin with κοστο, and the first of them in order
        // becomes row 0 without being an exact match.
        QTest::newRow("greek upper case final sigma") << "ΚΟΣΤΟΣ"
                                                      << "κοστολόγηση"
                                                      << "";
        QTest::newRow("greek hyphen makes no difference") << "κόστος-"
                                                          << "κόστος"
                                                          << "κόστος";
    }
    void ExactMatchShowsEntryAtOnce()
    {
        QFETCH(QString, typed);
        QFETCH(QString, firstRow);
        QFETCH(QString, shown);
        type(typed);
        QVERIFY(!rows().isEmpty());
        QCOMPARE(rows().first(), firstRow);
        // Row 0 is selected whether or not its entry is shown; the label and the banner tell the
        // two cases apart.
        QCOMPARE(selectedRow(), 0);
        QCOMPARE(w().Entry_Label->text(), shown);
        QCOMPARE(w().Medical_Image->isVisible(), shown.isEmpty());
        // The entry numbers run parallel to the rows, one for each, and a row is turned into its
        // entry through them.
        QCOMPARE(w().RowEntryNumbers().size(), w().Entries_List->count());
    }

    void PrefixSearchShortensTheKey_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("expected");
        const QStringList costs{"cost", "cost accounting", "cost-benefit analysis", "costing"};
        QTest::newRow("whole key") << "cost" << costs;
        // No headword begins with "costx", so the key loses its last character and "cost" finds
        // the four rows.
        QTest::newRow("shortened to a prefix") << "costx" << costs;
        // The blank is not trimmed: "cost-benefit analysis" and "costing" drop out because their
        // fifth character is another one.
        QTest::newRow("trailing blank is part of the key") << "cost " << QStringList{"cost accounting"};
        // Shortening ends without a result here, as no headword in the fixture begins with x.
        QTest::newRow("nothing from the first letter on") << "xyz" << QStringList{};
        QTest::newRow("key beginning with a digit") << "2x" << QStringList{};
        QTest::newRow("greek shortened") << "ΚΟΣΤΟΣ" << QStringList{"κοστολόγηση", "κόστος"};
        QTest::newRow("greek final sigma scans from the start") << "ς" << QStringList{};
    }
    void PrefixSearchShortensTheKey()
    {
        QFETCH(QString, typed);
        QFETCH(QStringList, expected);
        type(typed);
        QCOMPARE(rows(), expected);
    }

    void BlankAsFirstCharacterEmptiesTheField()
    {
        // A blank cannot begin a key, so it is taken out of the field again and no lookup remains.
        type(QStringLiteral(" "));
        QCOMPARE(w().Entry_Text->text(), QString());
        QCOMPARE(w().Entries_List->count(), 0);
    }

    void EmptyingTheFieldClearsListAndEntry()
    {
        type(QStringLiteral("cost"));
        // Checked first, so that the empty labels below are the work of the deletion and were not
        // empty all along.
        QCOMPARE(w().Entry_Label->text(), QStringLiteral("cost"));
        w().Entry_Text->selectAll();
        QTest::keyClick(w().Entry_Text, Qt::Key_Backspace);
        QCOMPARE(w().Entries_List->count(), 0);
        QCOMPARE(w().Entry_Label->text(), QString());
        QCOMPARE(w().Trans_Label->text(), QString());
        QVERIFY(w().Description_Text->PlainText().empty());
        QVERIFY(w().Medical_Image->isVisible());
    }

    void NestedFillRunsToItsEndFirst()
    {
        // Removing the leading blanks writes the field, which runs a whole fill of its own and shows
        // the exact match; the outer fill then lists the rows once and shows the entry again.
        w().Entry_Text->setText(QStringLiteral("  cost"));
        QCOMPARE(w().Entry_Text->text(), QStringLiteral("cost"));
        QCOMPARE(rows().size(), 4);
        QCOMPARE(w().RowEntryNumbers().size(), 4);
        QCOMPARE(w().Entry_Label->text(), QStringLiteral("cost"));
        // The inner fill shows "cost" first and pushes nothing; the outer fill shows it again and
        // pushes it once. Two items would mean a third showing.
        QCOMPARE(backCaptions(), QStringList{"cost"});
    }

    void SpecificFillShowsOneEntry_data()
    {
        QTest::addColumn<bool>("suppress");
        QTest::addColumn<int>("numbers");
        QTest::newRow("field writes suppressed") << true << 1;
        QTest::newRow("nested fill replaces the row") << false << 2;
    }
    // Filling for one entry writes its headword into the field. With changes suppressed that
    // leaves one entry number. Otherwise the write starts a lookup of its own, and its number
    // stays beside the outer fill's, 2 in all, with the last still belonging to the entry shown.
    void SpecificFillShowsOneEntry()
    {
        QFETCH(bool, suppress);
        QFETCH(int, numbers);
        // Puts a different text into the field without a lookup, so the fill has something to
        // replace and starts from an empty list.
        w().SuppressTextChange = true;
        w().Entry_Text->setText(QStringLiteral("cos"));
        w().SuppressTextChange = suppress;
        // Entry numbers count from 1 in fixture order: balance of payments 1, cost 2, cost
        // accounting 3, cost-benefit analysis 4, costing 5.
        w().FillEntriesList(QStringLiteral("SPECIFIC"), 5, false);
        w().SuppressTextChange = false;
        QCOMPARE(w().Entry_Text->text(), QStringLiteral("costing"));
        QCOMPARE(w().Entry_Label->text(), QStringLiteral("costing"));
        QCOMPARE(w().RowEntryNumbers().size(), numbers);
        QCOMPARE(w().RowEntryNumbers().last(), 5);
        QCOMPARE(w().CurrentEntryNo(), 5);
    }

    // Rows count from 0 and a page is 13 rows, so "market a" is row 0 and "market t" row 19. With
    // enter set, Return is pressed first, which refills the list and leaves no row selected.
    void KeyNavigation_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("enter");
        QTest::addColumn<QList<int>>("keys");
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("shown");
        const QString m = QStringLiteral("market");
        QTest::newRow("down from row 0") << m << false << QList<int>{Qt::Key_Down} << 1 << "market b";
        // The label stays empty because "market" is no exact match: row 0 is selected but was
        // never shown, and a key that moves nowhere shows nothing.
        QTest::newRow("up on row 0 does nothing") << m << false << QList<int>{Qt::Key_Up} << 0 << "";
        QTest::newRow("page up on row 0 does nothing") << m << false << QList<int>{Qt::Key_PageUp} << 0 << "";
        QTest::newRow("page down from row 0")
            << m << false << QList<int>{Qt::Key_PageDown} << 13 << "market n";
        // 0 + 13 = 13, then 13 + 13 = 26, which is held to the last row, 19.
        QTest::newRow("page down stops at the last row")
            << m << false << QList<int>{Qt::Key_PageDown, Qt::Key_PageDown} << 19 << "market t";
        QTest::newRow("down on the last row does nothing")
            << m << false << QList<int>{Qt::Key_PageDown, Qt::Key_PageDown, Qt::Key_Down} << 19 << "market t";
        // From the last row, 19 - 13 = 6.
        QTest::newRow("page up from a row above page")
            << m << false << QList<int>{Qt::Key_PageDown, Qt::Key_PageDown, Qt::Key_PageUp} << 6
            << "market g";
        // Three steps down reach row 3, which is less than a page from the top, so the move ends
        // at row 0.
        QTest::newRow("page up from a row not above page goes to row 0")
            << m << false << QList<int>{Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_PageUp} << 0
            << "market a";
        QTest::newRow("no selection, down shows row 0")
            << m << true << QList<int>{Qt::Key_Down} << 0 << "market a";
        QTest::newRow("no selection, up does nothing") << m << true << QList<int>{Qt::Key_Up} << -1 << "";
        QTest::newRow("no selection, page up does nothing")
            << m << true << QList<int>{Qt::Key_PageUp} << -1 << "";
        // No selection counts as row -1, so a page down gives -1 + 13 = 12, one less than from row
        // 0.
        QTest::newRow("no selection, page down selects row page - 1")
            << m << true << QList<int>{Qt::Key_PageDown} << 12 << "market m";
        // Row 12 would lie past the end of a list of four, so the last row, 3, is taken.
        QTest::newRow("short list, page down goes to the last row")
            << "cost" << true << QList<int>{Qt::Key_PageDown} << 3 << "costing";
        QTest::newRow("empty list, no key does anything")
            << "xyz" << false << QList<int>{Qt::Key_Down} << -1 << "";
    }
    void KeyNavigation()
    {
        QFETCH(QString, typed);
        QFETCH(bool, enter);
        QFETCH(QList<int>, keys);
        QFETCH(int, row);
        QFETCH(QString, shown);
        // The expected rows in the table are worked out for this page size. A change in the list's
        // height fails here, with a clear cause, before the moves are compared.
        QCOMPARE(pelmaro::RowsPerPage(w().Entries_List->height()), 13);
        type(typed);
        if (enter)
            QTest::keyClick(w().Entry_Text, Qt::Key_Return);
        // The keys go to the entry field even after the first one has moved the focus to the list,
        // because keyClick sends to the widget it is given. The field has to pass each of them on.
        for (int key : keys)
            QTest::keyClick(w().Entry_Text, static_cast<Qt::Key>(key));
        QCOMPARE(selectedRow(), row);
        QCOMPARE(w().Entry_Label->text(), shown);
    }

    void TheScrollBarStaysWhileEveryKeystrokeListsMoreThanAPage()
    {
        // Each keystroke empties the list before it fills it again: the scroll bar, needed before
        // and after, is neither hidden nor shown in between.
        type(QStringLiteral("mar"));
        QCOMPARE(rows().size(), 20);
        QScrollBar *bar = w().Entries_List->verticalScrollBar();
        // The view lays out its rows later than the fill, so the bar may need a few turns of the
        // event loop to appear.
        QTRY_VERIFY(bar->isVisible());
        struct ShowsAndHides : QObject
        {
            int Count = 0;
            bool eventFilter(QObject *, QEvent *event) override
            {
                // Counts without swallowing: returning false lets the bar handle the event as
                // usual.
                Count += event->type() == QEvent::Show || event->type() == QEvent::Hide ? 1 : 0;
                return false;
            }
        } watch;
        bar->installEventFilter(&watch);
        for (const char *key : {"k", "e", "t"}) {
            QTest::keyClicks(w().Entry_Text, QString::fromLatin1(key));
            // Gives the list's deferred layout its turn after each letter; a bar that flickers
            // between two keystrokes would otherwise go unseen.
            QCoreApplication::processEvents();
        }
        QCOMPARE(w().Entry_Text->text(), QStringLiteral("market"));
        QCOMPARE(rows().size(), 20);
        QVERIFY(bar->isVisible());
        QCOMPARE(watch.Count, 0);
    }

    void KeysInTheListShowEachEntry()
    {
        type(QStringLiteral("market"));
        // Typing has selected row 0 without showing it, so this shows row 1, "market b", as the
        // first entry. The next key, sent to the list itself, shows "market c" and pushes "market
        // b".
        QTest::keyClick(w().Entry_Text, Qt::Key_Down);
        QCOMPARE(QApplication::focusWidget(), w().Entries_List);
        QTest::keyClick(w().Entries_List, Qt::Key_Down);
        QCOMPARE(selectedRow(), 2);
        QCOMPARE(w().Entry_Label->text(), QStringLiteral("market c"));
        QCOMPARE(backCaptions(), QStringList{"market b"});
    }

    void EnterRefillsWithoutSelection()
    {
        type(QStringLiteral("cost"));
        QCOMPARE(w().Entry_Label->text(), QStringLiteral("cost"));
        // Return runs the lookup again but differs from typing in its outcome: the same four rows,
        // no selection, and the exact match no longer shown.
        QTest::keyClick(w().Entry_Text, Qt::Key_Return);
        QCOMPARE(rows().size(), 4);
        QCOMPARE(selectedRow(), -1);
        QCOMPARE(w().Entry_Label->text(), QString());
        QVERIFY(w().Medical_Image->isVisible());
    }

    void ClickShowsTheRowsEntry()
    {
        type(QStringLiteral("cost"));
        clickRow(3);
        QCOMPARE(selectedRow(), 3);
        QCOMPARE(w().Entry_Label->text(), QStringLiteral("costing"));
        QCOMPARE(w().Trans_Label->text(), QStringLiteral("κοστολόγηση"));
        QVERIFY(w().Description_Text->PlainText().find("Working out the cost.") != std::string::npos);
    }

    void ClickWithoutSelectionOnlyHidesBanner()
    {
        type(QStringLiteral("cost"));
        // Return leaves the list filled but nothing selected, which is the state this test needs.
        QTest::keyClick(w().Entry_Text, Qt::Key_Return);
        QVERIFY(w().Medical_Image->isVisible());
        // Five pixels above the lower edge lies blank space, since four rows fill only part of a
        // list that holds 13.
        QTest::mouseClick(w().Entries_List->viewport(), Qt::LeftButton, {},
                          QPoint(20, w().Entries_List->viewport()->height() - 5));
        QVERIFY(!w().Medical_Image->isVisible());
        QCOMPARE(w().Entry_Label->text(), QString());
        QVERIFY(backCaptions().isEmpty());
    }

    void ListTakesClicksOfTheLeftButtonOnly()
    {
        // A click of another button neither selects a row nor shows one.
        type(QStringLiteral("cost"));
        // Row 1 is not the selected one, so a selection made by the wrong button would show up as
        // a change from row 0.
        const QRect second = w().Entries_List->RowRect(1);
        for (const Qt::MouseButton button : {Qt::RightButton, Qt::MiddleButton})
            QTest::mouseClick(w().Entries_List->viewport(), button, {}, second.center());
        QCOMPARE(selectedRow(), 0);
        QCOMPARE(w().Entry_Label->text(), QStringLiteral("cost"));
        QVERIFY(backCaptions().isEmpty());
        clickRow(1);
        QCOMPARE(w().Entry_Label->text(), QStringLiteral("cost accounting"));
    }

    void ListKeepsItsSelection_data()
    {
        QTest::addColumn<QString>("gesture");
        QTest::newRow("click below the last row") << "below";
        QTest::newRow("drag from the row below the last row") << "drag";
        QTest::newRow("ctrl click on the selected row") << "ctrl";
    }
    void ListKeepsItsSelection()
    {
        // A list box has one selected row once a row is chosen; no click takes it away.
        QFETCH(QString, gesture);
        type(QStringLiteral("cost"));
        clickRow(1);
        QCOMPARE(selectedRow(), 1);
        QWidget *viewport = w().Entries_List->viewport();
        const QPoint below(20, viewport->height() - 5);
        // Makes sure the point really is blank; on a taller row the test would pass or fail for
        // the wrong reason.
        QVERIFY(!w().Entries_List->indexAt(below).isValid());
        if (gesture == QLatin1String("below")) {
            QTest::mouseClick(viewport, Qt::LeftButton, {}, below);
        } else if (gesture == QLatin1String("drag")) {
            QTest::mousePress(viewport, Qt::LeftButton, {}, w().Entries_List->RowRect(1).center());
            // Built by hand so that the event says the left button is held while it moves, which
            // is what makes it a drag.
            QMouseEvent move(QEvent::MouseMove, below, viewport->mapToGlobal(below), Qt::NoButton,
                             Qt::LeftButton, {});
            QApplication::sendEvent(viewport, &move);
            QTest::mouseRelease(viewport, Qt::LeftButton, {}, below);
        } else {
            // In a plain Qt view, a click with Ctrl on the selected row takes the selection away.
            QTest::mouseClick(viewport, Qt::LeftButton, Qt::ControlModifier,
                              w().Entries_List->RowRect(1).center());
        }
        QCOMPARE(selectedRow(), 1);
        QCOMPARE(w().Entry_Label->text(), QStringLiteral("cost accounting"));
        // The next key goes on from the kept row.
        QTest::keyClick(w().Entries_List, Qt::Key_Down);
        QCOMPARE(selectedRow(), 2);
        QCOMPARE(w().Entry_Label->text(), QStringLiteral("cost-benefit analysis"));
        // Only the newest item is compared, since a gesture that shows the entry once more may
        // change what lies beneath it.
        QCOMPARE(backCaptions().first(), QStringLiteral("cost accounting"));
    }

    // An entry enters the back list when another one replaces it, not when it is shown. So the
    // first showing leaves the list empty, and the current entry is known by its caption alone.
    void FirstShowPushesNothingSecondPushesFirst()
    {
        type(QStringLiteral("cost"));
        QVERIFY(backCaptions().isEmpty());
        clickRow(1);
        QCOMPARE(backCaptions(), QStringList{"cost"});
        QCOMPARE(w().CurrentCaption(), QStringLiteral("cost accounting"));
    }

    void SameEntryAgainIsPushed()
    {
        type(QStringLiteral("cost"));
        // Clicking the row already shown counts as a new showing, so the entry is pushed although
        // it stays current. At(0) is the newest item.
        clickRow(0);
        QCOMPARE(backCaptions(), QStringList{"cost"});
        QCOMPARE(w().PrevHistory().At(0).EntryNo, w().CurrentEntryNo());
    }

    // Newest first, the list goes from [cost] to [cost accounting, cost]. The third click pushes
    // cost again, and its older item goes instead of staying as a duplicate: [cost, cost
    // accounting].
    void AlternatingEntriesKeepOneItemEach()
    {
        type(QStringLiteral("cost"));
        clickRow(1);
        clickRow(0);
        clickRow(1);
        QCOMPARE(backCaptions(), (QStringList{"cost", "cost accounting"}));
    }

    void ChoosingABackItemFromItsOpenMenuIsSafe()
    {
        // Choosing an item shows its entry, which pushes the history and rebuilds the menu from
        // inside the item's own triggered(); the item must outlive that and go afterwards.
        type(QStringLiteral("cost"));
        clickRow(1);
        // Read before the click; later it is the caption expected at the top of the back list.
        const QString third = rows().at(2);
        clickRow(2);
        QCOMPARE(backCaptions(), (QStringList{"cost accounting", "cost"}));
        QTest::mouseClick(w().PrevMenu_Button, Qt::LeftButton);
        QTRY_COMPARE(QApplication::activePopupWidget(), w().PrevMenu);
        // A QPointer turns null when its object is deleted, so it can tell whether the item is
        // still alive without touching it.
        const QPointer<QAction> chosen = w().PrevMenu->actions().at(1);
        // The first Down highlights item 0 and the second item 1, the one held in chosen.
        QTest::keyClick(w().PrevMenu, Qt::Key_Down);
        QTest::keyClick(w().PrevMenu, Qt::Key_Down);
        QTest::keyClick(w().PrevMenu, Qt::Key_Return);
        QCOMPARE(w().Entry_Label->text(), QStringLiteral("cost"));
        // "cost" leaves the list because it is current again, and the entry it replaced moves to
        // the top.
        QCOMPARE(backCaptions(), (QStringList{third, "cost accounting"}));
        QVERIFY(chosen);
        QVERIFY(!w().PrevMenu->actions().contains(chosen.data()));
        // Deferred deletions wait for the event loop, so they are sent here by hand. The item must
        // be alive before this line and gone after it.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!chosen);
    }

    // Row 0 is selected but not shown, so 17 steps show "market b" to "market r". Each showing
    // after the first pushes its predecessor, 16 in all from b to q. The list holds 15, so the
    // oldest, "market b", falls out and q to c remain.
    void BackListKeepsFifteenEntries()
    {
        type(QStringLiteral("market"));
        for (int i = 0; i < 17; ++i)
            QTest::keyClick(w().Entry_Text, Qt::Key_Down);
        QCOMPARE(w().Entry_Label->text(), QStringLiteral("market r"));
        QStringList expected;
        for (char c = 'q'; c >= 'c'; --c)
            expected << QStringLiteral("market ") + QChar::fromLatin1(c);
        QCOMPARE(backCaptions(), expected);
    }

    void UserEntryIsMarkedAndItsCaptionKeepsTheMark()
    {
        // start() builds the new window before the assignment lets go of the old one. Without this
        // reset two windows would exist at once, the old one opened before the user entries were
        // there.
        ui_.reset();
        fixture_->AddUserEntries();
        start();
        type(QStringLiteral("equity premium"));
        QCOMPARE(rows(), QStringList{"equity premium *"});
        // The mark belongs to the row and to the history caption; the label above the entry shows
        // the bare headword.
        QCOMPARE(w().Entry_Label->text(), QStringLiteral("equity premium"));
        QCOMPARE(w().Trans_Label->text(), QStringLiteral("ασφάλιστρο κινδύνου"));
        QVERIFY(w().Description_Text->PlainText().find("extra return.") != std::string::npos);
        QVERIFY(w().DeleteEntryItem->isEnabled());
        QVERIFY(w().ModifyEntryItem->isEnabled());
        type(QStringLiteral("cost"));
        // Typing "cost" empties the field first, which clears the pane, yet the entry last shown
        // is still remembered and pushed when "cost" appears.
        QCOMPARE(backCaptions(), QStringList{"equity premium *"});
        QVERIFY(!w().DeleteEntryItem->isEnabled());
    }

    void AdditionFollowsItsHeading()
    {
        ui_.reset();
        fixture_->AddUserEntries();
        start();
        type(QStringLiteral("supply"));
        // An addition makes no row of its own and leaves the headword unmarked, as the entry
        // itself comes from the built dictionary.
        QCOMPARE(rows(), QStringList{"supply"});
        const std::string text = w().Description_Text->PlainText();
        QVERIFY(text.find("of goods.") <
                text.find("\xD3\xF5\xEC\xF0\xEB\xDE\xF1\xF9\xF3\xE7 \xE4\xE9\xEA\xDE \xF3\xE1\xF2:"));
        QVERIFY(text.find("My own note on supply.") != std::string::npos);
        // The two commands part here: an entry with an addition can be modified but not deleted,
        // while a user's own entry allows both.
        QVERIFY(!w().DeleteEntryItem->isEnabled());
        QVERIFY(w().ModifyEntryItem->isEnabled());
    }

    void UnreadableDescriptionClearsThePane_data()
    {
        QTest::addColumn<bool>("truncate");
        QTest::addColumn<int>("clicked");
        QTest::addColumn<QList<int>>("keys");
        QTest::addColumn<QString>("shown");
        QTest::newRow("user entry past the end of the file")
            << true << 0 << QList<int>{Qt::Key_Down} << "equity swap";
        QTest::newRow("addition past the end of the file")
            << true << 0 << QList<int>{Qt::Key_Down, Qt::Key_Down} << "supply";
        // With the file gone, "supply" still shows text when clicked, so the move starts there and
        // goes up to an entry that has no other source.
        QTest::newRow("user file missing beside its index")
            << false << 2 << QList<int>{Qt::Key_Up} << "equity swap";
    }
    void UnreadableDescriptionClearsThePane()
    {
        // Moving from a shown entry to one whose description cannot be read: the pane never shows
        // one entry's text under another's headwords.
        QFETCH(bool, truncate);
        QFETCH(int, clicked);
        QFETCH(QList<int>, keys);
        QFETCH(QString, shown);
        ui_.reset();
        fixture_->AddUserEntries();
        start();
        // Damaged only after the window is open: the index still lists the entries, and their text
        // is looked for when an entry is shown.
        const auto userFile = fixture_->Folder() / "Data" / "PelmaroC.tbo";
        if (truncate)
            std::filesystem::resize_file(userFile, 5);
        else
            std::filesystem::remove(userFile);
        w().FillEntriesList(w().SearchMode(), 0, true);
        QCOMPARE(rows(), (QStringList{"equity premium *", "equity swap *", "supply"}));
        clickRow(clicked);
        // The pane must hold text before the move, or finding it empty afterwards would prove
        // nothing.
        QVERIFY(!w().Description_Text->PlainText().empty());
        for (int key : keys)
            QTest::keyClick(w().Entries_List, static_cast<Qt::Key>(key));
        QCOMPARE(w().Entry_Label->text(), shown);
        QVERIFY(w().Description_Text->PlainText().empty());
    }

    void UserEntriesOnlyListing_data()
    {
        QTest::addColumn<bool>("greek");
        QTest::addColumn<QStringList>("expected");
        // "supply" has no mark in this list either, because only its addition is the user's. The
        // Greek listing drops "equity swap", which has no line in the Greek user index.
        QTest::newRow("english lists entries and additions")
            << false << QStringList{"equity premium *", "equity swap *", "supply"};
        QTest::newRow("greek leaves out entries without a greek headword")
            << true << QStringList{"ασφάλιστρο κινδύνου *", "προσφορά"};
    }
    void UserEntriesOnlyListing()
    {
        QFETCH(bool, greek);
        QFETCH(QStringList, expected);
        ui_.reset();
        fixture_->AddUserEntries();
        start();
        // With the field empty there is no first character to decide the language, so the button
        // sets it.
        if (greek)
            QTest::mouseClick(w().Lang_Button, Qt::LeftButton);
        QCOMPARE(w().GreekMode(), greek);
        w().FillEntriesList(QStringLiteral("START"), 0, true);
        QCOMPARE(rows(), expected);
        QCOMPARE(selectedRow(), -1);
        QCOMPARE(w().RowEntryNumbers().size(), expected.size());
    }

    // The field stays empty throughout, so what is listed depends on the mode and the three
    // criteria. They are set on the window directly, then the fill is called.
    void EmptyFieldModes_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("contain");
        QTest::addColumn<QString>("end");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("start mode lists nothing") << "START"
                                                  << "c"
                                                  << ""
                                                  << "" << QStringList{};
        QTest::newRow("multi start") << "MULTI"
                                     << "cost"
                                     << ""
                                     << ""
                                     << QStringList{"cost", "cost accounting", "cost-benefit analysis",
                                                    "costing"};
        // Criteria are not folded as typed text is: "Cost" in the field finds "cost", but here the
        // capital matches nothing.
        QTest::newRow("multi capital latin finds nothing") << "MULTI"
                                                           << "Cost"
                                                           << ""
                                                           << "" << QStringList{};
        // "costing" ends in "ing" as well but has no "unt", so a single row meets both criteria.
        QTest::newRow("multi contain and end both hold") << "MULTI"
                                                         << ""
                                                         << "unt"
                                                         << "ing" << QStringList{"cost accounting"};
        QTest::newRow("multi greek start") << "MULTI"
                                           << "κοστ"
                                           << ""
                                           << "" << QStringList{"κοστολόγηση", "κόστος"};
        // The criterion κοστ above finds the accented κόστος, while an accented criterion finds
        // nothing: Greek criteria have to be given without accents.
        QTest::newRow("multi greek accented criterion finds nothing") << "MULTI"
                                                                      << "κόσ"
                                                                      << ""
                                                                      << "" << QStringList{};
    }
    void EmptyFieldModes()
    {
        QFETCH(QString, mode);
        QFETCH(QString, start);
        QFETCH(QString, contain);
        QFETCH(QString, end);
        QFETCH(QStringList, expected);
        w().SearchStart = start;
        w().SearchContain = contain;
        w().SearchEnd = end;
        w().FillEntriesList(mode, 0, false);
        QCOMPARE(rows(), expected);
    }

    void SpecificInGreekWithoutGreekHeadword()
    {
        w().SuppressTextChange = true;
        // A Greek letter in the field puts the search into Greek; suppression keeps it from
        // starting a lookup before the fill. Entry 7 is "market a".
        w().Entry_Text->setText(QStringLiteral("κ"));
        w().FillEntriesList(QStringLiteral("SPECIFIC"), 7, false);
        w().SuppressTextChange = false;
        QVERIFY(w().GreekMode());
        // The row is there but blank, since the entry has no Greek headword. The field is emptied
        // for the same reason, and the English headword stands as the translation.
        QCOMPARE(rows(), QStringList{QString()});
        QCOMPARE(w().Entry_Text->text(), QString());
        QCOMPARE(w().Entry_Label->text(), QString());
        QCOMPARE(w().Trans_Label->text(), QStringLiteral("market a"));
    }

    // The entry label shows the headword in the language searched and the translation label the
    // other one, so the same entry appears both ways round in the first two rows.
    void LabelsFollowTheSearchLanguage_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("translation");
        QTest::newRow("english") << "wage"
                                 << "wage"
                                 << "μισθός";
        QTest::newRow("greek") << "μισθός"
                               << "μισθός"
                               << "wage";
        QTest::newRow("no greek headword") << "market a"
                                           << "market a"
                                           << "";
    }
    void LabelsFollowTheSearchLanguage()
    {
        QFETCH(QString, typed);
        QFETCH(QString, entry);
        QFETCH(QString, translation);
        type(typed);
        QCOMPARE(w().Entry_Label->text(), entry);
        QCOMPARE(w().Trans_Label->text(), translation);
        QCOMPARE(w().Entry_Label->width(), w().Description_Text->width());
        QCOMPARE(w().Entry_Label->x(), w().Description_Text->x());
        // The height holds for an empty translation too, as the "market a" row shows.
        QCOMPARE(w().Trans_Label->height(), 32);
    }

    void CollapsedWindowPutsTheEntryIntoTheListsHint()
    {
        // At this width the description pane has no room at all, so the entry needs another place
        // to appear.
        w().SetOuterWidth(244);
        QCOMPARE(w().Description_Text->width(), 0);
        type(QStringLiteral("cost"));
        const QString hint = w().Entries_List->toolTip();
        // The hint begins with both headwords, the Greek one in brackets, then a line break and
        // the description. The message prints the whole hint on failure.
        QVERIFY2(hint.startsWith(QStringLiteral("cost [κόστος]\r\n")), qPrintable(hint));
        QVERIFY(hint.contains(QStringLiteral("what is given up")));
        QCOMPARE(w().HintHidePause(), 10000);
        w().SetOuterWidth(604);
        QCOMPARE(w().Description_Text->width(), 348);
        // The entry is shown again in the widened window, where the pane has room, and that
        // showing empties the hint.
        clickRow(0);
        QCOMPARE(w().Entries_List->toolTip(), QString());
    }

    void WhileSuppressedChangesLookNothingUp()
    {
        w().SuppressTextChange = true;
        w().Entry_Text->setText(QStringLiteral("cost"));
        // Lifting the suppression does not catch up on the change made meanwhile; the list stays
        // empty until the next one.
        w().SuppressTextChange = false;
        QCOMPARE(w().Entries_List->count(), 0);
    }

    void FirstCharacterDecidesTheLanguage_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("greek");
        QTest::newRow("greek small letter") << "κ" << true;
        QTest::newRow("greek capital") << "Κ" << true;
        QTest::newRow("latin letter") << "c" << false;
        QTest::newRow("digit") << "2" << false;
        // These two letters do not switch the search to Greek, unlike the other Greek letters in
        // the table.
        QTest::newRow("iota with dialytika and tonos") << "ΐ" << false;
        QTest::newRow("upsilon with dialytika and tonos") << "ΰ" << false;
    }
    void FirstCharacterDecidesTheLanguage()
    {
        QFETCH(QString, typed);
        QFETCH(bool, greek);
        // Goes to Greek and back first, so each row starts from Latin after a real switch in both
        // directions.
        type(QStringLiteral("κ"));
        type(QStringLiteral("c"));
        type(typed);
        QCOMPARE(w().GreekMode(), greek);
        QCOMPARE(ui_->Layouts->activeLayout(), greek ? w().GreekLayout() : w().LatinLayout());
        const QPixmap expected = (greek ? w().GrImage : w().EnImage)->pixmap();
        // Asks the icon for the expected picture's own size and pixel ratio, so that the two
        // images can be compared pixel by pixel.
        const QPixmap shown = w().Lang_Button->icon().pixmap(expected.deviceIndependentSize().toSize(),
                                                             expected.devicePixelRatio());
        QCOMPARE(shown.toImage(), expected.toImage());
    }

    void LayoutIsActivatedAgainOnEveryLookup()
    {
        type(QStringLiteral("c"));
        ui_->Layouts->activate(w().GreekLayout()); // the user switches by hand mid-word
        // Counted after the switch by hand, so the one activation more can only come from the next
        // letter. The language stays Latin from "c" to "co", which shows that the activation does
        // not depend on a change.
        const auto before = ui_->Layouts->activations().size();
        TypeText(w().Entry_Text, QStringLiteral("o"));
        QCOMPARE(ui_->Layouts->activeLayout(), w().LatinLayout());
        QCOMPARE(ui_->Layouts->activations().size(), before + 1);
    }

    void PictureIsAssignedOnlyWhenTheLanguageChanges()
    {
        type(QStringLiteral("κ"));
        // An icon made anew from a picture gets a new cache key, so an unchanged key after the
        // second Greek letter means that the button kept the icon it had.
        const qint64 key = w().Lang_Button->icon().cacheKey();
        TypeText(w().Entry_Text, QStringLiteral("ο"));
        QCOMPARE(w().Lang_Button->icon().cacheKey(), key);
    }

    void LanguageButtonSwitchesAndEmptiesTheField_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("empty field") << "";
        QTest::newRow("field with text") << "cost";
    }
    void LanguageButtonSwitchesAndEmptiesTheField()
    {
        QFETCH(QString, text);
        type(text);
        // Takes the focus out of the field, so that finding it there after the click is the
        // button's doing.
        w().Lang_Button->setFocus();
        QTest::mouseClick(w().Lang_Button, Qt::LeftButton);
        QVERIFY(w().GreekMode());
        QCOMPARE(ui_->Layouts->activeLayout(), w().GreekLayout());
        QCOMPARE(QApplication::focusWidget(), w().Entry_Text);
        QCOMPARE(w().Entry_Text->text(), QString());
        QCOMPARE(w().Entries_List->count(), 0);
        QCOMPARE(w().Entry_Label->text(), QString());
        QVERIFY(w().NextHistory().Empty());
        // The chosen language holds until the first typed character decides again.
        TypeText(w().Entry_Text, QStringLiteral("w"));
        QVERIFY(!w().GreekMode());
    }

    void LayoutScanTakesTheFirstGreekAndEnglishLayouts()
    {
        ui_.reset();
        // The codes hold two Greek layouts, at 1 and 4, and two English ones, at 2 and 3. The scan
        // has to settle on 1 and 2.
        start("fr,gr,us,gb,gr");
        const auto list = ui_->Layouts->layoutList(20);
        // Comes before the indexing: QCOMPARE leaves the test on a mismatch, so list[4] is never
        // read from a shorter list.
        QCOMPARE(list.size(), std::size_t{5});
        QCOMPARE(w().GreekLayout(), list[1]);
        QCOMPARE(w().LatinLayout(), list[2]);
        // Each layout in turn, the one found active at the start again (the display's layout is the
        // user's), then the English one while the dictionary's window is active.
        const std::vector<pelrida::platform::KeyboardLayoutHandle> expected{
            list[0], list[1], list[2], list[3], list[4], list[0], list[2]};
        const auto &activations = ui_->Layouts->activations();
        // Only the beginning is compared, as more activations may follow. The size check keeps
        // std::equal from running past the end.
        QVERIFY(activations.size() >= expected.size());
        QVERIFY(std::equal(expected.begin(), expected.end(), activations.begin()));
        QCOMPARE(ui_->Layouts->activeLayout(), list[2]);
    }
};

// The class has Q_OBJECT inside a .cpp file, so the moc output has to be included after it, below.
PELMARO_GUI_TEST_MAIN(MainLexLookupTest)
#include "MainLexLookupTest.moc"
