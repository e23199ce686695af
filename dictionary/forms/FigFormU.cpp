#include "FigFormU.h"

#include <FileSystem.h>
#include <UserInteraction.h>
#include <WindowsBitmap.h>

#include <QFrame>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>

namespace {

// The picture's frame: the panel's raised one-pixel bevel around a one-pixel black border.
class FramePanel : public QFrame
{
public:
    using QFrame::QFrame;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        const QRect r = rect();
        // The picture label leaves two pixels free on each side, so of this black fill only the
        // ring inside the bevel shows. The grey lines are drawn last and take the two corners they
        // share with the white ones.
        p.fillRect(r, Qt::black);
        p.setPen(QColor(255, 255, 255));
        p.drawLine(r.topLeft(), r.topRight());
        p.drawLine(r.topLeft(), r.bottomLeft());
        p.setPen(QColor(128, 128, 128));
        p.drawLine(r.bottomLeft(), r.bottomRight());
        p.drawLine(r.topRight(), r.bottomRight());
    }
};

bool isLeft(const QEvent *event, QEvent::Type type)
{
    return event->type() == type && static_cast<const QMouseEvent *>(event)->button() == Qt::LeftButton;
}

} // namespace

QString FigureUnreadableMessage(const QString &file)
{
    return QStringLiteral("Το σχήμα %1 δεν μπορεί να εμφανιστεί: το αρχείο του δεν είναι εικόνα bitmap "
                          "ή είναι κατεστραμμένο.")
        .arg(file);
}

TFigForm::TFigForm(QWidget *mainForm) : QDialog(nullptr), mainForm_(mainForm)
{
    setObjectName(QStringLiteral("FigForm"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setAutoFillBackground(true);
    resize(688, 446);

    FigPanel = new FramePanel(this);
    FigPanel->setObjectName(QStringLiteral("FigPanel"));
    FigPanel->setGeometry(0, -1, 280, 64);
    FigPanel->installEventFilter(this);

    FigImage = new QLabel(FigPanel);
    FigImage->setObjectName(QStringLiteral("FigImage"));
    FigImage->setGeometry(2, 2, 276, 57);
    FigImage->installEventFilter(this);
}

void TFigForm::showEvent(QShowEvent *event)
{
    // The window is sized and moved before QDialog's handler runs, which would otherwise pick a
    // position of its own for a dialog not yet moved.
    FormShow();
    QDialog::showEvent(event);
}

void TFigForm::FormShow()
{
    // A file that is gone leaves the design size without a word; one that is there but is no
    // whole bitmap is told, and the window still opens at its design size.
    const std::string path = pelrida::platform::resolvePath(FigFileName.toStdString());
    if (pelrida::platform::fileExists(path)) {
        const QImage picture = pelrida::ReadWindowsBitmapFile(path);
        if (picture.isNull()) {
            pelrida::Interaction().PlainMessage(FigureUnreadableMessage(FigFileName));
        } else {
            FigImage->setPixmap(QPixmap::fromImage(picture));
            FigImage->resize(picture.size());
            FigPanel->resize(FigImage->width() + 4, FigImage->height() + 4);
            resize(FigPanel->size());
        }
    }
    const QRect over = mainForm_  ? mainForm_->frameGeometry()
                       : screen() ? screen()->availableGeometry()
                                  : QRect();
    if (over.isValid())
        move(over.center() - QPoint(width() / 2, height() / 2));
}

void TFigForm::mousePressEvent(QMouseEvent *event)
{
    if (isLeft(event, QEvent::MouseButtonPress))
        pressed_ = true;
}

void TFigForm::mouseReleaseEvent(QMouseEvent *event)
{
    if (IsClick(event))
        FormClick();
}

bool TFigForm::IsClick(const QEvent *event)
{
    // A click is a press and a release on the window: the release of a drag that opened the figure
    // (the selection in the description grew over a marker) is none.
    if (isLeft(event, QEvent::MouseButtonPress))
        pressed_ = true;
    if (!isLeft(event, QEvent::MouseButtonRelease) || !pressed_)
        return false;
    pressed_ = false;
    return true;
}

void TFigForm::keyPressEvent(QKeyEvent *event)
{
    // The window has no keyboard handling: Escape does not close it either.
    event->accept();
}

bool TFigForm::eventFilter(QObject *watched, QEvent *event)
{
    if ((watched == FigImage || watched == FigPanel) && IsClick(event)) {
        if (watched == FigImage)
            FigImageClick();
        else
            FigPanelClick();
        // The release that closes the window ends here; a press only sets pressed_ in IsClick and
        // goes on to the base filter.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TFigForm::FormClick()
{
    close();
}

void TFigForm::FigImageClick()
{
    close();
}

void TFigForm::FigPanelClick()
{
    close();
}
