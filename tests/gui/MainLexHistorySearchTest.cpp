// The back and forward history, the criteria search and the description search of the main window,
// on a small dictionary made by the data build.

#include "MainLexFixture.h"

#include <DataFiles.h>
#include <DescriptionSearch.h>
#include <DictionaryLoader.h>
#include <Encoding.h>
#include <HeadwordListBox.h>
#include <LiteralDescriptionSearch.h>
#include <MainLexU.h>
#include <MessageFormU.h>
#include <SearchFormU.h>
#include <UserInteraction.h>

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <functional>

using pelmaro::guitest::FixtureDictionary;
using pelmaro::guitest::MainWindowUnderTest;
using pelmaro::guitest::TypeText;

namespace {

// Fills each modal dialog through a function of the test and answers with its result.
class DialogInteraction : public pelrida::UserInteraction
{
public:
    // The dialog is never run modally: Fill reads or changes its controls directly and its return
    // value stands for the button pressed. Without a Fill the dialog counts as cancelled, so an
    // unexpected dialog can't block the test run.
    int ExecModal(QDialog &dialog) override
    {
        ++Shown;
        return Fill ? Fill(dialog) : ResultCancel;
    }
    std::function<int(QDialog &)> Fill;
    int Shown = 0;
};

// The widgets that Tab visits, in their order, from the first one of the chain.
QStringList tabOrder(QWidget &dialog, QWidget *first)
{
    QStringList names;
    QWidget *w = first;
    do {
        // isVisibleTo asks whether the widget would be visible if the dialog were shown, so the
        // order can be read before the dialog is on screen.
        if ((w->focusPolicy() & Qt::TabFocus) && w->isVisibleTo(&dialog))
            names << w->objectName();
        // The focus chain is a ring, so the walk normally ends on returning to the first widget;
        // the limit of ten names bounds the result if it doesn't.
        w = w->nextInFocusChain();
    } while (w != first && names.size() < 10);
    return names;
}

} // namespace

class MainLexHistorySearchTest : public QObject
{
    Q_OBJECT

private:
    // The dictionary is built once and shared by the tests, while the window is made anew for each
    // one. The window depends on the dictionary's folder, so it is declared later and destroyed
    // earlier.
    std::unique_ptr<FixtureDictionary> fixture_;
    std::unique_ptr<MainWindowUnderTest> ui_;
    DialogInteraction interaction_;

    TMainLex &w() { return *ui_->Window; }

    // Also called inside tests that need user entries: they drop the window, write the files and
    // start again, so that the new window is created with the files in place. A failed QVERIFY
    // returns from this function only, not from the calling test.
    void start()
    {
        ui_ = std::make_unique<MainWindowUnderTest>(*fixture_);
        QVERIFY(ui_->Show());
    }

    // Types a headword whole, which shows its entry at once.
    void show(const QString &headword) { pelmaro::guitest::TypeEntry(w(), headword); }
    QStringList rows() { return pelmaro::guitest::ListRows(w()); }
    static QStringList texts(const std::vector<pelmaro::ListRow> &list)
    {
        return pelmaro::guitest::RowTexts(list);
    }
    QStringList back() { return pelmaro::guitest::MenuCaptions(w().PrevMenu); }
    QStringList forward() { return pelmaro::guitest::MenuCaptions(w().NextMenu); }

    // Opens a history menu through its arrow button and chooses the item at index.
    void choose(QPushButton *button, QMenu *menu, int index)
    {
        QTest::mouseClick(button, Qt::LeftButton);
        QTRY_COMPARE(QApplication::activePopupWidget(), menu);
        menu->actions().at(index)->trigger();
        menu->close();
    }

    // The function put into Fill refers to the arguments of this call, so it is valid only while
    // the click below is handled; the dialog has to open within that click. The cast to a
    // reference throws if the button opens a dialog of another type.
    void searchCriteria(const QString &start, const QString &contain, const QString &end, bool ok = true)
    {
        interaction_.Fill = [&](QDialog &d) {
            auto &form = dynamic_cast<TSearchForm &>(d);
            form.Start_Edit->setText(start);
            form.Contain_edit->setText(contain);
            form.End_Edit->setText(end);
            return ok ? pelrida::UserInteraction::ResultOk : pelrida::UserInteraction::ResultCancel;
        };
        QTest::mouseClick(w().Search_Button, Qt::LeftButton);
    }

