#pragma once

#include <QString>
#include <QStringList>

class QDialog;
class QPrinter;
class QWidget;

namespace pelrida {

// Every message, modal dialog, print dialog and shell launch of the programs goes through this
// interface, so that tests can answer them without a person and see what was asked. The default
// implementation shows the real windows.
class UserInteraction
{
public:
    virtual ~UserInteraction() = default;

    // Modal results of dialogs and message boxes.
    static constexpr int ResultOk = 1;
    static constexpr int ResultCancel = 2;
    static constexpr int ResultYes = 6;
    static constexpr int ResultNo = 7;

    // A plain message: captioned with the application title, one OK button.
    virtual void PlainMessage(const QString &text);
    // The "Πρόβλημα" box with the exclamation icon and an OK button.
    virtual void ProblemMessage(const QString &text);
    // A Yes/No question without an icon; returns ResultYes or ResultNo.
    virtual int YesNoQuestion(const QString &text, const QString &caption);
    // Shows a dialog modally and returns its modal result (ResultOk, ResultCancel, ...).
    virtual int ExecModal(QDialog &dialog);
    // The print dialog for printer; false when the user cancels.
    virtual bool ExecPrintDialog(QPrinter &printer, QWidget *parent);
    // Opens a document, web or mail address in the desktop's default program. Returns a value above
    // 32 on success; 2 ("file not found") for a missing local file, which is then not launched.
    virtual int ShellOpen(const QString &target);
    // Starts a program detached with the given arguments in the current directory. Returns a value
    // above 32 on success, 2 when the program file is missing.
    virtual int ShellStart(const QString &program, const QStringList &arguments);
};

// The instance the programs use; tests replace it with their own and put the default back.
UserInteraction &Interaction();
void SetInteraction(UserInteraction *interaction);

} // namespace pelrida
