// The catch-all of an event handler: the failure is swallowed and recorded with the handler's name
// and the reason, under a logging category that is off unless enabled; RunHandler wraps a handler's
// body in it.

#include "HandlerFailure.h"

#include <QLoggingCategory>
#include <QRegularExpression>
#include <QTest>

#include <stdexcept>

namespace {

// Throws in either case and still reaches the return, so true means the failure did not get out of
// the handler.
bool failingHandler(bool standardException)
{
    try {
        if (standardException)
            throw std::runtime_error("damaged record");
        // An int has no what() to take a reason from; this is the case recorded as "unknown
        // failure".
        throw 42;
    } catch (...) {
        // No exception is passed, so the reason can come only from the one being handled: the call
        // has to stay inside the catch block.
        pelrida::IgnoreHandlerFailure();
    }
    return true;
}

enum class Failure
{
    None,
    StandardException,
    OtherException
};

// A handler written with RunHandler; true when its body ran to its end.
bool wrappedHandler(Failure failure)
{
    bool finished = false;
    pelrida::RunHandler([&] {
        if (failure == Failure::StandardException)
            throw std::runtime_error("damaged record");
        if (failure == Failure::OtherException)
            throw 42;
        finished = true;
    });
    return finished;
}

// Global because a Qt message handler is a plain function pointer and cannot capture a list of the
// test's own.
QStringList recordedMessages;

void recordMessage(QtMsgType, const QMessageLogContext &, const QString &message)
{
    recordedMessages << message;
}

} // namespace

class HandlerFailureTest : public QObject
{
    Q_OBJECT

private slots:
    // Runs after every test function and data row. Without it the rule that enables the category
    // would carry over into FailureIsSilentByDefault.
    void cleanup() { QLoggingCategory::setFilterRules(QString()); }

    void FailureIsRecordedWithHandlerAndReasonWhenEnabled()
    {
        QLoggingCategory::setFilterRules(QStringLiteral("pelrida.handlers=true"));
        // The expectation has to be set before the call. QTest fails the test if the announced
        // message does not come, so this line is the check and not just a filter.
        QTest::ignoreMessage(QtInfoMsg, QRegularExpression("failingHandler.*ended early: damaged record"));
        QVERIFY(failingHandler(true));
        QTest::ignoreMessage(QtInfoMsg, QRegularExpression("failingHandler.*ended early: unknown failure"));
        QVERIFY(failingHandler(false));
    }

    void RunHandlerRecordsUnderTheCallingHandler_data()
    {
        QTest::addColumn<Failure>("failure");
        QTest::addColumn<bool>("finished");
        QTest::addColumn<QString>("recorded"); // pattern of the one message; none when empty
        QTest::newRow("no failure") << Failure::None << true << QString();
        // The pattern asks for a function returning bool whose signature ends right before "ended
        // early". The lambda given to RunHandler returns nothing, so its own name would not match.
        QTest::newRow("standard exception")
            << Failure::StandardException << false
            << QStringLiteral("^bool .*wrappedHandler\\(.*\\) ended early: damaged record$");
        QTest::newRow("any other exception")
            << Failure::OtherException << false
            << QStringLiteral("^bool .*wrappedHandler\\(.*\\) ended early: unknown failure$");
    }

    void RunHandlerRecordsUnderTheCallingHandler()
    {
        QFETCH(Failure, failure);
        QFETCH(bool, finished);
        QFETCH(QString, recorded);
        QLoggingCategory::setFilterRules(QStringLiteral("pelrida.handlers=true"));
        recordedMessages.clear();
        // The handler is in place for this one call and is put back before any comparison, since a
        // failing QCOMPARE returns at once and would leave it installed.
        const QtMessageHandler previous = qInstallMessageHandler(recordMessage);
        const bool ranToTheEnd = wrappedHandler(failure);
        qInstallMessageHandler(previous);
        QCOMPARE(ranToTheEnd, finished);
        if (recorded.isEmpty()) {
            QCOMPARE(recordedMessages, QStringList());
        } else {
            // The size is checked first: first() on an empty list is not allowed.
            QCOMPARE(recordedMessages.size(), 1);
            QVERIFY2(QRegularExpression(recorded).match(recordedMessages.first()).hasMatch(),
                     qPrintable(recordedMessages.first()));
        }
    }

    void FailureIsSilentByDefault()
    {
        // Static so that the lambda can count without a capture, which it needs to be to convert
        // to a function pointer. A static keeps its value between runs, hence the reset.
        static int messages = 0;
        messages = 0;
        const QtMessageHandler previous = qInstallMessageHandler(
            [](QtMsgType, const QMessageLogContext &, const QString &) { ++messages; });
        const bool returned = failingHandler(true);
        qInstallMessageHandler(previous);
        QVERIFY(returned);
        QCOMPARE(messages, 0);
    }
};

QTEST_GUILESS_MAIN(HandlerFailureTest)
#include "HandlerFailureTest.moc"