    // Works like searchCriteria, with the same limit on the life of the captured word, but always
    // confirms the dialog.
    void searchDescriptions(const QString &word)
    {
        interaction_.Fill = [&](QDialog &d) {
            dynamic_cast<TMessageForm &>(d).DescrSearch_Edit->setText(word);
            return pelrida::UserInteraction::ResultOk;
        };
        QTest::mouseClick(w().DescrSearch_Button, Qt::LeftButton);
    }

private slots:
    // The interaction is registered for the whole run; each test only exchanges its Fill.
    // cleanupTestCase takes the pointer back before this object, which owns the interaction, is
    // destroyed.
    void initTestCase()
    {
        fixture_ = std::make_unique<FixtureDictionary>();
        pelrida::SetInteraction(&interaction_);
    }
    void cleanupTestCase() { pelrida::SetInteraction(nullptr); }
    void init() { start(); }
    // Runs after failed tests too, so a menu left open by a broken check is closed before its
    // window goes. The window is destroyed before the user files are removed, and Fill is emptied
    // because it may still refer to locals of the finished test.
    void cleanup()
    {
        if (QWidget *popup = QApplication::activePopupWidget())
            popup->close();
        ui_.reset();
        fixture_->RemoveUserEntries();
        interaction_.Fill = nullptr;
    }

    void DialogDesign_data()
    {
        QTest::addColumn<bool>("search");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("geometry"); // an empty size: only the position is given
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("bold");
        QTest::addColumn<bool>("underline");
        // The tag carries the dialog's name in front, since both dialogs have controls called
        // Image1, Label1, Label2, BitBtn1 and BitBtn2 and the rows would otherwise share names.
        const auto row = [](const char *tag, bool search, const char *name, QRect geometry, const char *text,
                            bool bold = false, bool underline = false) {
            QTest::newRow(tag) << search << QString(name) << geometry << QString(text) << bold << underline;
        };
        row("search Image1", true, "Image1", {20, 8, 45, 37}, "");
        row("search Label1", true, "Label1", {76, 12, 0, 0}, "Αναζήτηση των Λημμάτων που:");
        row("search Label2", true, "Label2", {20, 48, 0, 0}, "Αρχίζουν με:", true);
        row("search Start_Edit", true, "Start_Edit", {120, 44, 121, 22}, "");
        row("search Label3", true, "Label3", {20, 76, 0, 0}, "Περιέχουν:", true);
        row("search Contain_edit", true, "Contain_edit", {120, 72, 121, 22}, "");
        row("search Label4", true, "Label4", {20, 104, 0, 0}, "Καταλήγουν σε:", true);
        row("search End_Edit", true, "End_Edit", {120, 100, 121, 22}, "");
        row("search BitBtn1", true, "BitBtn1", {16, 132, 101, 25}, "OK");
        row("search BitBtn2", true, "BitBtn2", {140, 132, 101, 25}, "Άκυρο");
        row("message Image1", false, "Image1", {16, 12, 45, 45}, "");
        row("message Label1", false, "Label1", {76, 12, 0, 0}, "Λέξη προς Αναζήτηση:", true);
        row("message DescrSearch_Edit", false, "DescrSearch_Edit", {72, 36, 137, 21}, "");
        row("message Label2", false, "Label2", {24, 64, 0, 0}, "Σημείωση:", false, true);
        row("message Memo1", false, "Memo1", {24, 80, 201, 33},
            "Η αναζήτηση αυτή ίσως χρειαστεί\nμερικά λεπτά για να ολοκληρωθεί.");
        // Written as escapes because these Greek capitals look just like the Latin letters of the
        // search dialog's OK caption, yet the strings compare as different.
        row("message BitBtn1 greek", false, "BitBtn1", {12, 120, 101, 25}, "\u039F\u039A");
        row("message BitBtn2", false, "BitBtn2", {124, 120, 101, 25}, "Άκυρο");
    }
    void DialogDesign()
    {
        QFETCH(bool, search);
        QFETCH(QString, name);
        QFETCH(QRect, geometry);
        QFETCH(QString, text);
        QFETCH(bool, bold);
        QFETCH(bool, underline);
        std::unique_ptr<QDialog> dialog;
        if (search)
            dialog = std::make_unique<TSearchForm>();
        else
            dialog = std::make_unique<TMessageForm>();
        // Finds the control by its object name at any depth. The position compared next is
        // relative to the control's parent, which is the dialog itself only for direct children.
        auto *control = dialog->findChild<QWidget *>(name);
        QVERIFY(control);
        QCOMPARE(control->pos(), geometry.topLeft());
        // A label row such as {76, 12, 0, 0} has an empty size, so its position is checked and its
        // size is left free, as the text and font decide it.
        if (!geometry.size().isEmpty())
            QCOMPARE(control->size(), geometry.size());
        // Stays empty for controls that are neither label, button nor memo, which agrees with the
        // empty text given for the edit fields in the table.
        QString shown;
        if (auto *label = qobject_cast<QLabel *>(control))
            shown = label->text();
        else if (auto *button = qobject_cast<QPushButton *>(control))
            shown = button->text();
        else if (auto *memo = qobject_cast<QPlainTextEdit *>(control))
            shown = memo->toPlainText();
        QCOMPARE(shown, text);
        QCOMPARE(control->font().bold(), bold);
        QCOMPARE(control->font().underline(), underline);
    }

