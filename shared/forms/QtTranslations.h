#pragma once

#include <QLibraryInfo>
#include <QString>

class QTranslator;

namespace pelrida {

// Installs Qt's own translation of its standard texts (the buttons of message boxes, the print
// dialog) for the language of QLocale(), the system's unless set otherwise, from folder. Returns
// the installed translator, owned by the application, or nullptr when the folder holds none for
// that language, in which case Qt's own texts stay. Call once the application object exists.
QTranslator *
InstallQtTranslations(const QString &folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath));

} // namespace pelrida
