// SIGTERM, SIGINT and SIGHUP arrive as a Qt signal on the event loop.
#include "platform/TerminationSignals.h"

#include <QtTest>

#include <csignal>

namespace {
// Volatile sig_atomic_t because the signal handler writes it and the test body reads it.
volatile std::sig_atomic_t g_previousCalls = 0;
extern "C" void previousHandler(int)
{
    g_previousCalls = g_previousCalls + 1;
}
} // namespace

class TestTerminationSignals : public QObject
{
    Q_OBJECT

private slots:
    void signalArrivesOnTheEventLoop_data();
    void signalArrivesOnTheEventLoop();
    void previousHandlerComesBack();
};

void TestTerminationSignals::signalArrivesOnTheEventLoop_data()
{
    QTest::addColumn<int>("signalNumber");
    QTest::newRow("SIGTERM") << int(SIGTERM);
    QTest::newRow("SIGINT") << int(SIGINT);
    QTest::newRow("SIGHUP") << int(SIGHUP);
}

void TestTerminationSignals::signalArrivesOnTheEventLoop()
{
    QFETCH(int, signalNumber);
    // The test expects constructing this to install the handlers, with active() reporting whether
    // that worked.
    TerminationSignals signalsWatched;
    QVERIFY(signalsWatched.active());
    QSignalSpy spy(&signalsWatched, &TerminationSignals::terminationRequested);
    QCOMPARE(::raise(signalNumber), 0);
    // Nothing is delivered from inside the handler: only the event loop emits.
    QCOMPARE(spy.count(), 0);
    // Keeps running the event loop for up to 30 s until the single emission arrives. Its first
    // argument carries the signal number.
    QTRY_COMPARE_WITH_TIMEOUT(spy.count(), 1, 30000);
    QCOMPARE(spy.at(0).at(0).toInt(), signalNumber);
}

void TestTerminationSignals::previousHandlerComesBack()
{
    struct sigaction action = {};
    action.sa_handler = previousHandler;
    sigemptyset(&action.sa_mask);
    struct sigaction saved = {};
    // Installs previousHandler before TerminationSignals exists and saves the earlier action,
    // which is restored at the end.
    QCOMPARE(::sigaction(SIGHUP, &action, &saved), 0);
    {
        TerminationSignals signalsWatched;
        QVERIFY(signalsWatched.active());
    }
    // The test expects the handler found at construction to be back once the object is destroyed.
    // raise runs that handler before it returns, so the count is checked at once.
    QCOMPARE(::raise(SIGHUP), 0);
    QCOMPARE(int(g_previousCalls), 1);
    ::sigaction(SIGHUP, &saved, nullptr);
}

QTEST_GUILESS_MAIN(TestTerminationSignals)
#include "tst_terminationsignals.moc"
