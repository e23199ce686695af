// Copy and paste, the fields' focus tracking, and quick translation: the window as a clipboard
// viewer that looks up every text copied anywhere.

#include "MainLexU.h"

#include "Cp1253Text.h"

#include <ClipboardNotifier.h>
#include <HandlerFailure.h>
#include <RichEditControl.h>

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QPushButton>

using pelrida::platform::WindowHandle;

namespace {

// The window title, application name and button hint change together when quick translation is
// switched; these are the texts for its two states.
const QString ProductTitle = QStringLiteral("Λεξικό Πελμάρο");
const QString QuickApplicationTitle = QStringLiteral("Γρήγορη Μετάφραση - Λεξικό Πελμάρο");
const QString QuickWindowCaption = QStringLiteral("Λεξικό Πελμάρο - Γρήγορη Μετάφραση");
const QString QuickOffHint = QStringLiteral("Γρήγορη Μετάφραση");
const QString QuickOnHint = QStringLiteral("Τερματισμός Γρήγορης Μετάφρασης");

// The main window's place in the clipboard viewer chain: the chain's messages go to its handlers.
class ChainWindow : public pelrida::platform::MessageReceiver
{
public:
    explicit ChainWindow(TMainLex &window) : window_(window) {}
    void ReceiveMessage(unsigned message, std::uintptr_t wParam, std::uintptr_t lParam) override
    {
        // Only these two chain messages are passed on to the window; any other message is ignored.
        if (message == pelrida::platform::WM_DRAWCLIPBOARD)
            window_.WMDrawClipboard();
        else if (message == pelrida::platform::WM_CHANGECBCHAIN)
            window_.WMChangeCBChain(wParam, lParam);
    }

private:
    TMainLex &window_;
};

} // namespace

void TMainLex::ConnectClipboardCommands()
{
    // A chain that was set before this call is kept; the system's chain is only the fallback.
    if (!Chain_)
        Chain_ = &pelrida::platform::SystemClipboardChain();
    // The receiver has to exist before it is registered, since the registration takes a reference
    // to it. The handle that comes back names this window in every later call to the chain.
    ChainWindow_ = std::make_unique<ChainWindow>(*this);
    ClipboardHandle_ = Chain_->registerWindow(*ChainWindow_);
    ClipboardNotifier_ = &pelrida::ClipboardNotifier::For(*Chain_);

    // A field is entered when it becomes the window's focused control; focus that comes back to
    // the same control with the window's activation or after a menu is no entering.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *now) {
        if (!now || now->window() != this || now == LastFocused_)
            return;
        // Every control of the window is remembered here, not just the three fields, so going from
        // Entry_Text to another control and back counts as entering it again. A null focus
        // returned above without touching this value, which is how a return after deactivation is
        // recognised.
        LastFocused_ = now;
        if (now == Entry_Text)
            Entry_TextEnter();
        else if (now == Entries_List)
            Entries_ListEnter();
        else if (now == Description_Text)
            Description_TextEnter();
    });

    connect(Copy_Button, &QPushButton::clicked, this, &TMainLex::Copy_ButtonClick);
    connect(Paste_Button, &QPushButton::clicked, this, &TMainLex::Paste_ButtonClick);
    connect(AutoTranslate_Button, &QPushButton::clicked, this, &TMainLex::AutoTranslate_ButtonClick);
}

// A handle of 0 means the window is not registered, so a second call does nothing. The window
// leaves the chain first and gives up its handle afterwards, because the chain needs the handle to
// find it.
void TMainLex::LeaveClipboardChain()
{
    if (!Chain_ || ClipboardHandle_ == 0)
        return;
    Chain_->ChangeClipboardChain(ClipboardHandle_, NextClipboardViewer_);
    Chain_->unregisterWindow(ClipboardHandle_);
    ClipboardHandle_ = 0;
}

void TMainLex::Entry_TextEnter()
{
    // This name outlives the focus itself: when a toolbar button is clicked, Copy_ButtonClick
    // still reads from it which field the user was in last.
    FocusedField_ = QStringLiteral("ENTRY_TEXT");
    Entry_Text->selectAll();
}

void TMainLex::Entries_ListEnter()
{
    FocusedField_ = QStringLiteral("ENTRIES_LIST");
}

void TMainLex::Description_TextEnter()
{
    FocusedField_ = QStringLiteral("DESCRIPTION_TEXT");
}

void TMainLex::PasteClipboardText()
{
    // The edit's own paste of the clipboard's text, which reaches the field in the program's code
    // page: a character that Windows-1253 cannot hold arrives as "?".
    const QString text = QGuiApplication::clipboard()->text(QClipboard::Clipboard);
    // With an empty clipboard the work still goes on if text is selected, because insert replaces
    // the selection and an empty string then deletes it.
    if (text.isEmpty() && !Entry_Text->hasSelectedText())
        return;
    Entry_Text->insert(pelmaro::forms::FromCp1253(pelmaro::forms::ToCp1253(text)));
}

void TMainLex::Paste_ButtonClick()
{
    pelrida::RunHandler([&] {
        Entry_Text->clear();
        PasteClipboardText();
        // Read before setFocus, so that a field which already had the focus is not entered a
        // second time. In an active window the focusChanged handler does the entering.
        const bool hadFocus = Entry_Text->hasFocus();
        Entry_Text->setFocus(Qt::OtherFocusReason);
        // An inactive window takes the focus only when it is activated; the field is entered now.
        if (!hadFocus && !Entry_Text->hasFocus())
            Entry_TextEnter();
    });
}

