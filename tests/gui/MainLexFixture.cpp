/*
 * Builds the world the main-window tests run in: a throwaway home, a small dictionary made on
 * disk, and a window opened on it. The home has to be set before the application object exists;
 * then a dictionary is built, and windows are opened on its folder one after another. The rest are
 * helpers that drive the window through real key and mouse events and read back its list,
 * selection and menus. Environment variables and the current folder belong to the whole process,
 * so fixtures share them.
 */
#include "MainLexFixture.h"

#include <DataBuild.h>
#include <DictionaryFixture.h>
#include <EntryDisplay.h>
#include <KeyboardLayouts.h>
#include <MainLexU.h>
#include <Scramblers.h>

#include <Encoding.h>

#include <HeadwordListBox.h>
#include <QAbstractItemView>
#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QLineEdit>
#include <QMenu>
#include <QTest>

#include <fstream>
#include <memory>

namespace pelmaro::guitest {

using fixture::cp;

void UseTemporaryHome()
{
    // Static because QTemporaryDir deletes its folder when destroyed; a plain local would take the
    // home away on return.
    static QTemporaryDir home;
    const QByteArray path = QFile::encodeName(home.path());
    for (const char *folder : {"config", "desktop", "runtime"})
        QDir(home.path()).mkpath(QString::fromLatin1(folder));
    qputenv("HOME", path);
    qputenv("XDG_CONFIG_HOME", path + "/config");
    qputenv("XDG_DESKTOP_DIR", path + "/desktop");
    qputenv("XDG_RUNTIME_DIR", path + "/runtime");
    // The runtime folder is expected to be open to its owner alone, whatever the umask gave
    // mkpath.
    QFile::setPermissions(home.path() + QStringLiteral("/runtime"),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    // Dropped so that a value inherited from the shell cannot reach the process.
    qunsetenv("PELMARO_KEYBOARD_LAYOUTS");
}

namespace {

// The order fixes the entry numbers, which count from 1: "cost" is 2, "costing" 5, "demand" 6,
// "market a" 7, "supply" 28. Tests and AddUserEntries use these numbers as literals, so an entry
// inserted in the middle shifts them.
std::vector<fixture::Entry> fixtureEntries()
{
    std::vector<fixture::Entry> entries = {
        // "Ισοζύγιο πληρωμών [Σχήμα1]": Greek text with a figure marker.
        {"balance of payments", cp("ισοζύγιο πληρωμών"),
         "{\\b Balance of payments} record: \\'c9\\'f3\\'ef\\'e6\\'fd\\'e3\\'e9\\'ef "
         "\\'f0\\'eb\\'e7\\'f1\\'f9\\'ec\\'fe\\'ed [\\'d3\\'f7\\'de\\'ec\\'e11]."},
        {"cost", cp("κόστος"), "{\\b Cost}: what is given up."},
        {"cost accounting", cp("λογιστική κόστους"), "Accounting of costs."},
        {"cost-benefit analysis", cp("ανάλυση κόστους-οφέλους"), "Weighing costs and benefits."},
        {"costing", cp("κοστολόγηση"), "Working out the cost."},
        {"demand", cp("ζήτηση"), "{\\i Demand} for goods."},
    };
    // Twenty rows under one prefix, more than a page of the list, and none has a Greek headword.
    for (char c = 'a'; c <= 't'; ++c)
        entries.push_back({std::string("market ") + c, "", std::string("Market ") + c + "."});
    entries.push_back({"owner's equity", cp("ίδια κεφάλαια"), "What the owners hold."});
    entries.push_back({"supply", cp("προσφορά"), "{\\b Supply} of goods."});
    entries.push_back({"wage", cp("μισθός"), "Pay for work."});
    return entries;
}

} // namespace

FixtureDictionary::FixtureDictionary()
{
    folder_ = QFile::encodeName(dir_.path()).toStdString();
    fixture::buildDictionary(folder_, fixtureEntries());
    // Reads the index files back, so it has to follow the build.
    const auto tables = pelrida::computeLetterRanges((folder_ / "data/PelmaroI.tbo").string(),
                                                     (folder_ / "data/PelmaroHI.tbo").string());
    letters_ = pelmaro::LetterStartsOf(tables.English, tables.Greek);
}

void FixtureDictionary::AddUserEntries() const
{
    const std::string premiumBody = "{\\b Equity premium}: extra return.";
    const std::string addition = "My own note on supply.";
    const std::string swapBody = "Swapping returns.";
    const auto data = folder_ / "Data";
    // The three bodies lie end to end, 34, 22 and 17 bytes long. Index offsets count from 1, so
    // they start at 1, 35 and 57; this relies on scrambling keeping each length.
    fixture::writeFile(data / "PelmaroC.tbo", pelrida::ScrambleUserText(premiumBody, false) +
                                                  pelrida::ScrambleUserText(addition, false) +
                                                  pelrida::ScrambleUserText(swapBody, false));
    const int demandId = 6;
    const int supplyId = 28;
    const auto size = [](const std::string &s) { return static_cast<int>(s.size()); };
    fixture::writeUserFile(
        data / "PelmaroIC.tbo",
        {fixture::userEnglishLine(demandId, 101, "equity premium", 1, size(premiumBody)),
         fixture::userEnglishLine(demandId, 102, "equity swap", 1 + size(premiumBody) + size(addition),
                                  size(swapBody)),
         fixture::userEnglishLine(supplyId, supplyId, "", 1 + size(premiumBody), size(addition))});
    fixture::writeUserFile(data / "PelmaroHIC.tbo",
                           {fixture::userGreekLine(demandId, 101, cp("ασφάλιστρο κινδύνου"))});
}

void FixtureDictionary::RemoveUserEntries() const
{
    std::filesystem::remove_all(folder_ / "Data");
}

MainWindowUnderTest::MainWindowUnderTest(const FixtureDictionary &fixture, const std::string &codes)
{
    // Comes before the window is made, which is given no folder of its own.
    std::filesystem::current_path(fixture.Folder());
    TMainLex::Options options;
    auto layouts = std::make_unique<pelrida::platform::InProcessKeyboardLayouts>(codes);
    // Taken before the move: ownership leaves with options, and Layouts only borrows.
    Layouts = layouts.get();
    options.Layouts = std::move(layouts);
    options.Letters = fixture.Letters();
    // State is declared ahead of Window, so it is built earlier and destroyed later.
    Window = std::make_unique<TMainLex>(State, std::move(options));
}

MainWindowUnderTest::~MainWindowUnderTest()
{
    if (Window)
        Window->close();
}

bool MainWindowUnderTest::Show()
{
    Window->show();
    return QTest::qWaitForWindowExposed(Window.get());
}

void TypeText(QWidget *widget, const QString &text)
{
    // Greek letters have no Qt key code, so the character travels as the event's text under an
    // unknown key. Each one changes the field separately, so "cost" causes four changes.
    for (const QChar ch : text)
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(ch), {});
}

void TypeEntry(TMainLex &window, const QString &text)
{
    window.Entry_Text->setFocus();
    window.Entry_Text->clear();
    TypeText(window.Entry_Text, text);
}

QStringList ListRows(const TMainLex &window)
{
    const QAbstractItemModel *model = window.Entries_List->model();
    QStringList texts;
    for (int i = 0; i < model->rowCount(); ++i)
        texts << model->index(i, 0).data().toString();
    return texts;
}

int SelectedListRow(const TMainLex &window)
{
    const QModelIndexList selected = window.Entries_List->selectionModel()->selectedIndexes();
    return selected.isEmpty() ? -1 : selected.first().row();
}

void ClickListRow(TMainLex &window, int row)
{
    QAbstractItemView *list = window.Entries_List;
    const QRect r = list->visualRect(list->model()->index(row, 0));
    // Item views take mouse events on their viewport. Nothing is scrolled here, so the row must
    // already be in sight.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, r.center());
}

QStringList MenuCaptions(const QMenu *menu)
{
    QStringList out;
    for (QAction *a : menu->actions())
        out << a->text();
    return out;
}

bool DeliverEventsPostedSoFar()
{
    // Shared, so that a sentinel that arrives after a failed wait writes into nothing freed.
    const auto arrived = std::make_shared<bool>(false);
    // Posted events of equal priority are delivered in posting order.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [arrived] { *arrived = true; }, Qt::QueuedConnection);
    return QTest::qWaitFor([&arrived] { return *arrived; });
}

QStringList RowTexts(const std::vector<pelmaro::ListRow> &rows)
{
    QStringList out;
    for (const auto &r : rows)
        out << QString::fromStdString(pelrida::Cp1253ToUtf8(r.Text));
    return out;
}

void WriteTextFile(const std::filesystem::path &file, const std::string &text)
{
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

} // namespace pelmaro::guitest
