// The program's start-up: wherever it is started from, it works in the folder of its program file.

#include "MainLexFixture.h"

#include <FileSystem.h>
#include <ProgramFolders.h>
#include <ProgramStart.h>

#include <QApplication>
#include <QDir>
#include <QTest>

class ProgramStartTest : public QObject
{
    Q_OBJECT

private slots:
    void StartedElsewhereWorksInItsOwnFolder()
    {
        QTemporaryDir elsewhere;
        QVERIFY(QDir::setCurrent(elsewhere.path()));
        QCOMPARE(QDir::currentPath(), QDir(elsewhere.path()).canonicalPath());

        QVERIFY(pelmaro::forms::MakeProgramFolderCurrent());

        const QString own = QCoreApplication::applicationDirPath();
        QCOMPARE(QDir::currentPath(), own);
        // The program folder keeps its rule: the current directory, ending with the separator.
        QCOMPARE(QString::fromStdString(pelrida::platform::GetProgramDir()), own + QLatin1Char('/'));
    }
};

PELMARO_GUI_TEST_MAIN(ProgramStartTest)
#include "ProgramStartTest.moc"
