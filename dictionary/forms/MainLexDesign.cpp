// The main window's design: every control with its geometry, fonts, hints, cursors and menus.

#include "DesignSupport.h"
#include "HeadwordListBox.h"
#include "MainLexU.h"
#include "ToolbarButton.h"

#include <RichEditControl.h>

#include <ListNavigation.h>

#include <QAction>
#include <QFrame>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>

#include <limits>
#include <utility>

using pelmaro::forms::DesignColor;
using pelmaro::forms::DesignFont;
using pelmaro::forms::Glyph;
using pelmaro::forms::GlyphPicture;

namespace {

const QColor Silver(192, 192, 192);
const QColor Maroon(128, 0, 0);

} // namespace

// The order of the steps matters. The size is set first because CreateWorkingArea reads width()
// for the rule under the toolbar, and the tab order comes after every control exists, the hidden
// ones included. The size is recorded last, when everything stands at its design position.
void TMainLex::CreateDesign()
{
    setObjectName(QStringLiteral("MainLex"));
    setWindowTitle(QStringLiteral("Λεξικό Πελμάρο"));
    // Outer and client size are one until the platform reports a frame.
    resize(603, 355);
    setMinimumSize(244, 170);
    setFont(DesignFont(QStringLiteral("MS Sans Serif"), 11));
    setAutoFillBackground(true);
    setMouseTracking(true);

    CreateToolbar();
    CreateWorkingArea();
    CreateBottomBar();
    CreateMenus();
    CreateHiddenControls();
    SetTabOrder();
    LastClientSize_ = size();
}

// Makes one toolbar button as a child of the window, which also owns it. Position, hint and
// picture vary; the rest is the same for all of them.
QPushButton *TMainLex::MakeToolButton(const char *name, const QRect &geometry, const QString &hint,
                                      const QPixmap &glyph)
{
    auto *button = new ToolbarButton(this);
    button->setObjectName(QString::fromLatin1(name));
    button->setGeometry(geometry);
    button->setToolTip(hint);
    button->setIcon(QIcon(glyph));
    // Without this the style's own icon size would apply, and a picture larger than it, such as
    // the 34 by 26 one on Lang_Button, would be scaled down.
    button->setIconSize(glyph.size());
    // Keeps a focused toolbar button from becoming the default one, a role meant for
    // Fill_List_Button.
    button->setAutoDefault(false);
    // Tracking is set for each widget separately, so the window's own setting does not give the
    // buttons mouse moves while no mouse button is pressed.
    button->setMouseTracking(true);
    return button;
}

