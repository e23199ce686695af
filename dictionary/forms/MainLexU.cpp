// The main window's life: creation, first showing, resizing, destruction, the stay-on-top and exit
// commands and the hidden developer tools.

#include "MainLexU.h"

#include "Cp1253Text.h"

#include "DesignSupport.h"
#include "HeadwordListBox.h"
#include <HandlerFailure.h>
#include <RichEditControl.h>

#include <DataBuild.h>
#include <DataFiles.h>
#include <DescriptionCheck.h>
#include <DictionaryLoader.h>
#include <EntryDisplay.h>
#include <FileSystem.h>
#include <ListNavigation.h>
#include <ProgramFolders.h>
#include <RichText.h>
#include <UserEntryFolder.h>
#include <UserFileCommit.h>
#include <UserInteraction.h>
#include <WindowPlacement.h>

#include <QApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QWindow>

#include <algorithm>

namespace {

// The normal geometry of the toolbar buttons, in the order of their numbers, and the raised one.
struct TrackedButton
{
    // A pointer to member rather than a widget, so the one constant table can be applied to
    // whichever window calls HotTrackButton.
    QPushButton *TMainLex::*Button;
    QRect Normal;
    // One pixel further out on each side than Normal: {4, 2, 49, 39} becomes {3, 1, 51, 41}. The
    // differing y is what HotTrackButton uses to tell the two states apart, so it must never be
    // equal in both.
    QRect Raised;
};

// A button's number is its index here plus one. HotTrackButton also relies on Prev_Button being
// number 2 and Next_Button number 3, so reordering the rows means changing it too.
const TrackedButton TrackedButtons[] = {
    {&TMainLex::Lang_Button, {4, 2, 49, 39}, {3, 1, 51, 41}},
    {&TMainLex::Prev_Button, {60, 2, 36, 39}, {59, 1, 38, 41}},
    {&TMainLex::Next_Button, {108, 2, 36, 39}, {107, 1, 38, 41}},
    {&TMainLex::Copy_Button, {164, 2, 36, 39}, {163, 1, 38, 41}},
    {&TMainLex::Paste_Button, {200, 2, 36, 39}, {199, 1, 38, 41}},
    {&TMainLex::Print_Button, {236, 2, 36, 39}, {235, 1, 38, 41}},
    {&TMainLex::Search_Button, {278, 2, 36, 39}, {277, 1, 38, 41}},
    {&TMainLex::DescrSearch_Button, {314, 2, 36, 39}, {313, 1, 38, 41}},
    {&TMainLex::AutoTranslate_Button, {350, 2, 36, 39}, {349, 1, 38, 41}},
    {&TMainLex::CustomEntries_Button, {392, 2, 45, 39}, {391, 1, 47, 41}},
    {&TMainLex::Pinakes_Button, {437, 2, 41, 39}, {436, 1, 43, 41}},
    {&TMainLex::Help_Button, {478, 2, 38, 39}, {477, 1, 40, 41}},
    {&TMainLex::Pin_Button, {520, 11, 25, 22}, {519, 10, 27, 24}},
    {&TMainLex::Exit_Button, {547, 2, 45, 39}, {546, 1, 47, 41}},
};
// Each menu button starts where its neighbour ends. At rest Prev_Button ends at 60 + 36 = 96;
// raised it ends at 59 + 38 = 97, so the menu button shifts right by one as it grows.
const QRect PrevMenuNormal{96, 2, 13, 39}, PrevMenuRaised{97, 1, 15, 41};
const QRect NextMenuNormal{144, 2, 13, 39}, NextMenuRaised{145, 1, 15, 41};

std::string plainTextOfRtf(std::string_view rtf)
{
    return pelrida::rtf::PlainTextOfRtf(rtf);
}

// Takes text in code page 1253, the form in which the developer tools hand over their messages,
// and converts it for display.
void showDeveloperMessage(const std::string &text)
{
    pelrida::Interaction().PlainMessage(pelmaro::forms::FromCp1253(text));
}

} // namespace

