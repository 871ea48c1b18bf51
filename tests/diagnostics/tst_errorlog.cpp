/*
 * Checks the error logger and the Routine wrapper against a program-folder fixture. The tests
 * cover the exact record bytes, the skipping of repeated records, the logging of failing steps
 * while later steps still run, the mapping from errno to error number and text, and the logger's
 * own failure report when the log cannot be written.
 */
#include "diagnostics/clsErrorHandler.h"
#include "diagnostics/Routine.h"
#include "diagnostics/RuntimeError.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include <cerrno>
#include <unistd.h>

class TestErrorLog final : public QObject
{
    Q_OBJECT

private slots:
    void recordBytes();
    void recordedOncePerFileWithoutCase();
    void aFailingStepIsLoggedAndTheRoutineGoesOn();
    void errnoMapping_data();
    void errnoMapping();
    void unwritableLogShowsTheLoggersOwnBox();
};

void TestErrorLog::recordBytes()
{
    ProgramFolderFixture folder;
    // The log is VMRA_ERROR.log inside the fixture's folder.
    QCOMPARE(folder.logger().LogFile(), folder.file(QStringLiteral("VMRA_ERROR.log")));
    folder.logger().Log(QStringLiteral("frmMain"), QStringLiteral("LoadURLs"), 240, 53,
                        QStringLiteral("File not found"));
    // A record is a header line with the number and the quoted description, then three lines
    // indented by five spaces, then a blank line, each ending in CRLF.
    QCOMPARE(folder.read(QStringLiteral("VMRA_ERROR.log")),
             QByteArray("Error Number 53 'File not found'\r\n"
                        "     Module: frmMain\r\n"
                        "     Sub / Function: LoadURLs\r\n"
                        "     Line: 240\r\n"
                        "\r\n"));
    // Apostrophes inside the description stay as written, and negative numbers keep their sign.
    // endsWith is used because the first record is still in the file.
    folder.logger().Log(QStringLiteral("mod357File"), QStringLiteral("Open357File"), 110,
                        -2147221504, QStringLiteral("Can't open 'VMRA.357'"));
    QVERIFY(folder.read(QStringLiteral("VMRA_ERROR.log"))
                .endsWith("Error Number -2147221504 'Can't open 'VMRA.357''\r\n"
                          "     Module: mod357File\r\n"
                          "     Sub / Function: Open357File\r\n"
                          "     Line: 110\r\n\r\n"));
}

void TestErrorLog::recordedOncePerFileWithoutCase()
{
    ProgramFolderFixture folder;
    clsErrorHandler &log = folder.logger();
    log.Log(QStringLiteral("frmMain"), QStringLiteral("LoadURLs"), 240, 53,
            QStringLiteral("File not found"));
    // Snapshot after the first record, to prove that the repeats below add nothing.
    const QByteArray once = folder.read(QStringLiteral("VMRA_ERROR.log"));
    log.Log(QStringLiteral("frmMain"), QStringLiteral("LoadURLs"), 240, 53,
            QStringLiteral("File not found"));
    // A record that differs only in letter case counts as the same record, so the file bytes stay
    // unchanged.
    log.Log(QStringLiteral("FRMMAIN"), QStringLiteral("loadurls"), 240, 53,
            QStringLiteral("FILE NOT FOUND"));
    QCOMPARE(folder.read(QStringLiteral("VMRA_ERROR.log")), once);
    // A different line (250 instead of 240) makes a new record, giving 2 headers.
    log.Log(QStringLiteral("frmMain"), QStringLiteral("LoadURLs"), 250, 53,
            QStringLiteral("File not found"));
    QCOMPARE(folder.log().count(QStringLiteral("Error Number 53")), 2);
}

void TestErrorLog::aFailingStepIsLoggedAndTheRoutineGoesOn()
{
    ProgramFolderFixture folder;
    QStringList ran;
    // Each call runs one step tagged with a line number; failures are logged under frmMain and
    // Form_Load.
    Routine r{u"frmMain", u"Form_Load"};
    r(100, [&] { ran << QStringLiteral("100"); });
    r(110, [&] { ran << QStringLiteral("110"); });
    // A failing step returns false, and the next steps still run.
    QVERIFY(!r(120, [&] { throw RuntimeError(ErrorNumber::SubscriptOutOfRange); }));
    r(130, [&] { ran << QStringLiteral("130"); });
    // std::bad_alloc is logged as error 7 'Out of memory', just as RuntimeError 9 is logged with
    // its own text.
    r(140, [&] { throw std::bad_alloc(); });
    QCOMPARE(ran,
             (QStringList{QStringLiteral("100"), QStringLiteral("110"), QStringLiteral("130")}));
    QCOMPARE(r.failures(), 2L);
    QCOMPARE(folder.log(), QStringLiteral("Error Number 9 'Subscript out of range'\r\n"
                                          "     Module: frmMain\r\n"
                                          "     Sub / Function: Form_Load\r\n"
                                          "     Line: 120\r\n\r\n"
                                          "Error Number 7 'Out of memory'\r\n"
                                          "     Module: frmMain\r\n"
                                          "     Sub / Function: Form_Load\r\n"
                                          "     Line: 140\r\n\r\n"));
}

void TestErrorLog::errnoMapping_data()
{
    QTest::addColumn<int>("errnoValue");
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("description");
    QTest::newRow("ENOENT") << ENOENT << 53 << "File not found";
    // EACCES and EROFS both map to 70 'Permission denied'.
    QTest::newRow("EACCES") << EACCES << 70 << "Permission denied";
    QTest::newRow("EROFS") << EROFS << 70 << "Permission denied";
    QTest::newRow("ENOSPC") << ENOSPC << 61 << "Disk full";
    QTest::newRow("ENOTDIR") << ENOTDIR << 76 << "Path not found";
    QTest::newRow("EISDIR") << EISDIR << 75 << "Path/File access error";
    QTest::newRow("EIO") << EIO << 57 << "Device I/O error";
}

void TestErrorLog::errnoMapping()
{
    QFETCH(int, errnoValue);
    QFETCH(int, number);
    QFETCH(QString, description);
    const RuntimeError e = RuntimeError::fromErrno(errnoValue);
    QCOMPARE(int(e.number()), number);
    QCOMPARE(e.description(), description);
}

void TestErrorLog::unwritableLogShowsTheLoggersOwnBox()
{
    ProgramFolderFixture folder;
    QStringList shown;
    // Replacing the reporter collects each failure as "title|text" instead of showing a box.
    clsErrorHandler::setFailureReporter(
        [&](const QString &title, const QString &text) { shown << title + u'|' + text; });
    // A folder where the log file should be makes both reading and appending fail.
    QVERIFY(QDir().mkpath(folder.file(QStringLiteral("VMRA_ERROR.log"))));
    folder.logger().Log(QStringLiteral("frmMain"), QStringLiteral("LoadURLs"), 100, 5,
                        QStringLiteral("x"));
    // Reset before the checks, because a failing QVERIFY returns early and would leave a reporter
    // that captures the destroyed local list.
    clsErrorHandler::setFailureReporter(nullptr);
    QVERIFY(!shown.isEmpty());
    // Every report must carry the logger's title and mention the line where the failure happened.
    for (const QString &s : shown)
        QVERIFY2(s.startsWith(QStringLiteral("Class clsErrorHandler Sub Log()|")) &&
                     s.contains(QStringLiteral(" in line ")),
                 qPrintable(s));
}

QTEST_GUILESS_MAIN(TestErrorLog)
#include "tst_errorlog.moc"
