// The catalogue window: its design, the loading of the catalogue when it is first shown, the
// opening of the description panel and the selection of a title.

#include "EntryFormU.h"

#include <Catalogue.h>
#include <ClickableLabel.h>
#include <CommandLine.h>
#include <HandlerFailure.h>
#include <ProgramFolders.h>
#include <RichEditControl.h>
#include <WindowPlacement.h>
#include <WindowsBitmap.h>

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

namespace {

// The window's font and its bold heading, in the installed families that show the design's.
QFont formFont(int pixelHeight, bool bold = false)
{
    QFont font(pelrida::InstalledFamilyFor(
        pelrida::rtf::Font{"MS Sans Serif", "swiss", pelrida::rtf::kGreekCharset, 0}));
    // Pixels, not points, because the controls are placed by fixed pixel coordinates.
    font.setPixelSize(pixelHeight);
    font.setBold(bold);
    return font;
}

// A picture or caption of the window that reports its clicks, drawn from its upper left corner.
pelrida::ClickableLabel *clickableLabel(QWidget *window)
{
    auto *label = new pelrida::ClickableLabel(window);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return label;
}

QPixmap loadPicture(const std::optional<std::string> &bytes)
{
    return bytes ? QPixmap::fromImage(pelrida::ReadWindowsBitmap(*bytes)) : QPixmap();
}

// The system's colours of the design: the active window border and the window background.
const QColor ActiveBorder(212, 208, 200);
const QColor Navy(0, 0, 128);

// The opening panel's centre line and its number of steps. Each step adds 6 pixels of width, so 47
// steps give 282: from x 208 to 490, between the title column, which ends at 205, and the picture
// at 495.
constexpr int PanelCentre = 349;
constexpr int PanelSteps = 47;

} // namespace

// The state is held by reference and must outlive the window; the arguments are kept until
// FormShow reads them.
TEntryForm::TEntryForm(pelrida::PelridaState &state, std::vector<std::string> arguments, QWidget *parent)
    : QWidget(parent), State_(state), Arguments_(std::move(arguments))
{
    // The quit is queued, so the handler that asks for it returns to the event loop before the
    // application ends.
    Terminate = [] {
        QMetaObject::invokeMethod(QCoreApplication::instance(), &QCoreApplication::quit,
                                  Qt::QueuedConnection);
    };
    CreateDesign();
}

TEntryForm::~TEntryForm() = default;