void TMainLex::CreateToolbar()
{
    const QSize big(26, 26);
    // The button starts with the English picture, the same one that is kept in EnImage.
    Lang_Button = MakeToolButton("Lang_Button", {4, 2, 49, 39}, QStringLiteral("Επιλογή Γλώσσας"),
                                 GlyphPicture(Glyph::English, {34, 26}));
    Prev_Button = MakeToolButton("Prev_Button", {60, 2, 36, 39}, QStringLiteral("Προηγούμενο Λήμμα"),
                                 GlyphPicture(Glyph::Back, big));
    PrevMenu_Button =
        MakeToolButton("PrevMenu_Button", {96, 2, 13, 39}, QStringLiteral("Λίστα Προηγουμένων Λημμάτων"),
                       GlyphPicture(Glyph::DropDown, {9, 27}));
    // The narrow arrow can be clicked but not reached with Tab, which is why it is missing from
    // the list in SetTabOrder; the same goes for NextMenu_Button.
    PrevMenu_Button->setFocusPolicy(Qt::ClickFocus);
    // PrevMenu_Button is 13 wide from x 96 and so reaches x 108, where this button starts. They
    // share that one column, and this button, created later, is drawn on top there.
    Next_Button = MakeToolButton("Next_Button", {108, 2, 36, 39}, QStringLiteral("Επόμενο Λήμμα"),
                                 GlyphPicture(Glyph::Forward, big));
    // Adjoins Next_Button exactly: 108 + 36 = 144.
    NextMenu_Button =
        MakeToolButton("NextMenu_Button", {144, 2, 12, 39}, QStringLiteral("Λίστα Επομένων Λημμάτων"),
                       GlyphPicture(Glyph::DropDown, {9, 27}));
    NextMenu_Button->setFocusPolicy(Qt::ClickFocus);
    Copy_Button = MakeToolButton("Copy_Button", {164, 2, 36, 39}, QStringLiteral("Αντιγραφή"),
                                 GlyphPicture(Glyph::Copy, big));
    Paste_Button = MakeToolButton("Paste_Button", {200, 2, 36, 39}, QStringLiteral("Επικόλληση"),
                                  GlyphPicture(Glyph::Paste, big));
    Print_Button = MakeToolButton("Print_Button", {236, 2, 36, 39}, QStringLiteral("Εκτύπωση Λήμματος"),
                                  GlyphPicture(Glyph::Print, big));
    Search_Button = MakeToolButton("Search_Button", {278, 2, 36, 39}, QStringLiteral("Αναζητήσεις"),
                                   GlyphPicture(Glyph::Search, big));
    DescrSearch_Button = MakeToolButton("DescrSearch_Button", {314, 2, 36, 39},
                                        QStringLiteral("Αναζήτηση στο περιεχόμενο του λεξικού"),
                                        GlyphPicture(Glyph::DescriptionSearch, big));
    // Starts with the hint and picture of the switched-off state, the same that
    // AutoTranslate_ButtonClick puts back when quick translation ends.
    AutoTranslate_Button =
        MakeToolButton("AutoTranslate_Button", {350, 2, 36, 39}, QStringLiteral("Γρήγορη Μετάφραση"),
                       GlyphPicture(Glyph::AutoTranslate, big));
    CustomEntries_Button =
        MakeToolButton("CustomEntries_Button", {392, 2, 45, 39}, QStringLiteral("Επεξεργασία Λημμάτων"),
                       GlyphPicture(Glyph::UserEntries, {30, 26}));
    Pinakes_Button = MakeToolButton("Pinakes_Button", {437, 2, 41, 39}, QStringLiteral("Πίνακες"),
                                    GlyphPicture(Glyph::Tables, {28, 26}));
    Help_Button = MakeToolButton("Help_Button", {478, 2, 38, 39}, QStringLiteral("Βοήθεια"),
                                 GlyphPicture(Glyph::Help, big));
    Pin_Button = MakeToolButton("Pin_Button", {520, 11, 23, 21}, QStringLiteral("Παραμονή στην κορυφή"),
                                GlyphPicture(Glyph::Pin, {14, 14}));
    // Lets the button stay down after a click, so that it shows whether it is on.
    Pin_Button->setCheckable(true);
    Exit_Button = MakeToolButton("Exit_Button", {547, 2, 45, 39}, QStringLiteral("Εξοδος"),
                                 GlyphPicture(Glyph::Exit, {30, 26}));
}