// CreateDesign comes first because the connections below dereference the controls it makes.
// FormCreate comes last, once controls and connections are in place; the dictionary itself is not
// loaded until the first showing.
TMainLex::TMainLex(pelrida::PelridaState &state, Options options, QWidget *parent)
    : QWidget(parent), State_(state), KeyboardLayouts_(std::move(options.Layouts)),
      TestLetters_(options.Letters)
{
    CreateDesign();
    SetHintHidePause(HintHidePause_);

    connect(Entry_Text, &QLineEdit::textChanged, this, &TMainLex::Entry_TextChange);
    connect(Entry_Text, &QLineEdit::returnPressed, Fill_List_Button, &QPushButton::click);
    Entry_Text->installEventFilter(this);
    connect(Fill_List_Button, &QPushButton::clicked, this, &TMainLex::Fill_List_ButtonClick);
    // The connection is to the selection model the list has now; giving the list another model
    // later would leave this handler attached to the old one.
    connect(Entries_List->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &TMainLex::Entries_ListSelectionChanged);
    Entries_List->installEventFilter(this);
    // Mouse events of an item view arrive at its viewport and key events at the view itself, so
    // eventFilter has to be installed on both.
    Entries_List->viewport()->installEventFilter(this);
    connect(Lang_Button, &QPushButton::clicked, this, &TMainLex::Lang_ButtonClick);
    connect(Pin_Button, &QPushButton::clicked, this, &TMainLex::Pin_ButtonClick);
    connect(Exit_Button, &QPushButton::clicked, this, &TMainLex::Exit_ButtonClick);
    connect(Button1, &QPushButton::clicked, this, &TMainLex::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TMainLex::Button2Click);
    connect(Button3, &QPushButton::clicked, this, &TMainLex::Button3Click);
    ConnectHistoryCommands();
    ConnectSearchCommands();
    ConnectDocumentCommands();
    // Chain_ is null both when the option is absent and when it holds a null pointer.
    Chain_ = options.Chain.value_or(nullptr);
    ConnectClipboardCommands();
    ConnectPrintCommand();
    ConnectHoverTracking();
    ConnectFigureOpening();
    ConnectCustomEntryCommands();
    ConnectInstallCommand();

    FormCreate();
}

TMainLex::~TMainLex()
{
    ReleaseSearchLayout();
    FormDestroy();
}

void TMainLex::FormCreate()
{
    pelrida::RunHandler([&] {
        State_.ProgramDir = pelrida::platform::GetProgramDir();
        pelrida::platform::setCurrentDirectory(State_.ProgramDir);

        FindKeyboardLayouts();
        GreekMode_ = false;
        ActivateSearchLayout();

        // The saved cursor is the screen's own: no override is in force at creation.

        connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
            if (state == Qt::ApplicationInactive)
                AppDeactivate();
        });

        pelmaro::SetStartUpUserEntryPaths(State_);

        QPalette windowPalette = palette();
        windowPalette.setColor(QPalette::Window, pelmaro::forms::DesignColor(0x00FF8000));
        setPalette(windowPalette);
        QPalette transPalette = Trans_Label->palette();
        transPalette.setColor(QPalette::WindowText, pelmaro::forms::DesignColor(0x00A3FFFF));
        Trans_Label->setPalette(transPalette);
    });
}

// Runs at each showing, also when Pin_ButtonClick shows the window again. DesignOuterSizeApplied_
// and the test at the top of FormShow keep the one-time work from being repeated.
void TMainLex::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    const bool frameKnown = ApplyDesignOuterSize();
    FormShow();
    if (!frameKnown)
        QTimer::singleShot(0, this, &TMainLex::ApplyLateFrame);
}