void TEntryForm::CreateDesign()
{
    setObjectName(QStringLiteral("EntryForm"));
    setWindowTitle(QStringLiteral("Εκδόσεις Μορβάνη"));
    // A fixed border and no border icons: a title bar with no system menu, minimise, maximise or
    // close box.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(750, 470);
    setFont(formFont(11));
    QPalette windowPalette = palette();
    windowPalette.setColor(QPalette::Window, ActiveBorder);
    setPalette(windowPalette);
    setAutoFillBackground(true);

    auto picture = [this](const char *name, const QRect &bounds, const QString &resource) {
        auto *label = new QLabel(this);
        label->setObjectName(QString::fromLatin1(name));
        label->setGeometry(bounds);
        label->setPixmap(QPixmap(resource));
        return label;
    };
    EntryImage = picture("EntryImage", {0, 0, 749, 468}, QStringLiteral(":/morvpres/EntryImage.jpg"));
    EntryImage->setScaledContents(true);
    MorvImage1 = picture("MorvImage1", {4, 6, 333, 57}, QStringLiteral(":/morvpres/MorvLogo.png"));
    MorvImage1->setToolTip(QStringLiteral("Παρουσίαση Εκδόσεων Μορβάνη"));
    EntryLineImage = picture("EntryLineImage", {0, 64, 753, 2}, QStringLiteral(":/morvpres/EntryLine.png"));
    EntryLineImage->setScaledContents(true);

    MorvTitle = new QLabel(this);
    MorvTitle->setObjectName(QStringLiteral("MorvTitle"));
    MorvTitle->setGeometry(4, 88, 201, 16);
    MorvTitle->setAlignment(Qt::AlignCenter);
    MorvTitle->setFont(formFont(13, true));
    QPalette titlePalette = MorvTitle->palette();
    titlePalette.setColor(QPalette::Window, Navy);
    titlePalette.setColor(QPalette::WindowText, Qt::white);
    MorvTitle->setPalette(titlePalette);
    MorvTitle->setAutoFillBackground(true);
    MorvTitle->hide();

    for (int n = 1; n <= morvpres::CatalogueSize; ++n) {
        auto *item = clickableLabel(this);
        item->setObjectName(QStringLiteral("MenuImage%1").arg(n));
        item->setGeometry(4, 104 + 36 * (n - 1), 201, n == morvpres::CatalogueSize ? 49 : 37);
        item->Tag = n;
        item->setCursor(Qt::PointingHandCursor);
        item->OnClick = [this](pelrida::ClickableLabel *sender) { MorvMenu(sender); };
        item->hide();
        MenuImages[n] = item;
    }

    PresRTF = new pelrida::RichEditControl(this);
    PresRTF->setObjectName(QStringLiteral("PresRTF"));
    PresRTF->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QPalette panelPalette = PresRTF->palette();
    panelPalette.setColor(QPalette::Base, QColor(0xD6, 0xEA, 0xFF));
    PresRTF->setPalette(panelPalette);
    PresRTF->hide();

    PresImage = new QLabel(this);
    PresImage->setObjectName(QStringLiteral("PresImage"));
    PresImage->setGeometry(495, 84, 249, 321);
    PresImage->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    auto link = [this](const char *name, const QString &caption, const QPoint &at) {
        auto *label = clickableLabel(this);
        label->setObjectName(QString::fromLatin1(name));
        label->setText(caption);
        label->adjustSize();
        label->move(at);
        label->setCursor(Qt::PointingHandCursor);
        label->hide();
        return label;
    };
    InstallImage = clickableLabel(this);
    InstallImage->setObjectName(QStringLiteral("InstallImage"));
    InstallImage->setGeometry(224, 418, 18, 18);
    InstallImage->setPixmap(QPixmap(QStringLiteral(":/morvpres/InstallIcon.png")));
    InstallImage->setCursor(Qt::PointingHandCursor);
    InstallImage->OnClick = [this](pelrida::ClickableLabel *) { InstallImageClick(); };
    InstallImage->hide();
    UninstallLabel = link("UninstallLabel", QStringLiteral("Απεγκατάσταση από τον σκληρό δίσκο"), {248, 420});
    UninstallLabel->OnClick = [this](pelrida::ClickableLabel *) { UninstallLabelClick(); };
    InstallLabel = link("InstallLabel", QStringLiteral("Εγκατάσταση στον σκληρό δίσκο"), {248, 420});
    InstallLabel->OnClick = [this](pelrida::ClickableLabel *) { InstallLabelClick(); };
    InstallLabel->setCursor(Qt::ArrowCursor);
    ZizedarLabel = link("ZizedarLabel", QStringLiteral("Στοιχεία Λεξικού"), {356, 404});
    ZizedarLabel->resize(157, 25);
    ZizedarLabel->setCursor(Qt::ArrowCursor);

    EntryClose_Button = new QPushButton(QStringLiteral("Κλείσιμο"), this);
    EntryClose_Button->setObjectName(QStringLiteral("EntryClose_Button"));
    EntryClose_Button->setGeometry(506, 416, 161, 25);
    EntryClose_Button->setIcon(QIcon(QPixmap(QStringLiteral(":/morvpres/CloseGlyph.png"))));
    // The glyph carries the 8 pixels between itself and the caption on its right.
    EntryClose_Button->setIconSize({20, 16});
    EntryClose_Button->setDefault(true);
    connect(EntryClose_Button, &QPushButton::clicked, this, &TEntryForm::EntryClose_ButtonClick);

    // The close button is first in the tab order and so has the focus when the window opens.
    setTabOrder(EntryClose_Button, PresRTF);
    EntryClose_Button->setFocus();

    pelrida::CentreOnScreen(*this);
}

