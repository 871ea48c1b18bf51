// One running copy per program folder. A second process holds the lock where a test needs
// another copy: this test program started again with "--hold <folder>".
#include "platform/SingleInstance.h"
#include "support/TestSupport.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <cstdio>
#include <unistd.h>

namespace {

// Runs in the child process started with "--hold". It reports on one line whether it got the lock,
// and the parent reads that line. Exit code 1 means it was refused.
int holdLock(const QString &folder)
{
    auto lock = SingleInstance::acquire(folder);
    std::puts(lock ? "locked" : "refused");
    // Stdout to a pipe is fully buffered, so without this flush the parent's canReadLine would
    // stay false until its 60-second wait ran out.
    std::fflush(stdout);
    if (!lock)
        return 1;
    // Loops forever so the lock object is never destroyed; the process ends only when the test
    // kills it.
    for (;;)
        ::pause();
}

// Starts a copy holding the lock of folder; returns once it holds it.
bool startHolder(QProcess &holder, const QString &folder)
{
    holder.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--hold"), folder});
    if (!holder.waitForStarted(30000))
        return false;
    QElapsedTimer clock;
    clock.start();
    // Polls in 1-second steps for up to 60 s in all. If no line came, readLine gives an empty
    // result, which makes this return false.
    while (!holder.canReadLine() && clock.elapsed() < 60000)
        holder.waitForReadyRead(1000);
    return holder.readLine().trimmed() == "locked";
}

} // namespace

class TestSingleInstance : public QObject
{
    Q_OBJECT

private slots:
    void secondCopyInTheSameFolderIsRefused();
    void anotherFolderIsAnotherProgram();
    void lockOfAKilledCopyDoesNotBlock();
    void releasedLockCanBeTakenAgain();
};

void TestSingleInstance::secondCopyInTheSameFolderIsRefused()
{
    QTemporaryDir folder;
    QProcess holder;
    QVERIFY(startHolder(holder, folder.path()));
    // An empty result means refused; here the lock is held by another process.
    QVERIFY(!SingleInstance::acquire(folder.path()));
    holder.kill();
    holder.waitForFinished();
}

void TestSingleInstance::anotherFolderIsAnotherProgram()
{
    QTemporaryDir first;
    QTemporaryDir second;
    QProcess holder;
    QVERIFY(startHolder(holder, first.path()));
    auto lock = SingleInstance::acquire(second.path());
    QVERIFY(lock);
    QVERIFY(lock->locked());
    holder.kill();
    holder.waitForFinished();
}

void TestSingleInstance::lockOfAKilledCopyDoesNotBlock()
{
    QTemporaryDir folder;
    QProcess holder;
    QVERIFY(startHolder(holder, folder.path()));
    ::kill(pid_t(holder.processId()), SIGKILL);
    QVERIFY(holder.waitForFinished());
    QVERIFY(QFile::exists(folder.filePath(SingleInstance::LockFileName)));

    auto lock = SingleInstance::acquire(folder.path());
    QVERIFY(lock);
    QVERIFY(lock->locked());
}

void TestSingleInstance::releasedLockCanBeTakenAgain()
{
    QTemporaryDir folder;
    {
        auto lock = SingleInstance::acquire(folder.path());
        QVERIFY(lock && lock->locked());
        // A second acquire from the same process is refused too, while the first lock is alive.
        QVERIFY(!SingleInstance::acquire(folder.path()));
    }
    // The test expects destroying the lock at the end of the block to remove the lock file.
    QVERIFY(!QFile::exists(folder.filePath(SingleInstance::LockFileName)));
    QVERIFY(SingleInstance::acquire(folder.path()));
}

int main(int argc, char *argv[])
{
    // Checked before QCoreApplication is built, so a holder copy starts no Qt application and runs
    // no tests.
    if (argc == 3 && qstrcmp(argv[1], "--hold") == 0)
        return holdLock(QString::fromLocal8Bit(argv[2]));
    QCoreApplication app(argc, argv);
    TestSingleInstance test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_singleinstance.moc"