    // Captions, sizes, no border icons, default and cancel buttons, tab order, and the place on the
    // main window, as each command opens its dialog.
    void DialogsAsTheCommandsOpenThem()
    {
        const QPoint centre = w().frameGeometry().center();
        // A failed check inside these lambdas leaves the lambda only. The failure is recorded, but
        // the caller goes on with its next step.
        const auto checkFrame = [&](QDialog &d, const char *caption, QSize client) {
            QCOMPARE(d.windowTitle(), QString(caption));
            QCOMPARE(d.size(), client);
            QVERIFY(!(d.windowFlags() & (Qt::WindowCloseButtonHint | Qt::WindowMinMaxButtonsHint |
                                         Qt::WindowContextHelpButtonHint)));
            // Centres are whole pixels, so an odd and an even width can't always share one; a
            // difference of one pixel is accepted in each direction.
            QVERIFY(qAbs(d.frameGeometry().center().x() - centre.x()) <= 1);
            QVERIFY(qAbs(d.frameGeometry().center().y() - centre.y()) <= 1);
        };
        const auto checkSearchForm = [&](TSearchForm &form) {
            checkFrame(form, "Κριτήρια Αναζήτησης Λημμάτων", {260, 168});
            QCOMPARE(tabOrder(form, form.Start_Edit),
                     QStringList({"Start_Edit", "Contain_edit", "End_Edit", "BitBtn1", "BitBtn2"}));
            QVERIFY(form.BitBtn1->isDefault());
            QVERIFY(!form.BitBtn2->isDefault());
            // Escape counts as the cancel button.
            form.show();
            // The interaction doesn't run the dialog, so it has to be shown first for the key to
            // reach it as it would in use. The result is then read from the dialog itself.
            QTest::keyClick(&form, Qt::Key_Escape);
            QCOMPARE(form.result(), int(pelrida::UserInteraction::ResultCancel));
        };
        const auto checkMessageForm = [&](TMessageForm &form) {
            checkFrame(form, "Αναζήτηση στις Ερμηνείες", {239, 158});
            QCOMPARE(tabOrder(form, form.DescrSearch_Edit),
                     QStringList({"DescrSearch_Edit", "BitBtn1", "BitBtn2", "Memo1"}));
            QVERIFY(form.BitBtn1->isDefault());
            QVERIFY(form.Memo1->isReadOnly());
            QCOMPARE(form.Memo1->frameShape(), QFrame::NoFrame);
            // Enter in the edit is the default button.
            form.show();
            form.DescrSearch_Edit->setFocus();
            QTest::keyClick(form.DescrSearch_Edit, Qt::Key_Return);
            QCOMPARE(form.result(), int(pelrida::UserInteraction::ResultOk));
        };
        // Counts the dialogs opened. The checks run inside Fill, so a button that opened nothing
        // would skip them without any failure; the comparison with 2 at the end catches that.
        int shown = 0;
        interaction_.Fill = [&](QDialog &d) {
            ++shown;
            if (auto *search = dynamic_cast<TSearchForm *>(&d))
                checkSearchForm(*search);
            else if (auto *message = dynamic_cast<TMessageForm *>(&d))
                checkMessageForm(*message);
            // Cancel for both dialogs, whatever the key checks did to them, so that neither
            // command goes on to search.
            return int(pelrida::UserInteraction::ResultCancel);
        };
        QTest::mouseClick(w().Search_Button, Qt::LeftButton);
        QTest::mouseClick(w().DescrSearch_Button, Qt::LeftButton);
        QCOMPARE(shown, 2);
    }

