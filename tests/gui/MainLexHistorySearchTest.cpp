// The back and forward history, the criteria search and the description search of the main window,
// on a small dictionary made by the data build.

#include "MainLexFixture.h"

#include <DataFiles.h>
#include <DescriptionSearch.h>
#include <DictionaryLoader.h>
#include <Encoding.h>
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
#include <QListWidget>
#include <QMenu>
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
    int ExecModal(QDialog &dialog) override
    {
        ++Shown;
        return Fill ? Fill(dialog) : ResultCancel;
    }
    std::function<int(QDialog &)> Fill;
    int Shown = 0;
};

QStringList captions(const QMenu *menu)
{
    QStringList out;
    for (QAction *a : menu->actions())
        out << a->text();
    return out;
}

} // namespace

class MainLexHistorySearchTest : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<FixtureDictionary> fixture_;
    std::unique_ptr<MainWindowUnderTest> ui_;
    DialogInteraction interaction_;

    TMainLex &w() { return *ui_->Window; }

    void start()
    {
        ui_ = std::make_unique<MainWindowUnderTest>(*fixture_);
        w().show();
        QVERIFY(QTest::qWaitForWindowExposed(&w()));
    }

    // Types a headword whole, which shows its entry at once.
    void show(const QString &headword)
    {
        w().Entry_Text->setFocus();
        w().Entry_Text->clear();
        TypeText(w().Entry_Text, headword);
    }

    QStringList rows()
    {
        QStringList texts;
        for (int i = 0; i < w().Entries_List->count(); ++i)
            texts << w().Entries_List->item(i)->text();
        return texts;
    }

    static QStringList texts(const std::vector<pelmaro::ListRow> &list)
    {
        QStringList out;
        for (const auto &r : list)
            out << QString::fromStdString(pelrida::Cp1253ToUtf8(r.Text));
        return out;
    }

    QStringList back() { return captions(w().PrevMenu); }
    QStringList forward() { return captions(w().NextMenu); }

    // Opens a history menu through its arrow button and chooses the item at index.
    void choose(QPushButton *button, QMenu *menu, int index)
    {
        QTest::mouseClick(button, Qt::LeftButton);
        QTRY_COMPARE(QApplication::activePopupWidget(), menu);
        menu->actions().at(index)->trigger();
        menu->close();
    }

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

    void searchDescriptions(const QString &word)
    {
        interaction_.Fill = [&](QDialog &d) {
            dynamic_cast<TMessageForm &>(d).DescrSearch_Edit->setText(word);
            return pelrida::UserInteraction::ResultOk;
        };
        QTest::mouseClick(w().DescrSearch_Button, Qt::LeftButton);
    }

