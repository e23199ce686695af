#include "SelectCustomDirFormU.h"

#include "FolderControls.h"
#include "RichEditControl.h"
#include "ScreenPicture.h"
#include "UserInteraction.h"

#include <FileSystem.h>
#include <HandlerFailure.h>
#include <WindowsVersion.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QStyle>
#include <QTextEdit>

namespace pelrida {

namespace {

// Shared by the form's background and the memo's, so that the memo blends into the form.
const QColor ButtonFace(240, 240, 240);

QFont formFont()
{
    // MS Sans Serif 8 point: 11 pixels on the design's screen.
    QFont font(InstalledFamilyFor(rtf::Font{"MS Sans Serif", "swiss", rtf::kGreekCharset, 0}));
    // Given in pixels because the controls have fixed pixel geometry; a point size would change
    // with the screen's resolution and could outgrow them.
    font.setPixelSize(11);
    return font;
}

// Draws the folder into r, in the painter's logical coordinates, back first and front over it. It
// leaves its own pen and brush set on p, so a caller that draws afterwards has to set both again.
void drawFolder(QPainter &p, const QRectF &r)
{
    const QColor edge(150, 110, 20);
    QPainterPath back;
    // The outline steps up to form the tab: for a height of 21 the left part starts 3.15 below the
    // top, runs over 35% of the width and reaches the top edge at 45%.
    back.moveTo(r.left(), r.top() + r.height() * 0.15);
    back.lineTo(r.left() + r.width() * 0.35, r.top() + r.height() * 0.15);
    back.lineTo(r.left() + r.width() * 0.45, r.top());
    back.lineTo(r.right(), r.top());
    back.lineTo(r.right(), r.bottom());
    back.lineTo(r.left(), r.bottom());
    back.closeSubpath();
    p.setPen(QPen(edge, 1));
    p.setBrush(QColor(230, 180, 60));
    p.drawPath(back);
    QPolygonF front;
    // The front leans out like an open flap: its upper edge starts 12% in from the left and ends 2
    // past the right edge. With r from 1.5 to 32.5 that is 34.5, so the picture needs this extra
    // room on the right.
    front << QPointF(r.left(), r.bottom())
          << QPointF(r.left() + r.width() * 0.12, r.top() + r.height() * 0.32)
          << QPointF(r.right() + 2, r.top() + r.height() * 0.32) << QPointF(r.right(), r.bottom());
    // The gradient spans the whole of r, while the front begins 32% down, so the front's upper
    // edge is already a blend of the two colours.
    QLinearGradient shade(r.topLeft(), r.bottomLeft());
    shade.setColorAt(0, QColor(255, 225, 120));
    shade.setColorAt(1, QColor(240, 190, 70));
    p.setBrush(shade);
    p.drawPolygon(front);
}

// The picture of the two modes for the user's entries: a folder with a written page and a pen.
QPixmap userEntriesPicture()
{
    // The same size as Image1's geometry in the constructor; the label does not scale its pixmap,
    // so the two have to change together.
    QPixmap pixmap = pelrida::ScreenPicture({41, 33});
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0, 0, 128), 1));
    p.setBrush(Qt::white);
    // The half coordinates centre a pen of width 1 on a pixel, which keeps the lines crisp at
    // ratio 1 in spite of antialiasing.
    p.drawRect(QRectF(9.5, 2.5, 17, 20));
    // Five lines of writing, at 6.5, 9.5, 12.5, 15.5 and 18.5; the next, 21.5, fails the test. The
    // folder is drawn afterwards and hides part of the page, which makes the page seem to stick
    // out of it.
    for (qreal y = 6.5; y < 20; y += 3)
        p.drawLine(QPointF(12, y), QPointF(24, y));
    drawFolder(p, QRectF(1.5, 10.5, 31, 21));
    QPainterPath pen;
    pen.moveTo(26, 27);
    pen.lineTo(38, 8);
    pen.lineTo(40.5, 10);
    pen.lineTo(28.5, 28.5);
    pen.closeSubpath();
    // Set again because drawFolder has left its own pen and brush on the painter.
    p.setPen(QPen(QColor(0, 0, 128), 1));
    p.setBrush(QColor(0, 128, 255));
    p.drawPath(pen);
    return pixmap;
}