    // Both menus list the nearest entry first. Showing cost, demand and wage leaves demand and
    // cost behind. A step back takes the top item off the back list and puts the entry being left
    // on top of the forward list, and a step forward does the reverse, so two steps each way
    // restore the starting state.
    void BackAndForwardThroughThreeEntries()
    {
        show("cost");
        show("demand");
        show("wage");
        QCOMPARE(back(), QStringList({"demand", "cost"}));
        QTest::mouseClick(w().Prev_Button, Qt::LeftButton);
        QCOMPARE(w().Entry_Label->text(), QString("demand"));
        QCOMPARE(rows(), QStringList{"demand"});
        QCOMPARE(back(), QStringList{"cost"});
        QCOMPARE(forward(), QStringList{"wage"});
        QTest::mouseClick(w().Prev_Button, Qt::LeftButton);
        QCOMPARE(w().Entry_Label->text(), QString("cost"));
        QCOMPARE(back(), QStringList{});
        QCOMPARE(forward(), QStringList({"demand", "wage"}));
        QTest::mouseClick(w().Prev_Button, Qt::LeftButton); // empty back list: nothing
        QCOMPARE(w().Entry_Label->text(), QString("cost"));
        QTest::mouseClick(w().Next_Button, Qt::LeftButton);
        QCOMPARE(w().Entry_Label->text(), QString("demand"));
        QCOMPARE(back(), QStringList{"cost"});
        QCOMPARE(forward(), QStringList{"wage"});
        QTest::mouseClick(w().Next_Button, Qt::LeftButton);
        QCOMPARE(w().Entry_Label->text(), QString("wage"));
        QCOMPARE(w().Entry_Text->text(), QString("wage"));
        QCOMPARE(back(), QStringList({"demand", "cost"}));
        QCOMPARE(forward(), QStringList{});
        // Stepping fills the entry field from code, and the flag must be clear again afterwards.
        QVERIFY(!w().SuppressTextChange);
    }

    // Typing the shown headword again pushes it like any other, giving demand, cost while demand
    // is shown. The first step back therefore seems to stay in place: it shows demand again and
    // moves one demand to the forward list. The second reaches cost and leaves demand twice in the
    // forward list.
    void BackWhenTheTopNamesTheShownEntry()
    {
        show("cost");
        show("demand");
        show("demand"); // shown a second time: the top names the shown entry
        QCOMPARE(back(), QStringList({"demand", "cost"}));
        QTest::mouseClick(w().Prev_Button, Qt::LeftButton);
        QCOMPARE(w().Entry_Label->text(), QString("demand"));
        QCOMPARE(back(), QStringList{"cost"});
        QCOMPARE(forward(), QStringList{"demand"});
        QTest::mouseClick(w().Prev_Button, Qt::LeftButton);
        QCOMPARE(w().Entry_Label->text(), QString("cost"));
        QCOMPARE(back(), QStringList{});
        QCOMPARE(forward(), QStringList({"demand", "demand"}));
    }

    // A newly typed entry starts a new path: after the step back demand lies ahead, and showing
    // wage drops it.
    void TypingAfterBackEmptiesTheForwardList()
    {
        show("cost");
        show("demand");
        QTest::mouseClick(w().Prev_Button, Qt::LeftButton);
        QCOMPARE(forward(), QStringList{"demand"});
        show("wage");
        QCOMPARE(forward(), QStringList{});
    }

    // Choosing from the menu isn't the same as stepping several times. With wage shown and supply,
    // demand, cost behind it, choosing demand takes just that item out and puts wage on top,
    // giving wage, supply, cost. Nothing moves to the forward list.
    void ChoosingFromTheBackMenuKeepsTheItemsAbove()
    {
        show("cost");
        show("demand");
        show("supply");
        show("wage");
        QCOMPARE(back(), QStringList({"supply", "demand", "cost"}));
        choose(w().PrevMenu_Button, w().PrevMenu, 1);
        QCOMPARE(w().Entry_Label->text(), QString("demand"));
        QCOMPARE(back(), QStringList({"wage", "supply", "cost"}));
        QCOMPARE(forward(), QStringList{});
        // The item of the entry being shown: shown again, one item of it on top.
        show("cost");
        // Choosing the top item twice swaps it with the shown entry each time: first demand
        // replaces cost, then cost replaces demand. Demand ends on top again and must not have
        // been added a second time.
        choose(w().PrevMenu_Button, w().PrevMenu, 0);
        QCOMPARE(w().Entry_Label->text(), QString("demand"));
        choose(w().PrevMenu_Button, w().PrevMenu, 0);
        QCOMPARE(w().Entry_Label->text(), QString("cost"));
        QCOMPARE(back().first(), QString("demand"));
        QCOMPARE(back().count(QString("demand")), 1);
    }

