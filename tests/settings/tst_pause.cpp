#include "settings/Pause.h"

#include <QElapsedTimer>
#include <QMetaObject>
#include <QTest>
#include <QTimer>

#include <atomic>

class TestPause final : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    void timersAndQueuedCallsRunDuringAPause();
    void nestedPausesEachWaitTheirTime();
    void endsAcrossTheWrapOfTheTickCount();
    void elapsedIsTakenModulo2To32();
    void aPauseAfterShutDownNeverReturnsToItsCaller();
};

void TestPause::cleanup()
{
    Ticks::setSource(nullptr);
}

void TestPause::timersAndQueuedCallsRunDuringAPause()
{
    int ticks = 0;
    bool queued = false;
    QTimer timer;
    connect(&timer, &QTimer::timeout, this, [&] { ++ticks; });
    timer.start(20);
    QMetaObject::invokeMethod(
        this, [&] { queued = true; }, Qt::QueuedConnection);

    QElapsedTimer clock;
    clock.start();
    Pause(300);
    QVERIFY(clock.elapsed() >= 300);
    QVERIFY(queued);
    QVERIFY2(ticks >= 3, qPrintable(QString::number(ticks)));
}

void TestPause::nestedPausesEachWaitTheirTime()
{
    QElapsedTimer inner;
    bool innerDone = false;
    QTimer::singleShot(10, this, [&] {
        inner.start();
        Pause(250);
        innerDone = inner.elapsed() >= 250;
    });
    QElapsedTimer outer;
    outer.start();
    Pause(100);
    // The outer pause cannot return before the handler pausing inside it has finished.
    QVERIFY(innerDone);
    QVERIFY(outer.elapsed() >= 250);
}

void TestPause::endsAcrossTheWrapOfTheTickCount()
{
    // A tick count 200 ms before its wrap at 2^32.
    QElapsedTimer real;
    real.start();
    Ticks::setSource([&] { return quint32(0xFFFFFFFFu - 200u + quint32(real.elapsed())); });
    QElapsedTimer clock;
    clock.start();
    Pause(500);
    QVERIFY(clock.elapsed() >= 500);
    QVERIFY(Ticks::now() < 0x80000000u); // it did wrap
}

void TestPause::elapsedIsTakenModulo2To32()
{
    QCOMPARE(Ticks::elapsed(0xFFFFFF00u, 0x00000010u), 0x110u);
    QCOMPARE(Ticks::elapsed(100u, 600u), 500u);
}

void TestPause::aPauseAfterShutDownNeverReturnsToItsCaller()
{
    int endedWith = -1;
    bool callerWentOn = false;
    ProgramEnd::setTerminator([&](int code) {
        endedWith = code;
        throw 1; // stands in for the end of the process: unwinds past the caller's next step
    });
    QTimer::singleShot(50, this, [] { ProgramEnd::shutDownComplete(0); });
    try {
        Pause(5000);
        callerWentOn = true;
    } catch (int) {
    }
    QCOMPARE(endedWith, 0);
    QVERIFY(!callerWentOn);
    QVERIFY(ProgramEnd::hasShutDown());
}

QTEST_GUILESS_MAIN(TestPause)
#include "tst_pause.moc"
