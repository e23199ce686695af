#include "ConfirmUninstallFormU.h"

#include <RichEditControl.h>
#include <ScreenPicture.h>
#include <UserInteraction.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QTextEdit>

namespace {

const QColor ButtonFace(240, 240, 240);

// The dialog's picture: the dictionary's book above a disk, with a red arrow leading out of it.
QPixmap removalPicture()
{
    QPixmap pixmap = pelrida::ScreenPicture({45, 45});
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // Shapes outlined with this one-pixel pen sit at half coordinates, so that the line falls on
    // whole pixels instead of being smeared over two by antialiasing.
    p.setPen(QPen(QColor(70, 70, 70), 1));
    p.setBrush(QColor(190, 190, 200));
    p.drawRoundedRect(QRectF(1.5, 33.5, 42, 10), 2, 2);
    p.setBrush(QColor(0, 200, 0));
    p.drawEllipse(QRectF(36, 37, 4, 4));
    // The book: a dark blue cover with a light page edge.
    p.setPen(QPen(QColor(0, 0, 90), 1));
    p.setBrush(QColor(20, 50, 150));
    p.drawRect(QRectF(5.5, 12.5, 20, 19));
    // Painted after the cover because it overlaps it: the cover spans y 12.5 to 31.5 and the page
    // edge covers its lowest 3 pixels.
    p.setBrush(QColor(250, 245, 225));
    p.drawRect(QRectF(5.5, 28.5, 20, 3));
    p.setPen(QPen(QColor(230, 200, 90), 1));
    p.drawLine(QPointF(9, 17.5), QPointF(22, 17.5));
    p.drawLine(QPointF(9, 20.5), QPointF(19, 20.5));
    // The arrow, up and out to the right.
    QPolygonF arrow;
    // Seven points going round from the lower left of the shaft, with the tip at (33, 1);
    // drawPolygon closes the outline itself.
    arrow << QPointF(28, 24) << QPointF(28, 11) << QPointF(23, 11) << QPointF(33, 1) << QPointF(43, 11)
          << QPointF(38, 11) << QPointF(38, 24);
    p.setPen(QPen(QColor(128, 0, 0), 1));
    p.setBrush(QColor(220, 30, 30));
    p.drawPolygon(arrow);
    return pixmap;
}

// A two-state glyph: drawn in colour, and in grey while the button is disabled.
template <typename Draw> QIcon glyph(Draw draw, const QColor &colour)
{
    QIcon icon;
    for (const bool enabled : {true, false}) {
        QPixmap pixmap = pelrida::ScreenPicture({16, 16});
        QPainter p(&pixmap);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(
            QPen(enabled ? colour : QColor(150, 150, 150), 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        draw(p);
        // The painter must finish before the icon takes its copy of the pixmap.
        p.end();
        icon.addPixmap(pixmap, enabled ? QIcon::Normal : QIcon::Disabled);
    }
    return icon;
}

QIcon yesGlyph()
{
    return glyph(
        [](QPainter &p) {
            p.drawPolyline(QPolygonF() << QPointF(3, 8.5) << QPointF(6.5, 12) << QPointF(13, 4));
        },
        QColor(0, 150, 0));
}

QIcon noGlyph()
{
    return glyph(
        [](QPainter &p) {
            p.drawLine(QPointF(4, 4), QPointF(12, 12));
            p.drawLine(QPointF(12, 4), QPointF(4, 12));
        },
        QColor(200, 0, 0));
}

} // namespace

TConfirmUninstallForm::TConfirmUninstallForm(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("ConfirmUninstallForm"));
    QFont font(pelrida::InstalledFamilyFor(
        pelrida::rtf::Font{"MS Sans Serif", "swiss", pelrida::rtf::kGreekCharset, 0}));
    font.setPixelSize(11);
    setFont(font);
    setWindowTitle(QStringLiteral("Απεγκατάσταση Λεξικού"));
    // Single fixed border without border icons.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(292, 153);
    QPalette face = palette();
    face.setColor(QPalette::Window, ButtonFace);
    face.setColor(QPalette::WindowText, Qt::black);
    face.setColor(QPalette::Text, Qt::black);
    setPalette(face);

    // The controls are made in their tab order, so that the dialog opens with the focus on "Ναι"
    // and one Tab leads to "Όχι", a second to the memo.
    BitBtn1 = new QPushButton(yesGlyph(), QStringLiteral("Ναι"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setGeometry(28, 112, 101, 25);
    BitBtn1->setDefault(true);
    BitBtn2 = new QPushButton(noGlyph(), QStringLiteral("Όχι"), this);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    BitBtn2->setGeometry(156, 112, 101, 25);
    connect(BitBtn1, &QPushButton::clicked, this, [this] { done(pelrida::UserInteraction::ResultOk); });
    connect(BitBtn2, &QPushButton::clicked, this, &TConfirmUninstallForm::reject);

    Memo1 = new QTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setGeometry(72, 16, 209, 89);
    Memo1->setReadOnly(true);
    Memo1->setFrameShape(QFrame::NoFrame);
    Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QPalette memoPalette = Memo1->palette();
    memoPalette.setColor(QPalette::Base, ButtonFace);
    Memo1->setPalette(memoPalette);
    QFont bold = font;
    bold.setBold(true);
    Memo1->setFont(bold);
    Memo1->document()->setDocumentMargin(0);
    Memo1->setPlainText(
        QStringLiteral("Πρόκειται να απεγκατασταθεί το Λεξικό Πελμάρο από το σκληρό σας δίσκο.\n"
                       "\n"
                       "Να συνεχιστεί η διαδικασία;"));

    // The memo keeps Enter to itself, as a multi-line edit does: it does not answer the question.
    Memo1->installEventFilter(this);

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(16, 12, 45, 45);
    Image1->setAttribute(Qt::WA_TranslucentBackground);
    Image1->setPixmap(removalPicture());
}

bool TConfirmUninstallForm::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == Memo1 && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            event->accept();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// QDialog calls this virtual method for Escape and for the close request, so overriding it gives
// them the same result code as the second button.
void TConfirmUninstallForm::reject()
{
    done(pelrida::UserInteraction::ResultCancel);
}