private slots:
    void initTestCase()
    {
        fixture_ = std::make_unique<FixtureDictionary>();
        pelrida::SetInteraction(&interaction_);
    }
    void cleanupTestCase() { pelrida::SetInteraction(nullptr); }
    void init() { start(); }
    void cleanup()
    {
        if (QWidget *popup = QApplication::activePopupWidget())
            popup->close();
        ui_.reset();
        fixture_->RemoveUserEntries();
        interaction_.Fill = nullptr;
    }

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
        QVERIFY(!w().SuppressTextChange);
    }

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

    void TypingAfterBackEmptiesTheForwardList()
    {
        show("cost");
        show("demand");
        QTest::mouseClick(w().Prev_Button, Qt::LeftButton);
        QCOMPARE(forward(), QStringList{"demand"});
        show("wage");
        QCOMPARE(forward(), QStringList{});
    }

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
        choose(w().PrevMenu_Button, w().PrevMenu, 0);
        QCOMPARE(w().Entry_Label->text(), QString("demand"));
        choose(w().PrevMenu_Button, w().PrevMenu, 0);
        QCOMPARE(w().Entry_Label->text(), QString("cost"));
        QCOMPARE(back().first(), QString("demand"));
        QCOMPARE(back().count(QString("demand")), 1);
    }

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
        QCoreApplication::processEvents();
        QVERIFY(QApplication::activePopupWidget() == nullptr);
        const QRect frame = w().frameGeometry();
        QTest::mouseClick(w().NextMenu_Button, Qt::LeftButton);
        QTRY_COMPARE(QApplication::activePopupWidget(), w().NextMenu);
        QCOMPARE(w().NextMenu->pos(),
                 QPoint(frame.left() + w().Next_Button->x() + 4,
                        frame.top() + w().Next_Button->y() + w().Next_Button->height() + 22));
        w().NextMenu->close();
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
        QCOMPARE(w().NextMenu->pos(), w().NextMenu_Button->mapToGlobal(QPoint(4, 10)));
        w().NextMenu->close();
    }

    void GreekItemsAndUserEntryCaptions()
    {
        ui_.reset();
        fixture_->AddUserEntries();
        start();
        show("ζήτηση");
        QVERIFY(w().GreekMode());
        show("equity premium");
        QCOMPARE(rows(), QStringList{"equity premium *"});
        QCOMPARE(back(), QStringList{"ζήτηση"});
        QTest::mouseClick(w().Prev_Button, Qt::LeftButton);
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
        QTest::mouseClick(w().Prev_Button, Qt::LeftButton);
        QCOMPARE(forward(), QStringList{"demand"});
        searchCriteria(start, contain, end);
        QCOMPARE(forward(), QStringList{});
        QCOMPARE(w().Entry_Text->text(), field);
        QCOMPARE(w().SearchStart, start);
        QCOMPARE(w().SearchEnd, end);

        const pelmaro::HeadwordList engine(w().Index(), fixture_->Letters());
        const auto cp = [](const QString &s) { return pelrida::Utf8ToCp1253(s.toStdString()); };
        const int filled = int(!start.isEmpty()) + int(!contain.isEmpty()) + int(!end.isEmpty());
        std::vector<pelmaro::ListRow> expected;
        if (filled > 1) {
            const bool greek = pelmaro::HeadwordList::MultiIsGreek(cp(start), cp(contain), cp(end));
            expected = engine.Multi(cp(start), cp(contain), cp(end), greek);
        } else {
            const auto mode = !start.isEmpty()     ? pelmaro::TextMode::Start
                              : !contain.isEmpty() ? pelmaro::TextMode::Contain
                                                   : pelmaro::TextMode::End;
            expected = engine.Fill(mode, cp(field), w().GreekMode(), false);
        }
        QVERIFY(!expected.empty() || start.startsWith(' '));
        QCOMPARE(rows(), texts(expected));
        QCOMPARE(w().Entry_Label->text(), QString()); // no entry shown
        QVERIFY(w().Entries_List->selectedItems().isEmpty());
    }

    void CriteriaSearchWithoutCriteriaOnlyEmptiesTheForwardList()
    {
        show("cost");
        show("demand");
        QTest::mouseClick(w().Prev_Button, Qt::LeftButton);
        const QStringList before = rows();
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
        QTest::newRow("english word") << "  Goods" << false << QStringList({"demand", "supply"}) << false;
        QTest::newRow("inside a longer word only") << "cos" << false << QStringList{} << false;
        QTest::newRow("user entry") << "premium" << true << QStringList{"equity premium *"} << false;
        QTest::newRow("user addition") << "note" << true << QStringList{"supply"} << false;
        QTest::newRow("addition without user files") << "note" << false << QStringList{} << false;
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
        QCOMPARE(w().RowEntryNumbers().size(), expected.size());
        QCOMPARE(forward(), QStringList{"demand"}); // the forward list stays
        QCOMPARE(w().Entry_Label->text(), QString());
        QVERIFY(!w().SuppressTextChange);

        // The same rows as the literal search on the window's dictionary.
        pelrida::PelridaState state;
        state.ProgramDir = fixture_->Folder().string() + "/";
        pelmaro::LoadRtfHeader(state);
        const pelmaro::DescriptionSearchInput input{
            state.RtfHeader, pelmaro::dataFilePath(state, pelrida::ZizedarFileName),
            users ? (fixture_->Folder() / "Data" / "PelmaroC.tbo").string() : std::string()};
        const std::string w8 =
            pelmaro::DescriptionSearchWord(pelrida::Utf8ToCp1253(word.trimmed().toStdString()), greek);
        QCOMPARE(rows(), texts(pelmaro::literal::DescriptionSearch(w().Index(), input, w8, greek)));
    }
};

PELMARO_GUI_TEST_MAIN(MainLexHistorySearchTest)

#include "MainLexHistorySearchTest.moc"
