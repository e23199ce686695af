#pragma once

#include <PelridaState.h>

#include <QDialog>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// The entry dialog: the English and Greek headwords and the description of a new entry
// (EditMode "INSERT") or of the entry being modified ("UPDATE"), passed in and out through the
// exchange variables of the state.
class TInsertEntryFrm : public QDialog
{
public:
    explicit TInsertEntryFrm(pelrida::PelridaState &state, QWidget *parent = nullptr);

    void FormShow();
    void InsertOk_ButtonClick();
    void InsertCancel_ButtonClick();

    QLabel *Label1 = nullptr;
    QLineEdit *InsertEntry_Text = nullptr;
    QLabel *Label3 = nullptr;
    QLineEdit *InsertEntry_Trans = nullptr;
    QLabel *Label2 = nullptr;
    QPlainTextEdit *InsertEntry_Descr = nullptr;
    QPushButton *InsertCancel_Button = nullptr;
    QPushButton *InsertOk_Button = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
    // Escape and the window's close count as the cancel button.
    void reject() override;

private:
    pelrida::PelridaState &State_;
};
