// Copy, paste, the fields' focus tracking and quick translation, with the window in the system's
// clipboard viewer chain beside viewers of the test's own.

#include "MainLexFixture.h"

#include <ClipboardChain.h>
#include <MainLexU.h>
#include <RichEditControl.h>
#include <WindowTitleWatcher.h>

#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QPushButton>
#include <QTest>

using pelmaro::guitest::FixtureDictionary;
using pelmaro::guitest::MainWindowUnderTest;
using pelmaro::guitest::TypeText;
using namespace pelrida::platform;

namespace {

// Another program's clipboard viewer: records what reaches it and passes it on as it should.
class OtherViewer : public MessageReceiver
{
public:
    // Registering only gives the object a handle by which messages reach it. It stands in the
    // chain from Join on.
    OtherViewer() : Handle(SystemClipboardChain().registerWindow(*this)) {}
    // Leaves before the handle is unregistered, so the chain does not keep a handle with no
    // receiver behind it. After an explicit Leave, Joined is false and the viewer does not leave
    // twice.
    ~OtherViewer() override
    {
        if (Joined)
            Leave();
        SystemClipboardChain().unregisterWindow(Handle);
    }
    void Join()
    {
        // The viewer that joins last becomes the first in the chain, and the call returns the one
        // that was first until then. That handle has to be kept, because passing messages on and
        // leaving both depend on it.
        Next = SystemClipboardChain().SetClipboardViewer(Handle);
        Joined = true;
    }
    void Leave()
    {
        // Next is handed over so that whoever stands before this viewer can be linked to its
        // successor.
        SystemClipboardChain().ChangeClipboardChain(Handle, Next);
        Joined = false;
    }
    void ReceiveMessage(unsigned message, std::uintptr_t wParam, std::uintptr_t lParam) override
    {
        Messages.push_back({message, wParam, lParam});
        // wParam is the viewer that leaves and lParam its successor. The viewer just before the
        // leaving one relinks and stops the message there; others pass it on. If the last viewer
        // leaves, the one before it gets lParam 0 and becomes the end of the chain.
        if (message == WM_CHANGECBCHAIN && wParam == Next) {
            Next = lParam;
            return;
        }
        if (Next != 0)
            SystemClipboardChain().SendMessage(Next, message, wParam, lParam);
    }
    // Messages are recorded before they are acted on, so a chain change that this viewer used up
    // by relinking is counted as well as those it passed on.
    int Count(unsigned message) const
    {
        return static_cast<int>(std::count_if(Messages.begin(), Messages.end(),
                                              [message](const Message &m) { return m.message == message; }));
    }

    struct Message
    {
        unsigned message;
        std::uintptr_t wParam, lParam;
    };
    WindowHandle Handle;
    // Zero marks the end of the chain: nothing is passed on from there.
    WindowHandle Next = 0;
    bool Joined = false;
    std::vector<Message> Messages;
};

QClipboard &clipboard()
{
    return *QGuiApplication::clipboard();
}

QString clipboardText()
{
    return clipboard().text(QClipboard::Clipboard);
}

} // namespace

// The dictionary is shared by the tests, while the window is made anew for each one, shown, active
// and with an empty clipboard. After each test the window is destroyed and the chain must be empty
// again, so a test's own viewers have to be gone when it returns; their destructors see to that if
// the test stops early.
class MainLexClipboardTest : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<FixtureDictionary> fixture_;
    // Declared after fixture_, so it is destroyed before the dictionary it was made from. Tests
    // that need a restart reset it and call start again.
    std::unique_ptr<MainWindowUnderTest> ui_;

    TMainLex &w() { return *ui_->Window; }

    // The window has to be active and not merely visible, or its fields would not get the keyboard
    // focus that enter waits for. A failed check returns from start alone and marks the test as
    // failed; the caller still goes on.
    void start()
    {
        ui_ = std::make_unique<MainWindowUnderTest>(*fixture_);
        w().show();
        QVERIFY(QTest::qWaitForWindowExposed(&w()));
        w().activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w()));
    }

    void type(const QString &text)
    {
        enter(w().Entry_Text);
        // Cleared first, so that a second call in the same test does not add to the text of the
        // first.
        w().Entry_Text->clear();
        TypeText(w().Entry_Text, text);
    }

    // The user moves into the field.
    void enter(QWidget *field)
    {
        field->setFocus(Qt::TabFocusReason);
        // Focus may arrive only once events have been handled, so it is waited for and not read at
        // once.
        QTRY_VERIFY(field->hasFocus());
    }

    void click(QPushButton *button) { QTest::mouseClick(button, Qt::LeftButton); }

    // Gives a null string when no row is selected, so a test can compare the result without
    // checking for a selection first.
    QString selectedRowText()
    {
        const auto selected = w().Entries_List->selectionModel()->selectedIndexes();
        return selected.isEmpty() ? QString() : selected.first().data().toString();
    }

