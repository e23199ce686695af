#include "QtTranslations.h"

#include <QCoreApplication>
#include <QLocale>
#include <QTranslator>

namespace pelrida {

QTranslator *InstallQtTranslations(const QString &folder)
{
    auto *translator = new QTranslator(QCoreApplication::instance());
    if (translator->load(QLocale(), QStringLiteral("qtbase"), QStringLiteral("_"), folder) &&
        QCoreApplication::installTranslator(translator))
        return translator;
    delete translator;
    return nullptr;
}

} // namespace pelrida