    // Three steps back from wage leave cost shown and demand, supply, wage ahead. Choosing supply
    // puts cost on the back list and drops the rest, so demand and wage are both gone, unlike with
    // the Next button, which keeps the items further on.
    void ChoosingFromTheForwardMenuEmptiesIt()
    {
        for (const char *h : {"cost", "demand", "supply", "wage"})
            show(h);
        for (int i = 0; i < 3; ++i)
            QTest::mouseClick(w().Prev_Button, Qt::LeftButton);
        QCOMPARE(forward(), QStringList({"demand", "supply", "wage"}));
        choose(w().NextMenu_Button, w().NextMenu, 1);
        QCOMPARE(w().Entry_Label->text(), QString("supply"));
        QCOMPARE(back(), QStringList{"cost"});
        QCOMPARE(forward(), QStringList{});
    }

    void MenusOpenBelowTheirStepButtons()
    {
        show("cost");
        show("demand");
        QTest::mouseClick(w().Prev_Button, Qt::LeftButton);
        // Empty back list: its button opens nothing.
        QVERIFY(w().PrevMenu->isEmpty());
        QTest::mouseClick(w().PrevMenu_Button, Qt::LeftButton);
        // There is no event to wait for when nothing should open, so pending events are handled to
        // give a wrongly opened menu the chance to appear before the check.
        QCoreApplication::processEvents();
        QVERIFY(QApplication::activePopupWidget() == nullptr);
        const QRect frame = w().frameGeometry();
        QTest::mouseClick(w().NextMenu_Button, Qt::LeftButton);
        QTRY_COMPARE(QApplication::activePopupWidget(), w().NextMenu);
        // The place is worked out from the window frame and the step button, not from the arrow
        // button that was clicked.
        QCOMPARE(w().NextMenu->pos(),
                 QPoint(frame.left() + w().Next_Button->x() + 4,
                        frame.top() + w().Next_Button->y() + w().Next_Button->height() + 22));
        w().NextMenu->close();
        // After the step back cost is shown with nothing behind it. Typing another headword puts
        // cost on the back list, so its menu now has an item and can open.
        show("wage");
        QTest::mouseClick(w().PrevMenu_Button, Qt::LeftButton);
        QTRY_COMPARE(QApplication::activePopupWidget(), w().PrevMenu);
        QCOMPARE(w().PrevMenu->pos(),
                 QPoint(frame.left() + w().Prev_Button->x() + 4,
                        frame.top() + w().Prev_Button->y() + w().Prev_Button->height() + 22));
        w().PrevMenu->close();
    }

    void RightClickOpensTheForwardListOnly()
    {
        show("cost");
        show("demand");
        show("wage");
        // One step back from wage leaves cost behind and wage ahead. Both menus have an item, so
        // an empty list can't be the reason why the back menu stays closed.
        QTest::mouseClick(w().Prev_Button, Qt::LeftButton);
        QContextMenuEvent onPrev(QContextMenuEvent::Mouse, {4, 10},
                                 w().PrevMenu_Button->mapToGlobal(QPoint(4, 10)));
        QApplication::sendEvent(w().PrevMenu_Button, &onPrev);
        QCoreApplication::processEvents();
        QVERIFY(QApplication::activePopupWidget() == nullptr);
        QContextMenuEvent onNext(QContextMenuEvent::Mouse, {4, 10},
                                 w().NextMenu_Button->mapToGlobal(QPoint(4, 10)));
        QApplication::sendEvent(w().NextMenu_Button, &onNext);
        QTRY_COMPARE(QApplication::activePopupWidget(), w().NextMenu);
        // Opened by a right click, the menu appears at the pointer and not below the step button.
        QCOMPARE(w().NextMenu->pos(), w().NextMenu_Button->mapToGlobal(QPoint(4, 10)));
        w().NextMenu->close();
    }

