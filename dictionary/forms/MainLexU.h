#pragma once

#include <AnchorLayout.h>
#include <ClickableLabel.h>
#include <ClipboardChain.h>
#include <DescriptionSearch.h>
#include <DictionaryIndex.h>
#include <DictionaryLoader.h>
#include <HeadwordList.h>
#include <History.h>
#include <KeyboardLayoutScan.h>
#include <KeyboardLayouts.h>
#include <PelridaState.h>

#include "HeadwordListBox.h"

#include <QFont>
#include <QPixmap>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QSize>
#include <QStringList>
#include <QWidget>

#include <memory>
#include <optional>
#include <string>
#include <vector>

class QAction;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QMouseEvent;
class QToolButton;

namespace pelrida {
class ClipboardNotifier;
class RichEditControl;
class TDummyFrm;
} // namespace pelrida
namespace pelmaro {
enum class UserChangeError;
}

// The dictionary's main window: toolbar, entry field, headword list, description pane with the
// two headword labels, and the bottom bar. Handlers are named after their control and event; the
// engine does the work, the window writes its controls.
class TMainLex : public QWidget
{
public:
    // What a test may put in place of the machine's own: the keyboard layouts, and the start
    // positions of the prefix search (the compiled letter tables otherwise).
    struct Options
    {
        std::unique_ptr<pelrida::platform::KeyboardLayouts> Layouts;
        std::optional<pelmaro::LetterStarts> Letters;
        // The clipboard viewer chain the window joins; the system's when not given.
        std::optional<pelrida::platform::ClipboardChain *> Chain;
    };

    explicit TMainLex(pelrida::PelridaState &state, Options options = {}, QWidget *parent = nullptr);
    ~TMainLex() override;

    // The state other parts of the window read and write.
    bool GreekMode() const { return GreekMode_; }
    const RowEntryNumberList &RowEntryNumbers() const { return Entries_List->EntryNumbers(); }
    const pelmaro::History &PrevHistory() const { return PrevHistory_; }
    const pelmaro::History &NextHistory() const { return NextHistory_; }
    const QString &CurrentCaption() const { return CurrentCaption_; }
    int CurrentEntryNo() const { return CurrentEntryNo_; }
    const QString &SearchMode() const { return SearchMode_; }
    const pelmaro::DictionaryIndex &Index() const { return Index_; }
    pelrida::platform::KeyboardLayoutHandle GreekLayout() const { return Layouts_.GreekLayout; }
    pelrida::platform::KeyboardLayoutHandle LatinLayout() const { return Layouts_.LatinLayout; }
    int HintHidePause() const { return HintHidePause_; }
    // Clipboard and quick translation (MainLexClipboard.cpp).
    const QString &FocusedField() const { return FocusedField_; }
    bool QuickTranslation() const { return QuickTranslation_; }
    bool Copying() const { return Copying_; }
    pelrida::platform::WindowHandle ClipboardHandle() const { return ClipboardHandle_; }
    pelrida::platform::WindowHandle NextClipboardViewer() const { return NextClipboardViewer_; }
    void WMDrawClipboard();
    void WMChangeCBChain(pelrida::platform::WindowHandle removed, pelrida::platform::WindowHandle next);
    // While set, the window's own writes to the entry field start no lookup; set it through
    // TextChangeSuppression, which clears it again however the block is left.
    bool SuppressTextChange = false;
    class TextChangeSuppression
    {
    public:
        explicit TextChangeSuppression(TMainLex &window) : Window_(window)
        {
            Window_.SuppressTextChange = true;
        }
        ~TextChangeSuppression() { Window_.SuppressTextChange = false; }
        TextChangeSuppression(const TextChangeSuppression &) = delete;
        TextChangeSuppression &operator=(const TextChangeSuppression &) = delete;

    private:
        TMainLex &Window_;
    };

    // Headword list engine (MainLexList.cpp), and the criteria of the last criteria search.
    void FillEntriesList(const QString &Mode, int Position, bool CustomOnly);
    void ClearEntryDisplay();
    QString SearchStart, SearchContain, SearchEnd;

    // Showing an entry (MainLexEntry.cpp).
    void Entries_ListClick();
    void ShowDescription(const std::string &FileName, std::int64_t Offset, std::int64_t Length,
                         const std::string &AddFileName, std::int64_t AddOffset, std::int64_t AddLength);
    void LayoutEntryLabels();

    // Search language (MainLexLanguage.cpp).
    void DetectSearchLanguage();
    void SetSearchLanguage(bool Greek);

    // Loading (MainLexU.cpp).
    void LoadZizedar();

