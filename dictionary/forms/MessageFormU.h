#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// The dialog of the description search: the word to look for in the descriptions. It has no code
// of its own; the main window reads its edit after OK.
class TMessageForm : public QDialog
{
public:
    explicit TMessageForm(QWidget *parent = nullptr);

    QLabel *Image1 = nullptr;
    QLabel *Label1 = nullptr;
    QLineEdit *DescrSearch_Edit = nullptr;
    QLabel *Label2 = nullptr;
    QPlainTextEdit *Memo1 = nullptr;
    QPushButton *BitBtn1 = nullptr;
    QPushButton *BitBtn2 = nullptr;

protected:
    // Escape and the window's close count as the Cancel button.
    void reject() override;
};