bool TMainLex::ApplyDesignOuterSize()
{
    // The design's sizes are outer sizes and its positions lie in the client area of the window at
    // its design size. Until the platform tells the frame, outer and client size are one; once it
    // does (at once offscreen, a little after the window is shown under a window manager), the
    // client loses the frame while the controls stay where they are, so their distances to the
    // right and bottom edges become those of the design.
    if (DesignOuterSizeApplied_)
        return true;
    // The platform window's margins, which follow the window manager's report, rather than the
    // widget's frame, which is only read again when the window moves or changes size.
    QSize frame = frameGeometry().size() - size();
    if (const QWindow *window = windowHandle()) {
        const QMargins margins = window->frameMargins();
        frame = QSize(margins.left() + margins.right(), margins.top() + margins.bottom());
    }
    // Null means that width and height are both zero, so the frame is taken as not yet reported
    // and the caller has to try again.
    if (frame.isNull())
        return false;
    DesignOuterSizeApplied_ = true;
    // The geometries are noted before the resize, because resizeEvent applies the anchors and
    // would move the controls. Putting them back through SetControlBounds also passes the bounds
    // to Anchors_, so later resizes start from these positions. With a frame 8 wide, the client
    // loses 8 while a control at x 100 stays at 100.
    std::vector<std::pair<QWidget *, QRect>> placed;
    for (const auto &[control, bounds] : Anchors_.PlacedBounds())
        placed.emplace_back(control, control->geometry());
    resize(size() - frame);
    for (const auto &[control, bounds] : placed)
        SetControlBounds(control, bounds);
    return true;
}

void TMainLex::ApplyLateFrame()
{
    // The window manager reports the frame after the first showing has sized and centred the
    // window, and tells the window no move or resize of its own: the frame is looked for a
    // little while after the showing, and once known the design's outer size is applied and the
    // window centred again.
    if (DesignOuterSizeApplied_ || !isVisible())
        return;
    if (ApplyDesignOuterSize()) {
        CentreOnScreen();
        return;
    }
    // Looks again every 20 ms, up to a hundred times, which is about two seconds; after that the
    // window keeps the size it has.
    if (FrameLooks_++ < 100)
        QTimer::singleShot(20, this, &TMainLex::ApplyLateFrame);
}

void TMainLex::CentreOnScreen()
{
    if (const QScreen *screen = this->screen())
        pelrida::CentreFrameIn(*this, screen->availableGeometry());
}

void TMainLex::FormShow()
{
    if (!State_.RtfHeader.empty())
        return;
    pelrida::RunHandler([&] {
        QGuiApplication::setApplicationName(QStringLiteral("Λεξικό Πελμάρο"));
        HotTrackButton(-1);
        SetOuterWidth(Exit_Button->x() + Exit_Button->width() + 12);
        CentreOnScreen();
        Index_.AmendmentRefs.clear();
        ListsCreated_ = true;
        CanvasFont = Entries_List->font();
        LoadZizedar();
        const bool headerRead = pelmaro::LoadRtfHeader(State_);
        ClearEntryDisplay();
        SearchMode_ = QStringLiteral("START");
        RestoreSavedCursor();
        std::string damaged =
            pelmaro::DamagedDictionaryMessage(pelmaro::DamagedDictionaryFiles(State_, LastLoad_, headerRead));
        if (const std::string user = pelmaro::DamagedUserFilesMessage(State_, LastLoad_); !user.empty())
            damaged += (damaged.empty() ? "" : "\n\n") + user;
        if (!damaged.empty() && !DamagedFilesShown_) {
            DamagedFilesShown_ = true;
            // Once the window is up, so that the message stands in front of it.
            const QString message = QString::fromStdString(damaged);
            QTimer::singleShot(0, this, [message] { pelrida::Interaction().ProblemMessage(message); });
        }

        if (pelrida::platform::InstalledMarker(State_.ProgramDir)) {
            InstallLabel->hide();
            SetControlBounds(CopyrightLabel, QRect(QPoint(5, CopyrightLabel->y()), CopyrightLabel->size()));
        }
    });
}

void TMainLex::LoadZizedar()
{
    // The scans' keys belong to the index they were made from: drop them before the reload, once
    // the rows listed from them have their own texts.
    if (Entries_List)
        Entries_List->KeepRowTexts();
    Headwords_.reset();
    // A change of the user's entries that stopped after its commit record is completed first.
    pelmaro::RecoverUserEntryFiles(State_, pelrida::platform::systemFileOperations());
    LastLoad_ = pelmaro::LoadZizedar(Index_, State_);
    // Every change of the user's entries reloads: the user files were rewritten just before.
    DescriptionSearch_.InvalidateUserFiles();
    Headwords_ = std::make_unique<pelmaro::HeadwordList>(
        Index_, TestLetters_ ? *TestLetters_ : pelmaro::CompiledLetterStarts());
}