    // The window's outer width, frame included, in which its sizes are given (MainLexU.cpp).
    int OuterWidth() const;
    void SetOuterWidth(int width);

protected:
    // Qt's events (MainLexU.cpp; the mouse moves in MainLexHover.cpp).
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    // The user's own entries (MainLexCustom.cpp).
    void ConnectCustomEntryCommands();
    void CustomEntries_ButtonClick();
    void CustomEntriesItemClick();
    void InsertEntryItemClick();
    void ModifyEntryItemClick();
    void DeleteEntryItemClick();
    void RunEntryDialog(bool (TMainLex::*save)());
    bool InsertCustomEntry();
    bool UpdateCustomEntry();
    void DeleteCustomEntry();
    bool ReportUserChange(pelmaro::UserChangeError error);
    bool ResolveCustomEntriesDir();
    bool AskCustomEntriesDir(const QString &Reason);

    // Installation from the medium (MainLexInstall.cpp).
    void ConnectInstallCommand();
    void InstallLabelClick();

    // Documents, copyright dialog and the catalogue program (MainLexDocuments.cpp).
    void ConnectDocumentCommands();
    void Help_ButtonClick();
    void Pinakes_ButtonClick();
    void PrefaceMenuClick();
    void AbbreviationsMenuClick();
    void BibliographyMenuClick();
    void CopyrightLabelClick();
    void Morvanis_LabelClick();

    // Design (MainLexDesign.cpp).
    void CreateDesign();
    void CreateToolbar();
    void CreateWorkingArea();
    void CreateBottomBar();
    void CreateMenus();
    void CreateHiddenControls();
    void SetTabOrder();
    QPushButton *MakeToolButton(const char *name, const QRect &geometry, const QString &hint,
                                const QPixmap &glyph);

    // Window (MainLexU.cpp).
    void FormCreate();
    void FormShow();
    void FormResize();
    void FormDestroy();
    void Pin_ButtonClick();
    void Exit_ButtonClick();
    void Button1Click();
    void Button2Click();
    void Button3Click();
    void HotTrackButton(int Number);
    void SetScreenCursorBusy();
    void RestoreSavedCursor();
    QPoint ButtonMenuPoint(const QPushButton *button) const;

    // Anchors of the controls to the window's edges (Anchors_; MainLexU.cpp).
    void Anchor(QWidget *control, bool left, bool top, bool right, bool bottom);
    void SetControlBounds(QWidget *control, const QRect &bounds);
    void ApplyAnchors();
    bool ApplyDesignOuterSize();
    void ApplyLateFrame();
    void CentreOnScreen();
    int SnappedListHeight(int height) const;

    // Typing and list navigation (MainLexList.cpp).
    void Entry_TextChange();
    void Fill_List_ButtonClick();
    bool Entry_TextKeyDown(int key);
    void AddRows(std::vector<pelmaro::ListRow> rows);
    int SelectedRow() const;
    void SelectRow(int row);
    void Entries_ListSelectionChanged();

    // Showing an entry (MainLexEntry.cpp).
    void PushPrevHistory();
    void RebuildPrevMenu();
    void RebuildNextMenu();
    void LoadDescriptionPane(const std::string &document);
    QString DescriptionPlainText() const;
    void SetHintHidePause(int milliseconds);

    // Back and forward history (MainLexHistory.cpp).
    void ConnectHistoryCommands();
    void GoToHistoryItem(const pelmaro::HistoryItem &item);
    void Prev_ButtonClick();
    void Next_ButtonClick();
    void PrevMenu_ButtonClick();
    void NextMenu_ButtonClick();
    void PrevMenuClick(int index);
    void NextMenuClick(int index);

    // Criteria and description search (MainLexSearch.cpp).
    void ConnectSearchCommands();
    void Search_ButtonClick();
    void DescrSearch_ButtonClick();

    // Search language (MainLexLanguage.cpp).
    void FindKeyboardLayouts();
    void ActivateSearchLayout();
    void FollowApplicationState(Qt::ApplicationState state);
    void ReleaseSearchLayout();
    void Lang_ButtonClick();

    // Clipboard and quick translation (MainLexClipboard.cpp).
    void ConnectClipboardCommands();
    void LeaveClipboardChain();
    void Entry_TextEnter();
    void Entries_ListEnter();
    void Description_TextEnter();
    void Paste_ButtonClick();
    void Copy_ButtonClick();
    void CopyFromClipBoardEdit(const QString &text);
    void AutoTranslate_ButtonClick();
    void AppDeactivate();
    void PasteClipboardText();
    void RestoreFromTaskbar();

    // Printing (MainLexPrint.cpp).
    void ConnectPrintCommand();
    void Print_ButtonClick();

    // Toolbar hover tracking (MainLexHover.cpp).
    void ConnectHoverTracking();
    void FormMouseMove();
    void Entries_ListMouseMove(const QPoint &position);