void TMainLex::CreateWorkingArea()
{
    // The sunken white panel and the frameless edit inside it look like one large input field.
    Panel2 = new QFrame(this);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    Panel2->setGeometry(4, 49, 230, 35);
    Panel2->setMinimumWidth(211);
    Panel2->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    // A child frame does not paint its own background by default; without this the white set in
    // the palette below would not be seen.
    Panel2->setAutoFillBackground(true);
    QPalette white = Panel2->palette();
    white.setColor(QPalette::Window, Qt::white);
    Panel2->setPalette(white);

    Entry_Text = new QLineEdit(Panel2);
    Entry_Text->setObjectName(QStringLiteral("Entry_Text"));
    // The position is relative to Panel2, not to the window: 8, 5 here is 12, 54 in the window.
    Entry_Text->setGeometry(8, 5, 215, 24);
    Entry_Text->setFrame(false);
    // Lifts QLineEdit's default limit of 32767 characters, so that a long text pasted from the
    // clipboard is not cut.
    Entry_Text->setMaxLength(std::numeric_limits<int>::max());
    Entry_Text->setFont(DesignFont(QStringLiteral("MS Sans Serif"), 16, true));
    QPalette maroon = Entry_Text->palette();
    maroon.setColor(QPalette::Text, Maroon);
    maroon.setColor(QPalette::Base, Qt::white);
    Entry_Text->setPalette(maroon);

    Fill_List_Button = new QPushButton(this);
    Fill_List_Button->setObjectName(QStringLiteral("Fill_List_Button"));
    // A single pixel lying over Panel2. The button is there to be the default one, pressed with
    // Enter, not to be clicked, so it is made tiny and not hidden.
    Fill_List_Button->setGeometry(152, 60, 1, 1);
    Fill_List_Button->setDefault(true);

    // The row height is handed over when the list is created; the height rule below keeps the list
    // at whole rows.
    Entries_List = new HeadwordListBox(pelmaro::ListRowHeight, this);
    Entries_List->setObjectName(QStringLiteral("Entries_List"));
    Entries_List->setGeometry(4, 88, 229, 212);
    Entries_List->setFont(DesignFont(QStringLiteral("MS Sans Serif"), 15));
    Entries_List->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // A row wider than the list is cut at its edge, as the list box draws it; no ellipsis.
    Entries_List->setTextElideMode(Qt::ElideNone);
    Entries_List->setMouseTracking(true);
    // The list shows whole rows only, however it is placed.
    Anchors_.SetHeightRule(Entries_List, [this](int height) { return SnappedListHeight(height); });
    Anchor(Entries_List, true, true, false, true);

    Description_Text = new pelrida::RichEditControl(this);
    Description_Text->setObjectName(QStringLiteral("Description_Text"));
    Description_Text->setGeometry(241, 114, 350, 187);
    Description_Text->setReadOnly(true);
    // The text is read-only, so Tab has nothing to insert and moves on to the next control.
    Description_Text->setTabChangesFocus(true);
    // With the bar shown at all times, the width left for the text does not change between short
    // and long descriptions, and lines do not wrap differently when a bar appears.
    Description_Text->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Anchor(Description_Text, true, true, true, true);

    Entry_Label = new QLabel(this);
    Entry_Label->setObjectName(QStringLiteral("Entry_Label"));
    Entry_Label->setGeometry(365, 47, 100, 28);
    Entry_Label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    Entry_Label->setWordWrap(true);
    Entry_Label->setFont(DesignFont(QStringLiteral("Arial"), 12, true));
    // One palette with white text, made here and used again for Trans_Label, so that the two
    // headword labels match.
    QPalette whiteText = Entry_Label->palette();
    whiteText.setColor(QPalette::WindowText, Qt::white);
    Entry_Label->setPalette(whiteText);

    Trans_Label = new QLabel(this);
    Trans_Label->setObjectName(QStringLiteral("Trans_Label"));
    Trans_Label->setGeometry(365, 75, 100, 32);
    Trans_Label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    Trans_Label->setWordWrap(true);
    Trans_Label->setFont(DesignFont(QStringLiteral("Arial"), 13, true));
    Trans_Label->setPalette(whiteText);

    Medical_Image = new QLabel(this);
    Medical_Image->setObjectName(QStringLiteral("Medical_Image"));
    // Centres the banner over the description, which is 350 wide from x 241: (350 - 329) / 2 is 10
    // in whole numbers, so the banner starts at 251, with 10 pixels free on the left and 11 on the
    // right. Being created after the two labels, it lies above them while it is visible.
    Medical_Image->setGeometry(241 + (350 - 329) / 2, 48, 329, 57);
    Medical_Image->setAlignment(Qt::AlignCenter);
    Medical_Image->setPixmap(pelmaro::forms::BannerPicture({329, 57}));

    Line_Image = new QLabel(this);
    Line_Image->setObjectName(QStringLiteral("Line_Image"));
    // As wide as the window, so the window must already have its design size when this line runs.
    Line_Image->setGeometry(0, 43, width(), 2);
    // The picture is drawn once at the design width; scaling stretches it when the label grows
    // with the window.
    Line_Image->setScaledContents(true);
    Line_Image->setPixmap(pelmaro::forms::RulePicture(width()));
    Anchor(Line_Image, true, true, true, false);

    Line2_Image = new QLabel(this);
    Line2_Image->setObjectName(QStringLiteral("Line2_Image"));
    // Starts at the left edge of the description and runs 5 pixels past its right edge: 241 + 355
    // = 596 against 241 + 350 = 591.
    Line2_Image->setGeometry(241, 108, 355, 2);
    Line2_Image->setScaledContents(true);
    Line2_Image->setPixmap(pelmaro::forms::RulePicture(355));
    Anchor(Line2_Image, true, true, true, false);

    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    // With no width or height nothing of this frame is seen.
    Panel1->setGeometry(0, 0, 0, 0);
}

