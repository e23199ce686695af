#pragma once

#include <QLibraryInfo>
#include <QString>

class QTranslator;

namespace pelrida {

// Where our own translations of Qt's standard texts are embedded: Greek, which Debian's Qt lacks.
inline const QString OwnQtTranslationsFolder = QStringLiteral(":/pelrida/translations");

// Installs a translation of Qt's standard texts (the buttons of message boxes, the print dialog)
// for the languages of QLocale(), the system's unless set otherwise: Qt's own file from folder,
// else ours. Returns the installed translator, owned by the application, or nullptr when there is
// none for those languages, in which case Qt's own texts stay. Call once the application exists.
QTranslator *
InstallQtTranslations(const QString &folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath));

} // namespace pelrida