    void GreekItemsAndUserEntryCaptions()
    {
        // The window is gone before the user files are written, and the new one starts with them
        // present.
        ui_.reset();
        fixture_->AddUserEntries();
        start();
        show("ζήτηση");
        QVERIFY(w().GreekMode());
        show("equity premium");
        // The star marks a user entry in the row and in the history caption, but not in the entry
        // field or the label. Stepping must therefore find the entry again from a caption that
        // differs from its headword.
        QCOMPARE(rows(), QStringList{"equity premium *"});
        QCOMPARE(back(), QStringList{"ζήτηση"});
        QTest::mouseClick(w().Prev_Button, Qt::LeftButton);
        // The history also brings back the language: the step back to a Greek headword returns the
        // window to Greek mode, and the step forward to English.
        QVERIFY(w().GreekMode());
        QCOMPARE(rows(), QStringList{"ζήτηση"});
        QCOMPARE(w().Entry_Text->text(), QString("ζήτηση"));
        QCOMPARE(forward(), QStringList{"equity premium *"});
        QTest::mouseClick(w().Next_Button, Qt::LeftButton);
        QVERIFY(!w().GreekMode());
        QCOMPARE(w().Entry_Text->text(), QString("equity premium"));
        QCOMPARE(rows(), QStringList{"equity premium *"});
        QCOMPARE(w().Entry_Label->text(), QString("equity premium"));
        QCOMPARE(forward(), QStringList{});
    }