// The picture of the installation mode: a folder on a disk, with an arrow into it.
QPixmap installationPicture()
{
    QPixmap pixmap = pelrida::ScreenPicture({49, 49});
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(70, 70, 70), 1));
    p.setBrush(QColor(190, 190, 200));
    p.drawRoundedRect(QRectF(2.5, 36.5, 44, 10), 2, 2);
    p.setBrush(QColor(0, 200, 0));
    p.drawEllipse(QRectF(39, 40, 4, 4));
    drawFolder(p, QRectF(6.5, 16.5, 34, 19));
    QPolygonF arrow;
    // Drawn last so that it lies over the folder: the tip at y 30 falls within the folder's 16.5
    // to 35.5.
    arrow << QPointF(24, 30) << QPointF(14, 18) << QPointF(20, 18) << QPointF(20, 2) << QPointF(28, 2)
          << QPointF(28, 18) << QPointF(34, 18);
    p.setPen(QPen(QColor(0, 0, 128), 1));
    p.setBrush(QColor(0, 128, 255));
    p.drawPolygon(arrow);
    return pixmap;
}

// The OK button's two-state glyph: a green tick, and a grey one while the button is disabled.
QIcon okGlyph()
{
    QIcon icon;
    for (const bool enabled : {true, false}) {
        QPixmap pixmap = pelrida::ScreenPicture({16, 16});
        QPainter p(&pixmap);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(enabled ? QColor(0, 150, 0) : QColor(150, 150, 150), 2.5, Qt::SolidLine, Qt::RoundCap,
                      Qt::RoundJoin));
        p.drawPolyline(QPolygonF() << QPointF(3, 8.5) << QPointF(6.5, 12) << QPointF(13, 4));
        // Painting has to be finished before the icon takes the pixmap, since the painter would
        // otherwise still be active on it.
        p.end();
        // Both pixmaps go into one icon, and the button picks the grey one by itself when it is
        // disabled.
        icon.addPixmap(pixmap, enabled ? QIcon::Normal : QIcon::Disabled);
    }
    return icon;
}

} // namespace

// Maps a mode to what FormShow displays and what BitBtn1Click does, so both agree as long as
// DirMode is unchanged. The two modes for the user's entries share caption and picture and differ
// only in their text. A string that matches no mode, such as "install" in lower case, returns the
// defaults with Known false.
TSelectCustomDirForm::ModeDesign TSelectCustomDirForm::DesignOfMode(const QString &mode)
{
    ModeDesign design;
    const QString userCaption = QStringLiteral("Επιλογή φακέλου για επεξεργασμένα λήμματα");
    if (mode == QLatin1String(ModeInstall)) {
        design.Known = true;
        design.Caption = QStringLiteral("Επιλογή φακέλου για εγκατάσταση λεξικού");
        design.ShowImage2 = true;
        design.Text =
            QStringLiteral("Παρακαλώ επιλέξτε το φάκελο του δίσκου σας στον οποίο θα εγκατασταθεί το "
                           "Λεξικό Πελμάρο. Αν επιθυμείτε να εγκατασταθεί σε νέο φάκελο απλά "
                           "πληκτρολογήστε τον στο χώρο από κάτω. \r\n\r\nΗ διαδικασία της "
                           "εγκατάστασης θα δημιουργήσει εικονίδιο για το λεξικό στην επιφάνεια "
                           "εργασίας.");
        design.RunsInstallation = true;
    } else if (mode == QLatin1String(ModeNull)) {
        design.Known = true;
        design.Caption = userCaption;
        design.ShowImage1 = true;
        design.Text =
            QStringLiteral("Για να επεξεργαστείτε λήμματα στο Λεξικό Πελμάρο πρέπει να ορίσετε στον "
                           "υπολογιστή σας το φάκελο μέσα στον οποίο θα αποθηκεύονται οι "
                           "τροποποιήσεις.\r\n\r\nΓια δική σας ευκολία μπορείτε να κρατήσετε το "
                           "φάκελο που προτείνεται παρακάτω.");
    } else if (mode == QLatin1String(ModeInvalid)) {
        design.Known = true;
        design.Caption = userCaption;
        design.ShowImage1 = true;
        design.Text =
            QStringLiteral("Ο φάκελος που έχει οριστεί για την αποθήκευση των επεξεργασμένων λημμάτων "
                           "δεν είναι έγκυρος. Αν υπάρχουν ήδη επεξεργασμένα λήμματα πρέπει να "
                           "ορίσετε το φάκελο που τα περιέχει ώστε το λεξικό να τα βρει. Αν δεν "
                           "υπάρχουν τότε πρέπει να ορίσετε το φάκελο μέσα στον οποίο θα "
                           "αποθηκεύονται αυτά που θα δημιουργήσετε.");
    }
    return design;
}

