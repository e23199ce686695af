#include "UserInteraction.h"

#include <FileSystem.h>

#include <QApplication>
#include <QDesktopServices>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QUrl>

namespace pelrida {
namespace {

UserInteraction defaultInteraction;
UserInteraction *current = &defaultInteraction;

constexpr int ShellFileNotFound = 2;
constexpr int ShellOk = 42;

// A local path as the file system finds it, letter case ignored where the exact name is missing.
QString resolvedPath(const QString &path)
{
    return QFile::decodeName(pelrida::platform::resolvePath(QFile::encodeName(path).toStdString()).c_str());
}

} // namespace

void UserInteraction::PlainMessage(const QString &text)
{
    QMessageBox box(QMessageBox::NoIcon, QApplication::applicationDisplayName(), text, QMessageBox::Ok);
    box.exec();
}

void UserInteraction::ProblemMessage(const QString &text)
{
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Πρόβλημα"), text, QMessageBox::Ok);
    box.exec();
}

int UserInteraction::YesNoQuestion(const QString &text, const QString &caption)
{
    QMessageBox box(QMessageBox::NoIcon, caption, text, QMessageBox::Yes | QMessageBox::No);
    return box.exec() == QMessageBox::Yes ? ResultYes : ResultNo;
}

int UserInteraction::ExecModal(QDialog &dialog)
{
    // Qt's 1 and 0 become ResultOk and ResultCancel; any other code passes through, so a dialog
    // ended with done(6) returns ResultYes.
    return dialog.exec() == QDialog::Accepted ? ResultOk
           : dialog.result() == 0             ? ResultCancel
                                              : dialog.result();
}

bool UserInteraction::ExecPrintDialog(QPrinter &printer, QWidget *parent)
{
    QPrintDialog dialog(&printer, parent);
    return dialog.exec() == QDialog::Accepted;
}

int UserInteraction::ShellOpen(const QString &target)
{
    // Web and mail addresses go to the desktop as they are; anything else is a local file, relative
    // to the current directory.
    const bool isAddress = target.startsWith(QLatin1String("http://"), Qt::CaseInsensitive) ||
                           target.startsWith(QLatin1String("https://"), Qt::CaseInsensitive) ||
                           target.startsWith(QLatin1String("mailto:"), Qt::CaseInsensitive);
    QUrl url;
    if (isAddress) {
        url = QUrl(target);
    } else {
        QFileInfo file(resolvedPath(target));
        if (!file.exists())
            return ShellFileNotFound;
        // Made absolute because a file URL has no current directory to be relative to.
        url = QUrl::fromLocalFile(file.absoluteFilePath());
    }
    // A refusal by the desktop gives the same 2 as a missing file, so callers cannot tell the two
    // apart.
    return QDesktopServices::openUrl(url) ? ShellOk : ShellFileNotFound;
}

int UserInteraction::ShellStart(const QString &program, const QStringList &arguments)
{
    const QFileInfo file(resolvedPath(program));
    // A folder is turned down here too, even though it exists.
    if (!file.isFile())
        return ShellFileNotFound;
    return QProcess::startDetached(file.absoluteFilePath(), arguments, QDir::currentPath())
               ? ShellOk
               : ShellFileNotFound;
}

UserInteraction &Interaction()
{
    return *current;
}

void SetInteraction(UserInteraction *interaction)
{
    // Null puts the built-in instance back, so current is never null.
    current = interaction ? interaction : &defaultInteraction;
}

} // namespace pelrida
