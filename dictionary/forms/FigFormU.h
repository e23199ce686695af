#pragma once

#include <QDialog>

class QFrame;
class QLabel;

// The message for a figure file that is there but cannot be shown, naming the file.
QString FigureUnreadableMessage(const QString &file);

// The figure window: a borderless modal window that shows one figure bitmap in a framed picture,
// sized to the picture and centred over the main window; a click on it closes it.
class TFigForm : public QDialog
{
public:
    // mainForm is the window the figure is centred over (the screen when none); it does not own
    // the figure window.
    explicit TFigForm(QWidget *mainForm = nullptr);

    QFrame *FigPanel = nullptr;
    QLabel *FigImage = nullptr;

    // The bitmap to show, relative to the program folder; set before the window is shown.
    QString FigFileName;

protected:
    void showEvent(QShowEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void FormShow();
    void FormClick();
    void FigImageClick();
    void FigPanelClick();

    bool IsClick(const QEvent *event);

    QWidget *mainForm_;
    bool pressed_ = false;
};