void TEntryForm::showEvent(QShowEvent *event)
{
    // The show event comes before the window is first painted, as the design's does.
    QWidget::showEvent(event);
    // A window gets a show event each time it is shown again, but the catalogue must be loaded and
    // the panel opened only once.
    if (Shown_)
        return;
    Shown_ = true;
    FormShow();
}

// Receives the keys that the focused child leaves unhandled, which Qt passes up to the parent.
void TEntryForm::keyPressEvent(QKeyEvent *event)
{
    // The close button is the window's default and cancel button.
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
        EntryClose_Button->click();
        return;
    default:
        QWidget::keyPressEvent(event);
    }
}

void TEntryForm::FormShow()
{
    pelrida::RunHandler([&] {
        State_.ProgramDir = morvpres::FirstArgument(Arguments_);
        if (pelrida::platform::InstalledMarker(State_.ProgramDir)) {
            InstallImage->show();
            UninstallLabel->show();
        }
        for (int n = 1; n <= morvpres::CatalogueSize; ++n) {
            MenuPics[n] = QPixmap();
            MenuChosenPics[n] = QPixmap();
            PresTexts[n].clear();
            PresPics[n] = QPixmap();
        }
        // A file that is missing, unreadable, not a picture or a picture cut short leaves its slot
        // empty; the others load.
        using morvpres::CatalogueFile;
        for (int n = 1; n <= morvpres::CatalogueSize; ++n) {
            for (const CatalogueFile kind : morvpres::CatalogueFiles) {
                const auto bytes = morvpres::ReadCatalogueFile(morvpres::CatalogueFileName(kind, n));
                switch (kind) {
                case CatalogueFile::MenuPicture:
                    MenuPics[n] = loadPicture(bytes);
                    break;
                case CatalogueFile::ChosenMenuPicture:
                    MenuChosenPics[n] = loadPicture(bytes);
                    break;
                case CatalogueFile::Description:
                    if (bytes)
                        PresTexts[n] = morvpres::TextLines(*bytes);
                    break;
                case CatalogueFile::Picture:
                    PresPics[n] = loadPicture(bytes);
                    break;
                }
            }
        }
        MorvanysShow();
    });
}

void TEntryForm::MorvanysShow()
{
    pelrida::RunHandler([&] {
        MorvTitle->show();
        PresImage->show();
        MorvTitle->setText(QStringLiteral("Τίτλοι"));
        for (int n = 1; n <= morvpres::CatalogueSize; ++n)
            MenuImages[n]->show();
        for (int n = 1; n <= morvpres::CatalogueSize; ++n)
            MenuImages[n]->setPixmap(MenuPics[n]);
        PresImage->move(495, PresImage->y());

        PresRTF->setGeometry(PanelCentre, 84, 0, 321);
        PresRTF->show();
        PresRTF->Clear();
        // The panel opens symmetrically about its centre line, step after step with nothing in
        // between, so the window is first painted with the panel at its final size.
        for (int step = 0; step < PanelSteps; ++step) {
            QRect bounds = PresRTF->geometry();
            bounds.moveLeft(bounds.left() - 3);
            bounds.setWidth(bounds.width() + 6);
            PresRTF->setGeometry(bounds);
        }

        CurrentMenu_ = 0;
        MorvMenu(MenuImages[1]);
    });
}

void TEntryForm::MorvMenu(pelrida::ClickableLabel *Sender)
{
    pelrida::RunHandler([&] {
        const int T = Sender->Tag;
        if (T < 1 || T > morvpres::CatalogueSize)
            return;
        if (T != CurrentMenu_) {
            Sender->setPixmap(MenuChosenPics[T]);
            if (CurrentMenu_ >= 1 && CurrentMenu_ <= morvpres::CatalogueSize)
                MenuImages[CurrentMenu_]->setPixmap(MenuPics[CurrentMenu_]);
            PresRTF->Clear();
            PresRTF->LoadRtf(morvpres::JoinLines(PresTexts[T]));
            PresImage->setPixmap(PresPics[T]);
        }
        CurrentMenu_ = T;
    });
}

void TEntryForm::EntryClose_ButtonClick()
{
    // Goes through the replaceable function, which the removal's own Terminate step calls as well.
    Terminate();
}