void TMainLex::resizeEvent(QResizeEvent *event)
{
    // The anchors go first, since FormResize takes the list's new bottom edge from their result
    // and fits the description pane to it.
    QWidget::resizeEvent(event);
    ApplyAnchors();
    FormResize();
}

void TMainLex::FormResize()
{
    pelrida::RunHandler([&] {
        const int listBottom = Entries_List->y() + Entries_List->height();
        QRect pane = Description_Text->geometry();
        if (pane.y() + pane.height() != listBottom)
            pane.setHeight(std::max(0, listBottom - pane.y()));
        const int windowWidth = OuterWidth();
        if (pane.x() < windowWidth && pane.x() + pane.width() > windowWidth - 20)
            pane.setWidth(std::max(0, windowWidth - pane.x() - 15));
        if (pane != Description_Text->geometry())
            SetControlBounds(Description_Text, pane);
        if (Medical_Image->isVisible())
            Medical_Image->move((Description_Text->width() - Medical_Image->width()) / 2 +
                                    Description_Text->x(),
                                Medical_Image->y());
        CanvasFont = Entry_Label->font();
        LayoutEntryLabels();
    });
}

void TMainLex::FormDestroy()
{
    // The rows read from the scans' index keep their texts: the scans go before the list does.
    Entries_List->KeepRowTexts();
    Index_.AmendmentRefs.clear();
    LeaveClipboardChain();
}

void TMainLex::Pin_ButtonClick()
{
    pelrida::RunHandler([&] {
        const bool onTop = windowFlags().testFlag(Qt::WindowStaysOnTopHint);
        const bool visible = isVisible();
        setWindowFlag(Qt::WindowStaysOnTopHint, !onTop);
        Pin_Button->setChecked(!onTop);
        if (visible)
            show();
    });
}

void TMainLex::Exit_ButtonClick()
{
    close();
}

void TMainLex::Button1Click()
{
    try {
        // Failures are shown to the developer here, unlike in the window's ordinary handlers,
        // which pass them to IgnoreHandlerFailure.
        pelrida::RunDataBuild(std::string(pelrida::AuthoringTextFileName), State_.ProgramDir, plainTextOfRtf,
                              showDeveloperMessage,
                              [](const std::string &path) { return pelrida::platform::resolvePath(path); });
    } catch (const std::exception &e) {
        pelrida::Interaction().PlainMessage(QString::fromLocal8Bit(e.what()));
    }
}

void TMainLex::Button2Click()
{
    pelmaro::CheckAllDescriptions(Index_, State_, plainTextOfRtf, showDeveloperMessage);
}

void TMainLex::Button3Click()
{
    try {
        pelrida::CheckCharacterRange(pelmaro::dataFilePath(State_, pelrida::CharacterRangeFileName),
                                     showDeveloperMessage);
    } catch (const std::exception &e) {
        pelrida::Interaction().PlainMessage(QString::fromLocal8Bit(e.what()));
    }
}

// Raises the button with the given number and lowers the others. A number from 1 to 14 raises one,
// -1 resets all regardless of their state, and a number outside the table, such as 0, lowers
// whichever is raised.
void TMainLex::HotTrackButton(int Number)
{
    for (int k = 1; k <= static_cast<int>(std::size(TrackedButtons)); ++k) {
        const TrackedButton &tracked = TrackedButtons[k - 1];
        QPushButton *button = this->*tracked.Button;
        // Prev_Button and Next_Button carry a narrow menu button beside them, which has to grow
        // and shrink in step.
        QPushButton *companion = k == 2 ? PrevMenu_Button : (k == 3 ? NextMenu_Button : nullptr);
        if (Number == k) {
            // Already raised, so repeated mouse moves over the same button cause no further
            // geometry changes.
            if (button->y() != tracked.Normal.y())
                continue;
            button->setGeometry(tracked.Raised);
            // Raised buttons overlap their neighbours and must lie on top: Copy_Button then
            // reaches from 163 to 201, while Paste_Button starts at 200.
            button->raise();
            if (companion) {
                companion->setGeometry(k == 2 ? PrevMenuRaised : NextMenuRaised);
                companion->raise();
            }
        } else if (Number == -1 || button->y() == tracked.Raised.y()) {
            button->setGeometry(tracked.Normal);
            if (companion)
                companion->setGeometry(k == 2 ? PrevMenuNormal : NextMenuNormal);
            if (k == 1)
                button->raise();
        }
    }
}