// Puts any string on the clipboard by way of a hidden edit. QLineEdit copies only its selection,
// hence selectAll; for an empty string there is nothing to select and the clipboard keeps its
// content.
void TMainLex::CopyFromClipBoardEdit(const QString &text)
{
    ClipBoard_Edit->setText(text);
    ClipBoard_Edit->selectAll();
    ClipBoard_Edit->copy();
}

void TMainLex::Copy_ButtonClick()
{
    // Read once, so that the layout switch before the copy and the one after it go by the same
    // mode.
    const bool english = !GreekMode_;
    ClipboardNotifier_->BeginOwnCopy();
    pelrida::RunHandler([&] {
        if (english && KeyboardLayouts_)
            KeyboardLayouts_->activate(Layouts_.GreekLayout);
        // Makes WMDrawClipboard ignore the change that this copy causes; otherwise, with quick
        // translation on, the copied text would be pasted straight back into Entry_Text.
        Copying_ = true;
        const int row = SelectedRow();
        // The source is chosen in order: the description if it was the last field entered, then
        // the selected row, then the entry field. A selected row therefore wins over text in
        // Entry_Text.
        if (FocusedField_ == QLatin1String("DESCRIPTION_TEXT")) {
            // With nothing selected the whole description is copied and the selection is then
            // collapsed, so no highlight is left behind. With a selection only that part goes out,
            // through the hidden edit.
            if (Description_Text->SelLength() == 0) {
                Description_Text->SelectAll();
                Description_Text->CopyToClipboard();
                Description_Text->SetSelection(Description_Text->SelStart(), 0);
            } else {
                CopyFromClipBoardEdit(pelmaro::forms::FromCp1253(Description_Text->SelText()));
            }
        } else if (row >= 0) {
            CopyFromClipBoardEdit(Entries_List->model()->index(row, 0).data(Qt::DisplayRole).toString());
        } else if (!Entry_Text->text().isEmpty()) {
            if (!Entry_Text->hasSelectedText()) {
                Entry_Text->selectAll();
                Entry_Text->copy();
                Entry_Text->deselect();
            } else {
                Entry_Text->copy();
            }
        }
    });
    pelrida::RunHandler([&] {
        if (english && KeyboardLayouts_)
            KeyboardLayouts_->activate(Layouts_.LatinLayout);
    });
    ClipboardNotifier_->EndOwnCopy();
    // Cleared after EndOwnCopy, so a clipboard message handled during that call is still taken as
    // the program's own.
    Copying_ = false;
}

void TMainLex::AutoTranslate_ButtonClick()
{
    QuickTranslation_ = !QuickTranslation_;
    if (QuickTranslation_) {
        // Emptied before the window joins the chain, so text that was copied earlier is not taken
        // for something new to translate.
        QGuiApplication::clipboard()->clear(QClipboard::Clipboard);
        QGuiApplication::setApplicationName(QuickApplicationTitle);
        setWindowTitle(QuickWindowCaption);
        AutoTranslate_Button->setIcon(QIcon(CancelAutoTrImage->pixmap()));
        AutoTranslate_Button->setToolTip(QuickOnHint);
        // The returned handle is the next viewer in the chain. It has to be kept, both to pass
        // messages on and to leave the chain later; 0 means that there is none.
        NextClipboardViewer_ = Chain_->SetClipboardViewer(ClipboardHandle_);
    } else {
        QGuiApplication::setApplicationName(ProductTitle);
        setWindowTitle(ProductTitle);
        AutoTranslate_Button->setIcon(QIcon(AutoTrImage->pixmap()));
        AutoTranslate_Button->setToolTip(QuickOffHint);
        Chain_->ChangeClipboardChain(ClipboardHandle_, NextClipboardViewer_);
    }
}

void TMainLex::WMDrawClipboard()
{
    const QMimeData *content = QGuiApplication::clipboard()->mimeData(QClipboard::Clipboard);
    if (content && content->hasText() && !Copying_) {
        Entry_Text->clear();
        PasteClipboardText();
        RestoreFromTaskbar();
    }
    // Passed on even when this window ignored the change, since the viewers further down hear of
    // it only through this one.
    if (NextClipboardViewer_ != 0)
        Chain_->SendMessage(NextClipboardViewer_, pelrida::platform::WM_DRAWCLIPBOARD, 0, 0);
}

void TMainLex::WMChangeCBChain(WindowHandle removed, WindowHandle next)
{
    // If the chain runs from this window to B and then C, the removal of B arrives with removed B
    // and next C, and this window links to C. Any other removal concerns a later link and is
    // passed along.
    if (removed == NextClipboardViewer_)
        NextClipboardViewer_ = next;
    else if (NextClipboardViewer_ != 0)
        Chain_->SendMessage(NextClipboardViewer_, pelrida::platform::WM_CHANGECBCHAIN, removed, next);
}

void TMainLex::AppDeactivate()
{
    // With quick translation on, the window gets out of the way when the user leaves it; the next
    // text copied brings it back through RestoreFromTaskbar.
    if (QuickTranslation_)
        showMinimized();
}

void TMainLex::RestoreFromTaskbar()
{
    // A window that is already open is neither raised nor activated, so a copy in another program
    // does not take the focus from it.
    if (!isMinimized())
        return;
    showNormal();
    raise();
    activateWindow();
}