void TMainLex::CreateBottomBar()
{
    // Makes one of the small links at the bottom. Only the horizontal position is a parameter; the
    // top is fixed so that all captions stand on one line.
    auto makeLink = [this](const char *name, const QString &caption, const QString &hint, int left) {
        auto *label = new pelrida::ClickableLabel(caption, this);
        label->setObjectName(QString::fromLatin1(name));
        label->setFont(DesignFont(QStringLiteral("Tahoma"), 11));
        QPalette silver = label->palette();
        silver.setColor(QPalette::WindowText, Silver);
        label->setPalette(silver);
        label->setCursor(Qt::PointingHandCursor);
        label->setToolTip(hint);
        // Has to follow the font and the caption, since both decide the size. The label then
        // covers just its text, and the hand cursor and the hint do not show beside it.
        label->adjustSize();
        label->move(left, 304);
        return label;
    };
    InstallLabel = makeLink("InstallLabel", QStringLiteral("Εγκατάσταση"),
                            QStringLiteral("Εγκατάσταση Λεξικού Πελμάρο στο σκληρό δίσκο"), 5);
    Anchor(InstallLabel, true, false, false, true);
    CopyrightLabel = makeLink("CopyrightLabel", QStringLiteral("© Εκδόσεις Μορβάνη"),
                              QStringLiteral("Πνευματικά δικαιώματα"), 241);
    Anchor(CopyrightLabel, true, false, false, true);

    const QString publisherHint = QStringLiteral("Παρουσίαση Εκδόσεων Μορβάνη");
    MorvImage = new pelrida::ClickableLabel(this);
    MorvImage->setObjectName(QStringLiteral("MorvImage"));
    // The logo ends at 454 + 20 = 474 and its caption starts at 478. The two share one hint and
    // both show the hand cursor, so they read as a single link.
    MorvImage->setGeometry(454, 301, 20, 18);
    MorvImage->setPixmap(pelmaro::forms::LogoPicture({20, 18}));
    MorvImage->setCursor(Qt::PointingHandCursor);
    MorvImage->setToolTip(publisherHint);
    Anchor(MorvImage, false, false, true, true);

    Morvanis_Label = makeLink("Morvanis_Label", QStringLiteral("ΕΚΔΟΣΕΙΣ ΜΟΡΒΑΝΗ"), publisherHint, 478);
    // makeLink has already fitted the label to its text, so the right alignment shows only if the
    // label becomes wider than its caption.
    Morvanis_Label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Anchor(Morvanis_Label, false, false, true, true);
}

void TMainLex::CreateMenus()
{
    // The two history menus are created without items, unlike the menus below, whose items are
    // fixed here.
    PrevMenu = new QMenu(this);
    PrevMenu->setObjectName(QStringLiteral("PrevMenu"));
    NextMenu = new QMenu(this);
    NextMenu->setObjectName(QStringLiteral("NextMenu"));

    // Adds an item and returns its action, which the menu owns. The pointers are kept in members
    // so that the commands can be connected to them later, as ConnectCustomEntryCommands does.
    auto item = [this](QMenu *menu, const char *name, const QString &caption) {
        QAction *action = menu->addAction(caption);
        action->setObjectName(QString::fromLatin1(name));
        return action;
    };
    CustomEntriesMenu = new QMenu(this);
    CustomEntriesMenu->setObjectName(QStringLiteral("CustomEntriesMenu"));
    CustomEntriesItem =
        item(CustomEntriesMenu, "CustomEntriesItem", QStringLiteral("Εμφάνιση Επεξεργασμένων Λημμάτων"));
    InsertEntryItem = item(CustomEntriesMenu, "InsertEntryItem", QStringLiteral("Εισαγωγή Νέου Λήμματος"));
    ModifyEntryItem = item(CustomEntriesMenu, "ModifyEntryItem", QStringLiteral("Τροποποίηση Λήμματος"));
    DeleteEntryItem = item(CustomEntriesMenu, "DeleteEntryItem", QStringLiteral("Διαγραφή Λήμματος"));
    // Pairs each command with its picture, so the loop below can give them all an icon of the same
    // size.
    const std::pair<QAction *, Glyph> pictures[] = {{CustomEntriesItem, Glyph::ListEntries},
                                                    {InsertEntryItem, Glyph::NewEntry},
                                                    {ModifyEntryItem, Glyph::ChangeEntry},
                                                    {DeleteEntryItem, Glyph::DeleteEntry}};
    for (const auto &[action, glyph] : pictures)
        action->setIcon(QIcon(GlyphPicture(glyph, {16, 16})));

    PinakesMenu = new QMenu(this);
    PinakesMenu->setObjectName(QStringLiteral("PinakesMenu"));
    // Despite their names, this member and the two after it are single items of PinakesMenu, not
    // menus.
    PrefaceMenu = item(PinakesMenu, "PrefaceMenu", QStringLiteral("Πρόλογος"));
    AbbreviationsMenu = item(PinakesMenu, "AbbreviationsMenu", QStringLiteral("Συντομογραφίες"));
    BibliographyMenu = item(PinakesMenu, "BibliographyMenu", QStringLiteral("Βιβλιογραφία"));
}

