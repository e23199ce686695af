#include "QtTranslations.h"

#include <QCoreApplication>
#include <QLocale>
#include <QTranslator>

namespace pelrida {

QTranslator *InstallQtTranslations(const QString &folder)
{
    auto *translator = new QTranslator(QCoreApplication::instance());
    // The desktop's languages in its order of preference; for each, Qt's own file first, then ours.
    // A language list such as "el:fr" thus gets our Greek, not Qt's French.
    for (QString language : QLocale().uiLanguages()) {
        const QString name = QStringLiteral("qtbase_") + language.replace(u'-', u'_');
        if ((translator->load(name, folder) || translator->load(name, OwnQtTranslationsFolder)) &&
            QCoreApplication::installTranslator(translator))
            return translator;
    }
    delete translator;
    return nullptr;
}

} // namespace pelrida