int TMainLex::OuterWidth() const
{
    // The frame counts only for a top-level window whose native window exists; before that the
    // plain width is returned, as if there were no frame.
    return isWindow() && testAttribute(Qt::WA_WState_Created) ? frameGeometry().width() : width();
}

void TMainLex::SetOuterWidth(int outer)
{
    // The frame's share is whatever the outer width has beyond the client width. With a frame of
    // 8, an outer width of 604 gives a client width of 596; the height stays the same.
    const int frame = OuterWidth() - width();
    resize(std::max(0, outer - frame), height());
}

// Qt keeps override cursors on a stack. Changing the top entry instead of pushing another keeps
// repeated calls from piling up.
void TMainLex::SetScreenCursorBusy()
{
    if (QGuiApplication::overrideCursor())
        QGuiApplication::changeOverrideCursor(Qt::WaitCursor);
    else
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
}

void TMainLex::RestoreSavedCursor()
{
    // Empties the whole stack, so one call brings the normal cursor back however many overrides
    // were set.
    while (QGuiApplication::overrideCursor())
        QGuiApplication::restoreOverrideCursor();
}

QPoint TMainLex::ButtonMenuPoint(const QPushButton *button) const
{
    // The lower left corner of a toolbar button, at the same offset from the window's outer frame
    // (frame and caption bar) whatever the window's size: where the button's menu opens.
    const QRect frame = frameGeometry();
    return {frame.left() + button->x() + 4, frame.top() + button->y() + button->height() + 22};
}

void TMainLex::Anchor(QWidget *control, bool left, bool top, bool right, bool bottom)
{
    Anchors_.Anchor(control, left, top, right, bottom);
}

void TMainLex::SetControlBounds(QWidget *control, const QRect &bounds)
{
    Anchors_.SetBounds(control, bounds);
}

int TMainLex::SnappedListHeight(int requested) const
{
    // The frame is drawn at the top and the bottom, hence twice its width.
    return pelmaro::SnappedListHeight(requested, 2 * Entries_List->frameWidth());
}

void TMainLex::ApplyAnchors()
{
    Anchors_.Apply();
    LastClientSize_ = size();
}

// Sees the events of entry field, list and list viewport before they do. Returning true keeps an
// event from its receiver; the remaining cases go on to normal handling.
bool TMainLex::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == Entry_Text && event->type() == QEvent::KeyPress) {
        Entry_TextKeyDown(static_cast<QKeyEvent *>(event)->key());
        // The key still reaches the field, so typing works as usual and Return still emits
        // returnPressed, which clicks Fill_List_Button.
        return false;
    }
    if (watched == Entries_List && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            Fill_List_Button->click();
            // Consumed, so that the list does not act on the key as well.
            return true;
        }
    }
    if (watched == Entries_List->viewport()) {
        // The list box selects with the left button only.
        const bool press =
            event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick;
        if (press && static_cast<QMouseEvent *>(event)->button() != Qt::LeftButton)
            return true;
        // Remembers that the press began in the list, so a release after a press elsewhere does
        // not count as a click. A double click sets it too, as Qt sends that in place of the
        // second press.
        if (press)
            ListMouseDown_ = true;
        if (event->type() == QEvent::MouseButtonRelease &&
            static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton && ListMouseDown_) {
            // Cleared before the handler runs, so one press leads to at most one
            // Entries_ListClick. The release itself is still passed on to the list afterwards.
            ListMouseDown_ = false;
            Entries_ListClick();
        }
    }
    return QWidget::eventFilter(watched, event);
}
