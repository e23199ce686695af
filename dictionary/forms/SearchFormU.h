#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

// The dialog of the criteria search: up to three criteria on the headwords (starts with, contains,
// ends with). It has no code of its own; the main window reads its edits after OK.
class TSearchForm : public QDialog
{
public:
    explicit TSearchForm(QWidget *parent = nullptr);

    QLabel *Image1 = nullptr;
    QLabel *Label1 = nullptr;
    QLabel *Label2 = nullptr;
    QLineEdit *Start_Edit = nullptr;
    QLabel *Label3 = nullptr;
    QLineEdit *Contain_edit = nullptr;
    QLabel *Label4 = nullptr;
    QLineEdit *End_Edit = nullptr;
    QPushButton *BitBtn1 = nullptr;
    QPushButton *BitBtn2 = nullptr;

protected:
    // Escape and the window's close count as the Cancel button.
    void reject() override;
};