    void CriteriaSearch_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("contain");
        QTest::addColumn<QString>("end");
        // The expected text of the entry field: a single criterion is copied into it, while two or
        // more leave it empty.
        QTest::addColumn<QString>("field");
        QTest::newRow("starts with") << "cost"
                                     << ""
                                     << ""
                                     << "cost";
        QTest::newRow("contains") << ""
                                  << "ing"
                                  << ""
                                  << "ing";
        QTest::newRow("ends with") << ""
                                   << ""
                                   << "analysis"
                                   << "analysis";
        QTest::newRow("two criteria") << "co"
                                      << ""
                                      << "ing"
                                      << "";
        // A blank isn't an empty criterion. With " " and "st" two criteria are filled, so the
        // field ends empty and the combined search is used, even if it finds nothing.
        QTest::newRow("blank criterion counts") << " "
                                                << "st"
                                                << ""
                                                << "";
        QTest::newRow("greek start") << "κόσ"
                                     << ""
                                     << ""
                                     << "κόσ";
    }
    void CriteriaSearch()
    {
        QFETCH(QString, start);
        QFETCH(QString, contain);
        QFETCH(QString, end);
        QFETCH(QString, field);
        show("cost");
        show("demand");
        // Puts demand on the forward list, so that the search has something to empty.
        QTest::mouseClick(w().Prev_Button, Qt::LeftButton);
        QCOMPARE(forward(), QStringList{"demand"});
        searchCriteria(start, contain, end);
        QCOMPARE(forward(), QStringList{});
        QCOMPARE(w().Entry_Text->text(), field);
        QCOMPARE(w().SearchStart, start);
        QCOMPARE(w().SearchEnd, end);

        // The expected rows come from a second headword list over the window's own index, with the
        // same letter starts. The test therefore checks that the window passes the right query on,
        // and not the matching rules themselves.
        const pelmaro::HeadwordList engine(w().Index(), fixture_->Letters());
        const auto cp = [](const QString &s) { return pelrida::Utf8ToCp1253(s.toStdString()); };
        const int filled = int(!start.isEmpty()) + int(!contain.isEmpty()) + int(!end.isEmpty());
        std::vector<pelmaro::ListRow> expected;
        // Mirrors the choice between the two kinds of search: "co" with "ing" counts two and goes
        // through Multi, while "ing" alone counts one and becomes a Contain query on the text of
        // the field.
        if (filled > 1) {
            const bool greek = pelmaro::HeadwordList::MultiIsGreek(cp(start), cp(contain), cp(end));
            expected = engine.Multi(cp(start), cp(contain), cp(end), greek);
        } else {
            const auto mode = !start.isEmpty()     ? pelmaro::TextMode::Start
                              : !contain.isEmpty() ? pelmaro::TextMode::Contain
                                                   : pelmaro::TextMode::End;
            expected = engine.Fill(mode, cp(field), w().GreekMode(), false);
        }
        // Two empty lists would compare as equal and prove nothing, so rows are required, except
        // where the start criterion begins with a blank.
        QVERIFY(!expected.empty() || start.startsWith(' '));
        QCOMPARE(rows(), texts(expected));
        QCOMPARE(w().Entry_Label->text(), QString()); // no entry shown
        QCOMPARE(w().Entries_List->SelectedRow(), -1);
    }

    void CriteriaSearchWithoutCriteriaOnlyEmptiesTheForwardList()
    {
        show("cost");
        show("demand");
        QTest::mouseClick(w().Prev_Button, Qt::LeftButton);
        const QStringList before = rows();
        // The same empty criteria are given twice, first cancelled and then confirmed. Only the
        // confirmed search empties the forward list, and even then the rows and the shown entry
        // stay.
        searchCriteria("", "", "", false); // cancelled: nothing changes
        QCOMPARE(forward(), QStringList{"demand"});
        searchCriteria("", "", "");
        QCOMPARE(forward(), QStringList{});
        QCOMPARE(rows(), before);
        QCOMPARE(w().Entry_Label->text(), QString("cost"));
    }

    void DescriptionSearch_data()
    {
        QTest::addColumn<QString>("word");
        QTest::addColumn<bool>("users");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<bool>("greek");
        // Blanks around the word and its case don't count: "  Goods" finds the word goods in the
        // descriptions of demand and supply.
        QTest::newRow("english word") << "  Goods" << false << QStringList({"demand", "supply"}) << false;
        // Whole words only: "cos" occurs in cost and costs but never alone, so nothing is found.
        QTest::newRow("inside a longer word only") << "cos" << false << QStringList{} << false;
        QTest::newRow("user entry") << "premium" << true << QStringList{"equity premium *"} << false;
        // A hit in a user's addition lists the entry it belongs to, without the star of a new user
        // entry. The next row repeats the word without the user files, which shows that the hit
        // came from them.
        QTest::newRow("user addition") << "note" << true << QStringList{"supply"} << false;
        QTest::newRow("addition without user files") << "note" << false << QStringList{} << false;
        // No description contains this word, so the row shows that a Greek word changes the mode
        // even when nothing is found.
        QTest::newRow("greek word switches to greek") << "κόστος" << false << QStringList{} << true;
    }
    void DescriptionSearch()
    {
        QFETCH(QString, word);
        QFETCH(bool, users);
        QFETCH(QStringList, expected);
        QFETCH(bool, greek);
        if (users) {
            ui_.reset();
            fixture_->AddUserEntries();
            start();
        }
        show("cost");
        show("demand");
        QTest::mouseClick(w().Prev_Button, Qt::LeftButton);
        searchDescriptions(word);
        QCOMPARE(rows(), expected);
        QCOMPARE(w().GreekMode(), greek);
        QCOMPARE(w().Entry_Text->text(), word.trimmed());
        // One entry number has to stand behind each row, including none for an empty result.
        QCOMPARE(w().RowEntryNumbers().size(), expected.size());
        // A description search differs here from a criteria search, which empties this list.
        QCOMPARE(forward(), QStringList{"demand"}); // the forward list stays
        QCOMPARE(w().Entry_Label->text(), QString());
        QVERIFY(!w().SuppressTextChange);

        // The same rows as the literal search on the window's dictionary.
        pelrida::PelridaState state;
        // A separate state is filled in order: the folder first, because the header is loaded from
        // it, and the header before the input, which takes it from the state.
        state.ProgramDir = fixture_->Folder().string() + "/";
        pelmaro::LoadRtfHeader(state);
        // An empty path for the user file stands for a search without user entries.
        const pelmaro::DescriptionSearchInput input{
            state.RtfHeader, pelmaro::dataFilePath(state, pelrida::ZizedarFileName),
            users ? (fixture_->Folder() / "Data" / "PelmaroC.tbo").string() : std::string()};
        // The word is trimmed and converted to Windows-1253 before it is prepared, since the
        // search works on text in that encoding and not on the UTF-8 of the table.
        const std::string w8 =
            pelmaro::DescriptionSearchWord(pelrida::Utf8ToCp1253(word.trimmed().toStdString()), greek);
        QCOMPARE(rows(), texts(pelmaro::literal::DescriptionSearch(w().Index(), input, w8, greek)));
    }
};

// Supplies main for this test program. The moc output is included after it because the Q_OBJECT
// class is defined in this source file and not in a header.
PELMARO_GUI_TEST_MAIN(MainLexHistorySearchTest)

#include "MainLexHistorySearchTest.moc"