void TMainLex::CreateHiddenControls()
{
    // These labels are never meant to be seen; they only store pictures that the code takes back
    // with pixmap(), as AutoTranslate_ButtonClick does. Each has to be hidden explicitly, because
    // a child widget otherwise appears together with its window.
    auto picture = [this](const char *name, const QPixmap &pixmap) {
        auto *label = new QLabel(this);
        label->setObjectName(QString::fromLatin1(name));
        label->setPixmap(pixmap);
        label->hide();
        return label;
    };
    // Both language pictures have the size of the one first put on Lang_Button, so either fits the
    // icon size set there.
    GrImage = picture("GrImage", GlyphPicture(Glyph::Greek, {34, 26}));
    EnImage = picture("EnImage", GlyphPicture(Glyph::English, {34, 26}));
    // Also 26 by 26, like the picture AutoTranslate_Button was created with. The click handler
    // changes only the icon and not the icon size, so the sizes have to agree.
    AutoTrImage = picture("AutoTrImage", GlyphPicture(Glyph::AutoTranslate, {26, 26}));
    CancelAutoTrImage = picture("CancelAutoTrImage", GlyphPicture(Glyph::CancelAutoTranslate, {26, 26}));

    // Serves CopyFromClipBoardEdit, which fills it, selects everything and copies. That needs only
    // a selection and no visible control, so it can stay hidden.
    ClipBoard_Edit = new QLineEdit(this);
    ClipBoard_Edit->setObjectName(QStringLiteral("ClipBoard_Edit"));
    ClipBoard_Edit->hide();
    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->hide();

    // Makes a button that stays hidden and cannot become the default one, so it takes no part in
    // what the user sees or in what Enter does.
    auto developerButton = [this](const char *name, const QString &caption) {
        auto *button = new QPushButton(caption, this);
        button->setObjectName(QString::fromLatin1(name));
        button->setAutoDefault(false);
        button->hide();
        return button;
    };
    Button1 = developerButton("Button1", QString());
    Button2 = developerButton("Button2", QStringLiteral("L"));
    Button3 = developerButton("Button3", QString());
}

void TMainLex::SetTabOrder()
{
    // The order starts with the three fields, goes on through the toolbar from left to right, and
    // ends with the one-pixel button and the hidden controls, which Tab skips while they are
    // hidden.
    QWidget *order[] = {Entry_Text,
                        Entries_List,
                        Description_Text,
                        Lang_Button,
                        Prev_Button,
                        Next_Button,
                        Copy_Button,
                        Paste_Button,
                        Print_Button,
                        Search_Button,
                        DescrSearch_Button,
                        AutoTranslate_Button,
                        CustomEntries_Button,
                        Pinakes_Button,
                        Help_Button,
                        Pin_Button,
                        Exit_Button,
                        Fill_List_Button,
                        ClipBoard_Edit,
                        Memo1,
                        Button1,
                        Button2,
                        Button3};
    // Each call links a control to the one before it, so the calls have to run from front to back:
    // first Entry_Text to Entries_List, then Entries_List to Description_Text. Counting from 1
    // keeps order[i - 1] inside the array, and the 23 controls take 22 calls. A new control has to
    // be created before this method runs.
    for (std::size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);
}
