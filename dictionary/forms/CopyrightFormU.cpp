/*
 * Builds a small fixed-size dialog in code and connects its two links, its text and its button.
 * The constructor creates the controls as children of the dialog, which deletes them with itself.
 * Clicks on the links come in through an event filter, because a plain QLabel has no clicked
 * signal, and the filter hands them to the two click methods. The text is not loaded in the
 * constructor but on window activation, so the control stays empty until then. Work that reads
 * files or opens addresses runs inside RunHandler.
 */
#include "CopyrightFormU.h"

#include "DesignSupport.h"

#include <ContentFiles.h>
#include <FileSystem.h>
#include <HandlerFailure.h>
#include <RichEditControl.h>
#include <UserInteraction.h>
#include <WindowPlacement.h>

#include <QEvent>
#include <QFile>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPolygonF>
#include <QPushButton>
#include <QUrl>

using pelmaro::forms::DesignFont;

namespace {

// The button face of the class library's dialogs, behind the text as behind the dialog.
const QColor ButtonFace(240, 240, 240);

// The OK button's glyph: a green tick.
QIcon okGlyph()
{
    QPixmap pixmap(16, 16);
    // A new QPixmap holds undefined pixels, so it is cleared before the tick is drawn.
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0, 150, 0), 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPolyline(QPolygonF() << QPointF(3, 8.5) << QPointF(6.5, 12) << QPointF(13, 4));
    return QIcon(pixmap);
}

} // namespace

TCopyrightForm::TCopyrightForm(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("CopyrightForm"));
    setWindowTitle(QStringLiteral("Λεξικό Δορβίλη"));
    // The hint asks Windows for a thin frame; setFixedSize is what holds the size on every
    // platform.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(255, 288);
    setFont(DesignFont(QStringLiteral("MS Sans Serif"), 11));
    QPalette dialogPalette = palette();
    dialogPalette.setColor(QPalette::Window, ButtonFace);
    setPalette(dialogPalette);

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(8, 8, 81, 81);
    Image1->setPixmap(QPixmap(QStringLiteral(":/pelmaro/CopyrightMark.jpg")));

    auto link = [this](const char *name, const QString &caption, const QPoint &at) {
        auto *label = new QLabel(caption, this);
        label->setObjectName(QString::fromLatin1(name));
        QFont font = DesignFont(QStringLiteral("MS Sans Serif"), 13);
        font.setUnderline(true);
        label->setFont(font);
        QPalette blue = label->palette();
        blue.setColor(QPalette::WindowText, Qt::blue);
        label->setPalette(blue);
        label->setCursor(Qt::PointingHandCursor);
        // Measured after the font is set, since the underlined 13 pixel text needs more room than
        // the dialog's 11 pixel font.
        label->adjustSize();
        label->move(at);
        label->installEventFilter(this);
        return label;
    };
    // The caption is the bare host name, while the click opens the full address.
    SiteLabel = link("SiteLabel", QUrl(PublisherWebAddress).host(), {152, 16});
    MailLabel = link("MailLabel", PublisherMailAddress, {144, 40});

    // Created after Image1 and so stacked above it: the text starts at y 80 and covers the last 9
    // rows of the picture, which reaches down to y 88.
    CopyrightRTF = new pelrida::RichEditControl(this);
    CopyrightRTF->setObjectName(QStringLiteral("CopyrightRTF"));
    CopyrightRTF->setGeometry(8, 80, 241, 161);
    CopyrightRTF->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Tab passes the text by; a click still gives it the focus.
    CopyrightRTF->setFocusPolicy(Qt::ClickFocus);
    CopyrightRTF->setFont(DesignFont(QStringLiteral("MS Sans Serif"), 11));
    QPalette textPalette = CopyrightRTF->palette();
    textPalette.setColor(QPalette::Base, ButtonFace);
    CopyrightRTF->setPalette(textPalette);

    BitBtn1 = new QPushButton(QStringLiteral("OK"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setGeometry(70, 252, 113, 25);
    BitBtn1->setMinimumWidth(60);
    BitBtn1->setIcon(okGlyph());
    BitBtn1->setDefault(true);
    // Both the default and the cancel button: Enter and Esc close the dialog as Cancel.
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::reject);

    pelrida::CentreOnScreen(*this);
}

bool TCopyrightForm::event(QEvent *event)
{
    // The base class handles the activation first, then the text is loaded; its result is returned
    // unchanged.
    const bool handled = QDialog::event(event);
    if (event->type() == QEvent::WindowActivate)
        FormActivate();
    return handled;
}

bool TCopyrightForm::eventFilter(QObject *watched, QEvent *event)
{
    if ((watched == SiteLabel || watched == MailLabel) && event->type() == QEvent::MouseButtonRelease) {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        const auto *label = static_cast<QLabel *>(watched);
        // Qt sends the release to the label that took the press, even when the pointer has left
        // it. The position is relative to the label, so a release outside rect() is a press
        // dragged away and opens nothing.
        if (mouse->button() == Qt::LeftButton && label->rect().contains(mouse->position().toPoint())) {
            if (watched == SiteLabel)
                SiteLabelClick();
            else
                MailLabelClick();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TCopyrightForm::FormActivate()
{
    // Read again at every activation; a file that cannot be read leaves the text as it was.
    pelrida::RunHandler([&] {
        // resolvePath returns the path as bytes in the file system's encoding; decodeName turns
        // them into the QString that QFile takes.
        QFile file(QFile::decodeName(pelrida::platform::resolvePath(pelmaro::CopyrightText).c_str()));
        if (!file.open(QIODevice::ReadOnly))
            return;
        const QByteArray bytes = file.readAll();
        // readAll returns what it got before an error, so this check keeps a half-read text out of
        // the control.
        if (file.error() != QFileDevice::NoError)
            return;
        CopyrightRTF->LoadRtf(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    });
}

void TCopyrightForm::SiteLabelClick()
{
    pelrida::RunHandler([&] {
        // Results follow the ShellExecute convention: values above 32 mean success, 32 and below a
        // failure.
        if (pelrida::Interaction().ShellOpen(PublisherWebAddress) <= 32)
            pelrida::Interaction().ProblemMessage(
                QStringLiteral("Δεν είναι δυνατή η ενεργοποίηση του προγράμματος περιήγησης στο διαδίκτυο"));
    });
}

void TCopyrightForm::MailLabelClick()
{
    pelrida::RunHandler([&] {
        if (pelrida::Interaction().ShellOpen(QStringLiteral("mailto:") + PublisherMailAddress) <= 32)
            pelrida::Interaction().ProblemMessage(
                QStringLiteral("Δεν είναι δυνατή η ενεργοποίηση του προγράμματος διαχείρισης email"));
    });
}
