#include "ProgramStart.h"

#include <FileSystem.h>

#include <QCoreApplication>
#include <QFile>

namespace pelmaro::forms {

bool MakeProgramFolderCurrent()
{
    // The application's own folder, read from the running program file (not from argv[0], which a
    // launcher may give without a path).
    const QString folder = QCoreApplication::applicationDirPath();
    return !folder.isEmpty() &&
           pelrida::platform::setCurrentDirectory(QFile::encodeName(folder).toStdString());
}

} // namespace pelmaro::forms