    // Figures (MainLexFigure.cpp).
    void ConnectFigureOpening();
    void Description_TextSelectionChange();

public:
    // Controls, named as in the design.
    QPushButton *Lang_Button = nullptr;
    QPushButton *Prev_Button = nullptr;
    QPushButton *PrevMenu_Button = nullptr;
    QPushButton *Next_Button = nullptr;
    QPushButton *NextMenu_Button = nullptr;
    QPushButton *Copy_Button = nullptr;
    QPushButton *Paste_Button = nullptr;
    QPushButton *Print_Button = nullptr;
    QPushButton *Search_Button = nullptr;
    QPushButton *DescrSearch_Button = nullptr;
    QPushButton *AutoTranslate_Button = nullptr;
    QPushButton *CustomEntries_Button = nullptr;
    QPushButton *Pinakes_Button = nullptr;
    QPushButton *Help_Button = nullptr;
    QPushButton *Pin_Button = nullptr;
    QPushButton *Exit_Button = nullptr;

    QFrame *Panel2 = nullptr;
    QLineEdit *Entry_Text = nullptr;
    QPushButton *Fill_List_Button = nullptr;
    HeadwordListBox *Entries_List = nullptr;
    pelrida::RichEditControl *Description_Text = nullptr;
    QLabel *Entry_Label = nullptr;
    QLabel *Trans_Label = nullptr;
    QLabel *Medical_Image = nullptr;
    QLabel *Line_Image = nullptr;
    QLabel *Line2_Image = nullptr;
    QLabel *GrImage = nullptr;
    QLabel *EnImage = nullptr;
    QLabel *AutoTrImage = nullptr;
    QLabel *CancelAutoTrImage = nullptr;
    QLineEdit *ClipBoard_Edit = nullptr;
    QPlainTextEdit *Memo1 = nullptr;
    QFrame *Panel1 = nullptr;

    pelrida::ClickableLabel *InstallLabel = nullptr;
    pelrida::ClickableLabel *CopyrightLabel = nullptr;
    pelrida::ClickableLabel *MorvImage = nullptr;
    pelrida::ClickableLabel *Morvanis_Label = nullptr;

    QMenu *PrevMenu = nullptr;
    QMenu *NextMenu = nullptr;
    QMenu *CustomEntriesMenu = nullptr;
    QAction *CustomEntriesItem = nullptr;
    QAction *InsertEntryItem = nullptr;
    QAction *ModifyEntryItem = nullptr;
    QAction *DeleteEntryItem = nullptr;
    QMenu *PinakesMenu = nullptr;
    QAction *PrefaceMenu = nullptr;
    QAction *AbbreviationsMenu = nullptr;
    QAction *BibliographyMenu = nullptr;

    QPushButton *Button1 = nullptr;
    QPushButton *Button2 = nullptr;
    QPushButton *Button3 = nullptr;

    // The font of the window's own drawing canvas, with which row texts are measured.
    QFont CanvasFont;

    // The program's hidden form, whose PrintText prints the entry.
    pelrida::TDummyFrm *DummyFrm = nullptr;

private:
    pelrida::PelridaState &State_;
    std::unique_ptr<pelrida::platform::KeyboardLayouts> KeyboardLayouts_;
    pelrida::platform::SearchLayouts Layouts_;
    // The layout of the search language, applied while the application is active, and the user's
    // layout found when it became active, given back when it is not.
    pelrida::platform::KeyboardLayoutHandle OwnLayout_ = 0;
    pelrida::platform::KeyboardLayoutHandle UserLayout_ = 0;
    bool OwnLayoutApplied_ = false;
    std::optional<pelmaro::LetterStarts> TestLetters_;
    pelmaro::DictionaryIndex Index_;
    std::unique_ptr<pelmaro::HeadwordList> Headwords_;
    pelmaro::LoadReport LastLoad_;
    bool DamagedFilesShown_ = false; // the message on damaged dictionary or user files is shown once a run
    pelmaro::History PrevHistory_;
    pelmaro::History NextHistory_;
    pelmaro::DescriptionSearch DescriptionSearch_;
    QString CurrentCaption_;
    int CurrentEntryNo_ = 0;
    QString SearchMode_;
    bool GreekMode_ = false;
    bool ListsCreated_ = false;
    bool DesignOuterSizeApplied_ = false;
    int FrameLooks_ = 0; // times the frame was looked for after the first showing
    bool ProgramSelecting_ = false;
    bool ListMouseDown_ = false;
    int HintHidePause_ = 2500;
    pelrida::AnchorLayout Anchors_{*this};
    QSize LastClientSize_;

    // Clipboard and quick translation.
    QString FocusedField_;
    bool Copying_ = false;
    bool QuickTranslation_ = false;
    pelrida::platform::ClipboardChain *Chain_ = nullptr;
    std::unique_ptr<pelrida::platform::MessageReceiver> ChainWindow_;
    pelrida::platform::WindowHandle ClipboardHandle_ = 0;
    pelrida::platform::WindowHandle NextClipboardViewer_ = 0;
    pelrida::ClipboardNotifier *ClipboardNotifier_ = nullptr;
    QPointer<QWidget> LastFocused_;
};