private slots:
    void initTestCase() { fixture_ = std::make_unique<FixtureDictionary>(); }
    void init()
    {
        // Emptied before the window exists, so that a text left by the test before cannot reach
        // the new window.
        clipboard().clear();
        start();
    }
    void cleanup()
    {
        // The window goes before the user's files are removed from under it. The two checks after
        // that catch a test that left a viewer in the chain or the application name of quick
        // translation in place.
        ui_.reset();
        fixture_->RemoveUserEntries();
        QCOMPARE(SystemClipboardChain().firstViewer(), WindowHandle(0));
        QCOMPARE(QGuiApplication::applicationName(), QStringLiteral("Λεξικό Πελμάρο"));
    }

    void EnteringAFieldRecordsItAndTheEntryFieldSelectsItsText()
    {
        type("cost");
        enter(w().Entries_List);
        QCOMPARE(w().FocusedField(), QStringLiteral("ENTRIES_LIST"));
        enter(w().Description_Text);
        QCOMPARE(w().FocusedField(), QStringLiteral("DESCRIPTION_TEXT"));
        // A button keeps the field entered before it.
        enter(w().Copy_Button);
        QCOMPARE(w().FocusedField(), QStringLiteral("DESCRIPTION_TEXT"));
        // Takes the selection away, so that the one found below must come from entering the field
        // again.
        w().Entry_Text->deselect();
        enter(w().Entry_Text);
        QCOMPARE(w().FocusedField(), QStringLiteral("ENTRY_TEXT"));
        QCOMPARE(w().Entry_Text->selectedText(), QStringLiteral("cost"));
    }

    // Nothing is selected in the pane, so the button takes the whole description, as HTML and RTF
    // beside the plain text. The copy must not show afterwards: the selection length is 0 and
    // Copying() is false again when the click returns.
    void CopyOfTheWholeDescriptionKeepsItsFormattingAndLeavesNoSelection()
    {
        type("demand");
        QCOMPARE(w().Entry_Label->text(), QStringLiteral("demand"));
        enter(w().Description_Text);
        click(w().Copy_Button);
        const QMimeData *data = clipboard().mimeData();
        QVERIFY(data);
        QVERIFY(data->hasHtml());
        QVERIFY(data->hasFormat("text/rtf"));
        QVERIFY2(clipboardText().startsWith("Demand for goods."), qPrintable(clipboardText()));
        QCOMPARE(w().Description_Text->SelLength(), 0);
        QVERIFY(!w().Copying());
    }

    void CopyOfASelectionIsPlainTextAndKeepsTheSelection()
    {
        type("demand");
        enter(w().Description_Text);
        // Covers the six characters of "Demand". A selection goes to the clipboard without HTML,
        // unlike the whole description.
        w().Description_Text->SetSelection(0, 6);
        click(w().Copy_Button);
        QCOMPARE(clipboardText(), QStringLiteral("Demand"));
        QVERIFY(!clipboard().mimeData()->hasHtml());
        QCOMPARE(w().Description_Text->SelStart(), 0);
        QCOMPARE(w().Description_Text->SelLength(), 6);
    }

    void CopyTakesTheSelectedRowWithItsUserMarkEvenFromTheEntryField()
    {
        fixture_->AddUserEntries();
        // init has already started a window, at a time when the user's entries did not exist. It
        // is taken down and another is started with the entries in place.
        ui_.reset();
        start();
        type("equity p");
        QCOMPARE(selectedRowText(), QStringLiteral("equity premium *"));
        enter(w().Entry_Text);
        QCOMPARE(w().FocusedField(), QStringLiteral("ENTRY_TEXT"));
        // The entry field was entered last, yet the selected row wins over the typed "equity p",
        // and its mark " *" is copied as part of the row's text.
        click(w().Copy_Button);
        QCOMPARE(clipboardText(), QStringLiteral("equity premium *"));
    }

    void WithoutARowCopyTakesTheEntryFieldOrItsSelection()
    {
        type("xyz");
        QCOMPARE(w().Entries_List->model()->rowCount(), 0);
        // Without a selection the copy takes the whole field, "xyz", and leaves nothing selected.
        // The selection made further down starts at 1 and is one character long, which gives "y".
        w().Entry_Text->deselect();
        click(w().Copy_Button);
        QCOMPARE(clipboardText(), QStringLiteral("xyz"));
        QVERIFY(!w().Entry_Text->hasSelectedText());
        w().Entry_Text->setSelection(1, 1);
        click(w().Copy_Button);
        QCOMPARE(clipboardText(), QStringLiteral("y"));
    }

    void WithNothingToCopyTheClipboardStaysAsItWas()
    {
        type("xyz");
        // With no row listed and the field empty there is nothing to take. The button must then
        // leave "before" alone and not replace it with an empty text.
        w().Entry_Text->clear();
        clipboard().setText("before");
        click(w().Copy_Button);
        QCOMPARE(clipboardText(), QStringLiteral("before"));
    }

    void CopySwitchesToTheGreekLayoutOnlyInTheEnglishSearchLanguage()
    {
        type("cost");
        auto &layouts = *ui_->Layouts;
        // Starting and typing may have switched layouts already, so only what is added after this
        // count matters. With a count of 3, the copy's two activations are entries 3 and 4: Greek
        // for the copy, then back to the English layout.
        const auto before = layouts.activations().size();
        click(w().Copy_Button);
        const auto &after = layouts.activations();
        QCOMPARE(after.size(), before + 2);
        QCOMPARE(layouts.layoutCode(after[before]), std::string("gr"));
        QCOMPARE(layouts.layoutCode(after[before + 1]), std::string("us"));

        type("κόστος");
        QVERIFY(w().GreekMode());
        const auto greekBefore = layouts.activations().size();
        click(w().Copy_Button);
        QCOMPARE(clipboardText(), QStringLiteral("κόστος"));
        // In the Greek search language the copy adds no activation at all.
        QCOMPARE(layouts.activations().size(), greekBefore);
    }

    void PasteLooksUpTheClipboardsTextInItsCodePage_data()
    {
        QTest::addColumn<QString>("copied");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("shown");
        QTest::newRow("english") << "supply"
                                 << "supply"
                                 << "supply";
        QTest::newRow("greek") << "ζήτηση"
                               << "ζήτηση"
                               << "ζήτηση";
        QTest::newRow("no windows-1253 form") << "日本"
                                              << "??"
                                              << "";
    }
    void PasteLooksUpTheClipboardsTextInItsCodePage()
    {
        QFETCH(QString, copied);
        QFETCH(QString, field);
        QFETCH(QString, shown);
        type("cost");
        clipboard().setText(copied);
        // The description is entered first, to show that pasting goes to the entry field wherever
        // the user was and moves the focus there.
        enter(w().Description_Text);
        click(w().Paste_Button);
        QCOMPARE(w().Entry_Text->text(), field);
        QCOMPARE(w().Entry_Label->text(), shown);
        QVERIFY(w().Entry_Text->hasFocus());
        QCOMPARE(w().FocusedField(), QStringLiteral("ENTRY_TEXT"));
    }

    void PasteWithoutTextLeavesTheFieldEmpty()
    {
        type("cost");
        // A picture puts something on the clipboard that has no text. The paste still replaces
        // "cost", with nothing, and the entry shown for it goes too.
        QImage picture(4, 4, QImage::Format_RGB32);
        picture.fill(Qt::red);
        clipboard().setImage(picture);
        click(w().Paste_Button);
        QCOMPARE(w().Entry_Text->text(), QString());
        QCOMPARE(w().Entry_Label->text(), QString());
    }

    void SwitchingQuickTranslationSetsTitlesAndTheChain()
    {
        OtherViewer other;
        // Joins before the window does, so the window comes in ahead of it and has it as its next
        // viewer.
        other.Join();
        // Must not be taken for a text to translate: the switch empties the clipboard, and the
        // entry field is checked to be still empty further down.
        clipboard().setText("copied before");
        click(w().AutoTranslate_Button);
        QVERIFY(w().QuickTranslation());
        QCOMPARE(clipboardText(), QString());
        QCOMPARE(QGuiApplication::applicationName(), QStringLiteral("Γρήγορη Μετάφραση - Λεξικό Πελμάρο"));
        QCOMPARE(w().windowTitle(), QStringLiteral("Λεξικό Πελμάρο - Γρήγορη Μετάφραση"));
        QCOMPARE(w().AutoTranslate_Button->toolTip(), QStringLiteral("Τερματισμός Γρήγορης Μετάφρασης"));
        QCOMPARE(w().AutoTranslate_Button->icon().pixmap(26, 26).toImage(),
                 w().CancelAutoTrImage->pixmap().toImage());
        QCOMPARE(SystemClipboardChain().firstViewer(), w().ClipboardHandle());
        QCOMPARE(w().NextClipboardViewer(), other.Handle);
        // No window bears the title by which the catalogue program finds the dictionary.
        const std::string product = QStringLiteral("Λεξικό Πελμάρο").toStdString();
        // Reads the titles afresh at each call, so it serves both before and after switching off.
        // It looks for an equal title; one that merely contains the product name does not count.
        const auto bearsProductTitle = [&product] {
            const std::vector<std::string> titles = pelrida::WindowTitleWatcher::CurrentTitles();
            return std::find(titles.begin(), titles.end(), product) != titles.end();
        };
        QVERIFY(!bearsProductTitle());
        // The text copied before the switch was never looked up.
        QCOMPARE(w().Entry_Text->text(), QString());

        click(w().AutoTranslate_Button);
        QVERIFY(!w().QuickTranslation());
        QCOMPARE(QGuiApplication::applicationName(), QStringLiteral("Λεξικό Πελμάρο"));
        QCOMPARE(w().windowTitle(), QStringLiteral("Λεξικό Πελμάρο"));
        QCOMPARE(w().AutoTranslate_Button->toolTip(), QStringLiteral("Γρήγορη Μετάφραση"));
        QCOMPARE(w().AutoTranslate_Button->icon().pixmap(26, 26).toImage(),
                 w().AutoTrImage->pixmap().toImage());
        QCOMPARE(SystemClipboardChain().firstViewer(), other.Handle);
        QVERIFY(bearsProductTitle());
        other.Leave();
    }

    void InQuickTranslationCopiedTextIsLookedUpAndRestoresTheWindow()
    {
        OtherViewer other;
        other.Join();
        click(w().AutoTranslate_Button);
        // Emptying the clipboard on the switch was a change the other viewer saw.
        QCOMPARE(other.Count(WM_DRAWCLIPBOARD), 1);
        w().showMinimized();
        QTRY_VERIFY(w().isMinimized());
        clipboard().setText("supply");
        // Checked without waiting: the notice has to run through the chain and the look-up be done
        // before setText returns. Only the restoring of the window is waited for.
        QCOMPARE(w().Entry_Text->text(), QStringLiteral("supply"));
        QCOMPARE(w().Entry_Label->text(), QStringLiteral("supply"));
        QTRY_VERIFY(!w().isMinimized());
        // One notice from the switch and one from this text. The window has passed the second on
        // after using it itself.
        QCOMPARE(other.Count(WM_DRAWCLIPBOARD), 2);

        // A picture is not looked up, and the notice still goes on.
        QImage picture(4, 4, QImage::Format_RGB32);
        picture.fill(Qt::blue);
        clipboard().setImage(picture);
        QCOMPARE(w().Entry_Text->text(), QStringLiteral("supply"));
        QCOMPARE(other.Count(WM_DRAWCLIPBOARD), 3);

        // Greek text and text without a Windows-1253 form.
        clipboard().setText("ζήτηση");
        QCOMPARE(w().Entry_Label->text(), QStringLiteral("ζήτηση"));
        clipboard().setText("日本 cost");
        QCOMPARE(w().Entry_Text->text(), QStringLiteral("?? cost"));
        click(w().AutoTranslate_Button);
        other.Leave();
    }

    void TheCopyButtonsCopyIsNeverLookedUpButAKeyboardCopyIs()
    {
        OtherViewer other;
        other.Join();
        type("demand");
        click(w().AutoTranslate_Button);
        enter(w().Description_Text);
        // The switch itself has already sent a notice, so the copies below are counted from here.
        const int switched = other.Count(WM_DRAWCLIPBOARD);
        click(w().Copy_Button);
        QVERIFY(clipboardText().startsWith("Demand for goods."));
        QCOMPARE(w().Entry_Text->text(), QStringLiteral("demand"));
        QCOMPARE(other.Count(WM_DRAWCLIPBOARD), switched + 1);
        // The platform's notice of the same copy arriving after the copy has returned.
        emit clipboard().dataChanged();
        // The late notice is neither looked up nor passed on: the other viewer's count stays at
        // switched + 1.
        QCOMPARE(w().Entry_Text->text(), QStringLiteral("demand"));
        QCOMPARE(other.Count(WM_DRAWCLIPBOARD), switched + 1);

        // Copying with the keyboard from the pane is copying like any other program's.
        w().Description_Text->SetSelection(0, 6);
        QTest::keyClick(w().Description_Text, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(clipboardText(), QStringLiteral("Demand"));
        // The capital shows that the look-up took place: the field held "demand" until now, and
        // the pane's text begins with "Demand".
        QCOMPARE(w().Entry_Text->text(), QStringLiteral("Demand"));
        QCOMPARE(other.Count(WM_DRAWCLIPBOARD), switched + 2);
        click(w().AutoTranslate_Button);
        other.Leave();
    }

    void ChainChangesRelinkTheNextViewerOrArePassedOn()
    {
        OtherViewer last, next;
        // Each viewer joins at the front, so the order of joining is the reverse of the order in
        // the chain.
        last.Join();
        next.Join();
        click(w().AutoTranslate_Button);
        OtherViewer first;
        first.Join();
        // Chain: first, the window, next, last. The one after next leaves: passed on to next.
        last.Leave();
        QCOMPARE(next.Count(WM_CHANGECBCHAIN), 1);
        QCOMPARE(next.Next, WindowHandle(0));
        QCOMPARE(w().NextClipboardViewer(), next.Handle);
        // The window's next viewer leaves: the window takes its successor and passes nothing on.
        next.Leave();
        QCOMPARE(w().NextClipboardViewer(), WindowHandle(0));
        // The first viewer has seen both departures and passed them on. The window used up the
        // second one, so the count of the viewer that left stays at 1.
        QCOMPARE(first.Count(WM_CHANGECBCHAIN), 2);
        QCOMPARE(next.Count(WM_CHANGECBCHAIN), 1);
        first.Leave();
        click(w().AutoTranslate_Button);
    }

    void DeactivationMinimisesOnlyInQuickTranslation()
    {
        // Emitted by hand, so the test does not depend on the desktop taking the activation away
        // from the program.
        emit qApp->applicationStateChanged(Qt::ApplicationInactive);
        QVERIFY(!w().isMinimized());
        click(w().AutoTranslate_Button);
        emit qApp->applicationStateChanged(Qt::ApplicationInactive);
        QTRY_VERIFY(w().isMinimized());
        click(w().AutoTranslate_Button);
    }

    void DestroyingTheWindowTakesItOutOfTheChain()
    {
        OtherViewer other;
        other.Join();
        // Quick translation is left on, so that it is the window's destruction that must unlink
        // it. The other viewer then gets the next clipboard change, once.
        click(w().AutoTranslate_Button);
        QCOMPARE(SystemClipboardChain().firstViewer(), w().ClipboardHandle());
        ui_.reset();
        QCOMPARE(SystemClipboardChain().firstViewer(), other.Handle);
        const int before = other.Count(WM_DRAWCLIPBOARD);
        clipboard().setText("after");
        QCOMPARE(other.Count(WM_DRAWCLIPBOARD), before + 1);
        other.Leave();
        // The test never switches quick translation off, so it sets the name back itself for the
        // check in cleanup.
        QGuiApplication::setApplicationName(QStringLiteral("Λεξικό Πελμάρο"));
    }
};

PELMARO_GUI_TEST_MAIN(MainLexClipboardTest)

#include "MainLexClipboardTest.moc"