TSelectCustomDirForm::TSelectCustomDirForm(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("SelectCustomDirForm"));
    // Set before the children are made, so that Label1 already has this font when adjustSize
    // measures its caption.
    setFont(formFont());
    setWindowTitle(QStringLiteral("Επιλογή Φακέλου για Επεξεργασμένα Λήμματα"));
    // Single fixed border without border icons.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(477, 232);
    QPalette face = palette();
    face.setColor(QPalette::Window, ButtonFace);
    setPalette(face);

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(8, 16, 41, 33);
    Image1->setAttribute(Qt::WA_TranslucentBackground);
    Image1->setPixmap(userEntriesPicture());
    Image2 = new QLabel(this);
    Image2->setObjectName(QStringLiteral("Image2"));
    // The same corner as Image1: the two pictures share one place, and FormShow makes just one of
    // them visible for a known mode.
    Image2->setGeometry(8, 16, 49, 49);
    Image2->setAttribute(Qt::WA_TranslucentBackground);
    Image2->setPixmap(installationPicture());

    MsgMemo = new QTextEdit(this);
    MsgMemo->setObjectName(QStringLiteral("MsgMemo"));
    MsgMemo->setGeometry(48, 16, 233, 129);
    MsgMemo->setReadOnly(true);
    MsgMemo->setFrameShape(QFrame::NoFrame);
    MsgMemo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    MsgMemo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QPalette memoPalette = MsgMemo->palette();
    // A text edit fills its background with Base, not with the Window colour it gets from the
    // form, so the grey has to be set here as well.
    memoPalette.setColor(QPalette::Base, ButtonFace);
    MsgMemo->setPalette(memoPalette);
    QTextOption centred(Qt::AlignHCenter);
    // With the horizontal scroll bar off, a word wider than the memo is broken inside rather than
    // running out of view.
    centred.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    MsgMemo->document()->setDefaultTextOption(centred);
    MsgMemo->document()->setDocumentMargin(0);

    Label1 = new QLabel(QStringLiteral("Φάκελος"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    // An auto-sized label: as wide as its caption needs.
    Label1->adjustSize();
    Label1->move(8, 152);

    Dir_Edit = new QLineEdit(this);
    Dir_Edit->setObjectName(QStringLiteral("Dir_Edit"));
    Dir_Edit->setGeometry(64, 152, 209, 21);

    BitBtn1 = new QPushButton(okGlyph(), QStringLiteral("OK"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setGeometry(128, 192, 105, 25);
    BitBtn1->setDefault(true);
    // With autoDefault off on both buttons, moving the focus to BitBtn2 does not make it the
    // default in place of OK.
    BitBtn1->setAutoDefault(false);
    BitBtn2 =
        new QPushButton(style()->standardIcon(QStyle::SP_DialogCancelButton), QStringLiteral("Άκυρο"), this);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    BitBtn2->setGeometry(256, 192, 105, 25);
    BitBtn2->setAutoDefault(false);

    DirectoryListBox1 = new DirectoryListBox(this);
    DirectoryListBox1->setObjectName(QStringLiteral("DirectoryListBox1"));
    DirectoryListBox1->setGeometry(288, 17, 177, 128);
    DriveComboBox1 = new DriveComboBox(this);
    DriveComboBox1->setObjectName(QStringLiteral("DriveComboBox1"));
    DriveComboBox1->setGeometry(288, 152, 177, 19);
    DriveComboBox1->SetDirList(DirectoryListBox1);

    connect(BitBtn1, &QPushButton::clicked, this, &TSelectCustomDirForm::BitBtn1Click);
    // The Cancel button takes the same path as Escape, so both end with ResultCancel.
    connect(BitBtn2, &QPushButton::clicked, this, &TSelectCustomDirForm::reject);
    DirectoryListBox1->OnChange = [this] { DirectoryListBox1Change(); };

    // Each call places its second widget after its first, so the calls have to follow the order of
    // the chain.
    setTabOrder(MsgMemo, Dir_Edit);
    setTabOrder(Dir_Edit, BitBtn1);
    setTabOrder(BitBtn1, BitBtn2);
    setTabOrder(BitBtn2, DriveComboBox1);
    setTabOrder(DriveComboBox1, DirectoryListBox1);
}

void TSelectCustomDirForm::showEvent(QShowEvent *event)
{
    // FormShow runs again on each show event, so a dialog that is reopened starts from the
    // suggested folder and not from the text left in Dir_Edit.
    QDialog::showEvent(event);
    FormShow();
}

void TSelectCustomDirForm::FormShow()
{
    pelrida::RunHandler([&] {
        const ModeDesign design = DesignOfMode(DirMode);
        if (design.Known) {
            setWindowTitle(design.Caption);
            Image1->setVisible(design.ShowImage1);
            Image2->setVisible(design.ShowImage2);
            MsgMemo->setPlainText(QString(design.Text).replace(QLatin1String("\r\n"), QLatin1String("\n")));
        } else {
            MsgMemo->clear();
        }
        // Drive "C": the home folder is the first drive.
        DriveComboBox1->SetDrive(0);
        Dir_Edit->setText(
            QString::fromStdString(platform::defaultDialogFolder(platform::GetWindowsVersionCode())));
        Dir_Edit->setFocus();
    });
}

void TSelectCustomDirForm::DirectoryListBox1Change()
{
    pelrida::RunHandler([&] { Dir_Edit->setText(QString::fromStdString(DirectoryListBox1->Directory())); });
}

void TSelectCustomDirForm::BitBtn1Click()
{
    pelrida::RunHandler([&] {
        std::string folder = Dir_Edit->text().toStdString();
        if (folder.empty()) {
            done(UserInteraction::ResultOk);
            return;
        }
        // A relative folder lies in the folder the list shows. It is made whole in the field, so
        // that whatever takes the folder from there later (the copies, the launcher, the settings
        // file) has the same folder whatever the current directory is by then.
        if (folder.front() != platform::PathSeparator) {
            const std::string shown = DirectoryListBox1->Directory().empty() ? platform::currentDirectory()
                                                                             : DirectoryListBox1->Directory();
            folder = platform::joinPath(shown, folder);
            Dir_Edit->setText(QString::fromStdString(folder));
        }
        // A failure to make Data is not reported by itself: only the folder is tested.
        platform::forceDirectories(platform::joinPath(folder, "Data"));
        if (!platform::directoryExists(folder)) {
            Interaction().PlainMessage(
                QStringLiteral("Παρουσιάστηκε πρόβλημα κατά τη δημιουργία του φακέλου. "
                               "Παρακαλώ επιλέξτε άλλο φάκελο"));
            return;
        }
        if (DesignOfMode(DirMode).RunsInstallation) {
            done(Install_Files() ? UserInteraction::ResultOk : UserInteraction::ResultCancel);
            return;
        }
        done(UserInteraction::ResultOk);
    });
}

void TSelectCustomDirForm::reject()
{
    // Ends with 2, where the base class would give 0, so the caller sees the same ResultCancel
    // that BitBtn1Click uses.
    done(UserInteraction::ResultCancel);
}

} // namespace pelrida
