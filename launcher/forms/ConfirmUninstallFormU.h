#pragma once

#include <QDialog>

class QLabel;
class QPushButton;
class QTextEdit;

// The question before the removal of a hard-disk installation: "Ναι" closes the dialog with OK,
// "Όχι" (also Esc) with Cancel. It opens with the focus on "Ναι"; Enter in the memo answers nothing.
class TConfirmUninstallForm : public QDialog
{
public:
    explicit TConfirmUninstallForm(QWidget *parent = nullptr);

    QLabel *Image1 = nullptr;
    QTextEdit *Memo1 = nullptr;
    QPushButton *BitBtn1 = nullptr;
    QPushButton *BitBtn2 = nullptr;

protected:
    // Escape and the window's close count as "Όχι".
    void reject() override;
    // Keeps Enter in the memo from reaching the default button.
    bool eventFilter(QObject *watched, QEvent *event) override;
};
