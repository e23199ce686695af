#pragma once

#include <HeadwordList.h>
#include <KeyboardLayouts.h>
#include <PelridaState.h>
#include <QtTestStdString.h>

#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QWidget>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

class QMenu;
class TMainLex;

namespace pelmaro::guitest {

// Points HOME and the XDG folders at a temporary folder, so that no test touches the real home.
// Call in main() before the application object is made; the folder lives for the whole run.
void UseTemporaryHome();

// A small dictionary made by the project's data build in a temporary program folder, with the
// letter starts that describe its index files.
class FixtureDictionary
{
public:
    FixtureDictionary();
    const std::filesystem::path &Folder() const { return folder_; }
    const pelmaro::LetterStarts &Letters() const { return letters_; }

    // User entries in Folder()/Data: new entries "equity premium" ("ασφάλιστρο κινδύνου") and
    // "equity swap" (no Greek headword) after "demand", and an addition to "supply".
    void AddUserEntries() const;
    void RemoveUserEntries() const;

private:
    QTemporaryDir dir_;
    std::filesystem::path folder_;
    pelmaro::LetterStarts letters_;
};

// The main window on the fixture, whose folder is made current first, with the in-process keyboard
// layouts of codes, which the test reads back through Layouts.
struct MainWindowUnderTest
{
    MainWindowUnderTest(const FixtureDictionary &fixture, const std::string &codes = "us,gr");
    ~MainWindowUnderTest();

    // Shows the window; false when it is not exposed.
    bool Show();

    pelrida::PelridaState State;
    pelrida::platform::InProcessKeyboardLayouts *Layouts = nullptr;
    std::unique_ptr<TMainLex> Window;
};

// Types text into the widget one character at a time as the keyboard gives it, Greek included.
void TypeText(QWidget *widget, const QString &text);

// Empties the entry field and types text into it, as the user does.
void TypeEntry(TMainLex &window, const QString &text);

// The texts of the headword list's rows, in order.
QStringList ListRows(const TMainLex &window);
// The selected row of the headword list; -1 for none.
int SelectedListRow(const TMainLex &window);
// A left click on the middle of a row of the headword list.
void ClickListRow(TMainLex &window, int row);

// The captions of a menu's items, in order.
QStringList MenuCaptions(const QMenu *menu);
// The texts of the engine's rows as the list shows them.
QStringList RowTexts(const std::vector<pelmaro::ListRow> &rows);

// Delivers every event posted before the call (the window's deferred work among them): a sentinel
// posted now arrives only after them. False when it has not arrived within QTest's default wait.
bool DeliverEventsPostedSoFar();

// Writes text into file, making its folder first.
void WriteTextFile(const std::filesystem::path &file, const std::string &text);

} // namespace pelmaro::guitest

// A test main that prepares the temporary home before the application exists.
#define PELMARO_GUI_TEST_MAIN(TestClass)                                                                     \
    int main(int argc, char **argv)                                                                          \
    {                                                                                                        \
        pelmaro::guitest::UseTemporaryHome();                                                                \
        QApplication app(argc, argv);                                                                        \
        TestClass test;                                                                                      \
        return QTest::qExec(&test, argc, argv);                                                              \
    }
