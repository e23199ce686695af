// The catch-all of an event handler: the failure is swallowed and recorded with the handler's name
// and the reason, under a logging category that is off unless enabled.

#include "HandlerFailure.h"

#include <QLoggingCategory>
#include <QRegularExpression>
#include <QTest>

#include <stdexcept>

namespace {

// Throws one of two kinds of exception and handles it on the spot. Its own name matters, because
// the expected messages look for it.
bool failingHandler(bool standardException)
{
    try {
        if (standardException)
            throw std::runtime_error("damaged record");
        // An int carries no text, so the record has to fall back on "unknown failure".
        throw 42;
    } catch (...) {
        // The call takes no argument, so it has to stand inside the catch block, where the
        // exception is still current.
        pelrida::IgnoreHandlerFailure();
    }
    return true;
}

} // namespace

class HandlerFailureTest : public QObject
{
    Q_OBJECT

private slots:
    // Runs after each test, even a failed one, so the category enabled in one test does not stay
    // on for the silent one.
    void cleanup() { QLoggingCategory::setFilterRules(QString()); }

    void FailureIsRecordedWithHandlerAndReasonWhenEnabled()
    {
        QLoggingCategory::setFilterRules(QStringLiteral("pelrida.handlers=true"));
        QTest::ignoreMessage(QtInfoMsg, QRegularExpression("failingHandler.*ended early: damaged record"));
        QVERIFY(failingHandler(true));
        QTest::ignoreMessage(QtInfoMsg, QRegularExpression("failingHandler.*ended early: unknown failure"));
        QVERIFY(failingHandler(false));
    }

    void FailureIsSilentByDefault()
    {
        static int messages = 0;
        messages = 0;
        const QtMessageHandler previous = qInstallMessageHandler(
            [](QtMsgType, const QMessageLogContext &, const QString &) { ++messages; });
        const bool returned = failingHandler(true);
        // The previous handler is put back before the checks, because a failing QVERIFY returns at
        // once and would leave the counter installed.
        qInstallMessageHandler(previous);
        QVERIFY(returned);
        QCOMPARE(messages, 0);
    }
};

QTEST_GUILESS_MAIN(HandlerFailureTest)
#include "HandlerFailureTest.moc"
