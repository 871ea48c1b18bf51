/*
 * Tests UpdateCheck, which on each tick calls a supplied function for the current address and
 * looks for an answer from the update site. If no answer comes within UpdateCheck::TickLimit
 * ticks, it emits noAnswer, stops and sets its tick count back to zero. An answer address makes it
 * emit upToDate or updateAvailable with the version instead. init points VELMORA_SITE at a local
 * port that nothing is expected to answer, and most tests pass kTick so the limit is reached in
 * well under a second.
 */
#include "diagnostics/RuntimeError.h"
#include "diagnostics/UpdateCheck.h"
#include "settings/FileApi.h"
#include "support/TestSupport.h"

#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {
// A short tick keeps the 60-tick rule and the test fast.
constexpr int kTick = 5;
} // namespace

class TestUpdateCheck : public QObject
{
    Q_OBJECT

private slots:
    void init() { qputenv("VELMORA_SITE", "http://127.0.0.1:9"); }

    void noAnswerAfterSixtyTicks()
    {
        int reads = 0;
        UpdateCheck check(
            [&] {
                ++reads;
                // This is a request address, not an answer, so every tick reads it and carries on;
                // reads ends at exactly TickLimit.
                return u"http://127.0.0.1:9/!/NewUpdate/?Auth1=1/2/3/4/5&Auth2=20\\21"_s;
            },
            kTick);
        QSignalSpy noAnswer(&check, &UpdateCheck::noAnswer);
        QCOMPARE(check.tickInterval(), kTick);

        check.startWatching();
        QVERIFY(check.isRunning());
        QVERIFY(noAnswer.wait(30000));
        QCOMPARE(reads, UpdateCheck::TickLimit);
        QVERIFY(!check.isRunning());
        // The count goes back to 0 on stopping. That reset is what lets the next startWatching
        // wait the full limit again.
        QCOMPARE(check.tickCount(), qint16(0));

        // A check started afterwards waits a full 60 ticks again.
        reads = 0;
        check.startWatching();
        QVERIFY(noAnswer.wait(30000));
        QCOMPARE(reads, UpdateCheck::TickLimit);
        QCOMPARE(noAnswer.count(), 2);
    }

    void secondStartKeepsTheRunningCount()
    {
        int reads = 0;
        qint16 ticksAfterSecondStart = -1;
        UpdateCheck *running = nullptr;
        UpdateCheck check(
            [&] {
                // The second "Check for Update" comes while the 20th tick reads the address.
                if (++reads == 20) {
                    // Calling startWatching while the check is already running must not reset the
                    // count. The read at tick 20 still sees 20, and the total stays TickLimit
                    // rather than 20 plus TickLimit.
                    running->startWatching();
                    ticksAfterSecondStart = running->tickCount();
                }
                // An empty address is neither an answer nor a request, so the check keeps ticking.
                return QString();
            },
            kTick);
        running = &check;
        QSignalSpy noAnswer(&check, &UpdateCheck::noAnswer);
        check.startWatching();
        QVERIFY(noAnswer.wait(30000));
        QCOMPARE(ticksAfterSecondStart, qint16(20));
        QCOMPARE(reads, UpdateCheck::TickLimit);
    }

    void answer_data()
    {
        QTest::addColumn<QString>("version");
        QTest::addColumn<bool>("update");
        QTest::newRow("same") << u"412"_s << false;
        QTest::newRow("newer") << u"413"_s << true;
        // The program's own version is 412, so any other version counts as an update, including an
        // older one.
        QTest::newRow("older also differs") << u"411"_s << true;
    }

    void answer()
    {
        QFETCH(QString, version);
        QFETCH(bool, update);
        int reads = 0;
        UpdateCheck check(
            [&] {
                // Ticks 1 to 4 see a request. Tick 5 sees the answer page with the tested Version,
                // so there are exactly five reads before the check stops.
                return ++reads < 5
                           ? u"http://127.0.0.1:9/!/NewUpdate/?Auth1=x&Auth2=19"_s
                           : u"http://127.0.0.1:9/!/NewUpdate/Current/?Version="_s + version;
            },
            kTick);
        QSignalSpy upToDate(&check, &UpdateCheck::upToDate);
        QSignalSpy updateAvailable(&check, &UpdateCheck::updateAvailable);
        QSignalSpy noAnswer(&check, &UpdateCheck::noAnswer);
        check.startWatching();
        QTRY_COMPARE_WITH_TIMEOUT(upToDate.count() + updateAvailable.count(), 1, 30000);
        QSignalSpy &told = update ? updateAvailable : upToDate;
        QCOMPARE(told.count(), 1);
        // The signal's first argument is the version text taken from the answer address.
        QCOMPARE(told.at(0).at(0).toString(), version);
        QCOMPARE(reads, 5);
        QVERIFY(!check.isRunning());
        QCOMPARE(check.tickCount(), qint16(0));
        QCOMPARE(noAnswer.count(), 0);
    }

    // A failing read of the address is no answer and leaves no record.
    void failingReadIsIgnored()
    {
        ProgramFolderFixture folder;
        // The reader throws on every tick. The fixture's log is what the test reads to confirm
        // that none of the TickLimit failures was written down.
        UpdateCheck check([]() -> QString { throw RuntimeError(ErrorNumber::ObjectRequired); },
                          kTick);
        QSignalSpy noAnswer(&check, &UpdateCheck::noAnswer);
        check.startWatching();
        QVERIFY(noAnswer.wait(30000));
        QCOMPARE(folder.log(), QString());
    }

    void requestMakesTheIdentifierOnce()
    {
        ProgramFolderFixture folder;
        // No interval is given, so the default tick applies. That does not matter here, since
        // prepareRequest is called directly and nothing ticks.
        UpdateCheck check([] { return QString(); });
        static const QRegularExpression request(QStringLiteral(
            "^http://127\\.0\\.0\\.1:9/!/NewUpdate/\\?Auth1=(\\d{3}/\\d{3}/\\d{2}/\\d{4}/\\d)"
            "&Auth2=19$"));

        QString id;
        // With no identifier stored yet, prepareRequest makes one, returns it through id and
        // stores it under key U. The request carries it as Auth1, with Auth2=19, which is the
        // encoding of an absent start count read as "0".
        const QRegularExpressionMatch first = request.match(check.prepareRequest(id));
        QVERIFY(first.hasMatch());
        QCOMPARE(first.captured(1), id);
        QCOMPARE(modFileAPI::ReadINIFile(u"U"_s), id);

        // With start count C set to "12", Auth2 becomes 20\21, one code per character. The
        // identifier already stored is reused rather than made again.
        modFileAPI::WriteINIFile(u"C"_s, u"12"_s);
        const QString made = id;
        QCOMPARE(check.prepareRequest(id),
                 u"http://127.0.0.1:9/!/NewUpdate/?Auth1="_s + made + u"&Auth2=20\\21"_s);
        QCOMPARE(id, made);
        QCOMPARE(folder.log(), QString());
    }
};

QTEST_GUILESS_MAIN(TestUpdateCheck)
#include "tst_updatecheck.moc"
