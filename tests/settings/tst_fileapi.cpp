/*
 * Tests modFileAPI and the helpers it relies on. INI reads and writes go through the program
 * folder, the default files, wildcard FileExists, CopyAFile and ReadURLFile. Failures are logged
 * and return 0, and a killed writer must never leave a half-written file. Each test makes its own
 * ProgramFolderFixture, which provides a fresh folder, raw file access and the error log.
 */
#include "settings/DefaultFiles.h"
#include "settings/FileApi.h"
#include "settings/ProgramFolder.h"
#include "settings/SettingsKeys.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTest>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

using namespace modFileAPI;

class TestFileApi final : public QObject
{
    Q_OBJECT

private slots:
    void readAndWriteThroughTheProgramFolder();
    void namesMatchWithoutCase();
    void pathRule_data();
    void pathRule();
    void defaultFilesByteForByte();
    void createNewIniFileWritesOnlyMissingFiles();
    void fileExistsWithWildcards();
    void copyOverwritesAndTrims();
    void readUrlFile();
    void failedWriteIsLoggedAndReturnsZero();
    void killedWriterNeverLeavesAHalfFile();
};

void TestFileApi::readAndWriteThroughTheProgramFolder()
{
    ProgramFolderFixture folder;
    // A missing file reads as "0". A successful write returns 1.
    QCOMPARE(ReadINIFile(QStringLiteral("Gi")), QStringLiteral("0")); // no file yet
    QCOMPARE(WriteINIFile(QStringLiteral("Gi"), QStringLiteral("3")), 1L);
    // The suffix "_U2" selects VMRA_U2.ini. The file is written with a [Settings] section and CRLF
    // line ends.
    QCOMPARE(
        WriteINIFile(QStringLiteral("U07"), QStringLiteral("http://a/"), QStringLiteral("_U2")),
        1L);
    QCOMPARE(ReadINIFile(QStringLiteral("Gi")), QStringLiteral("3"));
    QCOMPARE(ReadINIFile(QStringLiteral("U07"), QStringLiteral("_U2")),
             QStringLiteral("http://a/"));
    QCOMPARE(folder.read(QStringLiteral("VMRA_U2.ini")),
             QByteArray("[Settings]\r\nU07=http://a/\r\n"));
    // An empty log means no step reported an error.
    QVERIFY(folder.log().isEmpty());
}

void TestFileApi::namesMatchWithoutCase()
{
    ProgramFolderFixture folder;
    // An existing file whose name differs only in case is used for both reading and writing, and
    // no second file appears.
    folder.write(QStringLiteral("vmra.INI"), "[Settings]\r\nGi=4\r\n");
    QCOMPARE(ReadINIFile(QStringLiteral("Gi")), QStringLiteral("4"));
    WriteINIFile(QStringLiteral("Gi"), QStringLiteral("1"));
    QCOMPARE(folder.read(QStringLiteral("vmra.INI")), QByteArray("[Settings]\r\nGi=1\r\n"));
    QVERIFY(!QFile::exists(folder.file(QStringLiteral("VMRA.ini"))));

    // An existing file differing only in case counts as present.
    DefaultFiles::CreateNewINIFile(folder.path(), [] { return QStringLiteral("30"); });
    QCOMPARE(folder.read(QStringLiteral("vmra.INI")), QByteArray("[Settings]\r\nGi=1\r\n"));
    QVERIFY(!QFile::exists(folder.file(QStringLiteral("VMRA.ini"))));
}

void TestFileApi::pathRule_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("expected");
    // join adds a separator only when the folder lacks one, so "/" gives "/VMRA.ini".
    QTest::newRow("plain folder") << "/opt/velmora"
                                  << "/opt/velmora/VMRA.ini";
    QTest::newRow("ends with separator") << "/media/stick/"
                                         << "/media/stick/VMRA.ini";
    QTest::newRow("root") << "/"
                          << "/VMRA.ini";
}

void TestFileApi::pathRule()
{
    QFETCH(QString, folder);
    QFETCH(QString, expected);
    QCOMPARE(ProgramFolder::join(folder, QStringLiteral("VMRA.ini")), expected);
}

void TestFileApi::defaultFilesByteForByte()
{
    ProgramFolderFixture folder;
    // The callback supplies the delay value for the files being created.
    DefaultFiles::CreateNewINIFile(folder.path(), [] { return QStringLiteral("30"); });

    // The main file must match byte for byte, ending with a blank line.
    QCOMPARE(folder.read(QStringLiteral("VMRA.ini")),
             QByteArray("[Settings]\r\nC=0\r\nD=30\r\nGi=0\r\nGU=0\r\nGn0=Group 1\r\n"
                        "Gn1=Group 2\r\nGn2=Group 3\r\nGn3=Group 4\r\nGn4=Group 5\r\nML=20\r\n"
                        "MT=20\r\nSl1=1\r\nSt0=False\r\nSt1=False\r\nSh0=False\r\nOt0=False\r\n"
                        "Ot1=False\r\nOt2=True\r\nOt3=True\r\nWSi=0\r\nWSc=3\r\n\r\n"));

    // Each of the five group files holds keys C, D, E, U and W, numbered 01 to 30 with two digits.
    // U holds four blanks.
    QByteArray group = "\r\n[Settings]\r\n";
    for (const auto &[letter, value] :
         {std::pair{'C', "1:1:1:1:1:1:640:420:0:0"}, std::pair{'D', "30"}, std::pair{'E', "True"},
          std::pair{'U', "    "}, std::pair{'W', "3"}}) {
        for (int n = 1; n <= 30; ++n)
            group += letter + QByteArray::number(n).rightJustified(2, '0') + '=' + value + "\r\n";
    }
    group += "\r\n";
    for (int g = 0; g < 5; ++g)
        QCOMPARE(folder.read(SettingsKeys::groupFileName(g)), group);

    // Addresses of four blanks read back empty.
    QCOMPARE(ReadINIFile(QStringLiteral("U01"), QStringLiteral("_U1")), QString());
    QCOMPARE(ReadINIFile(QStringLiteral("C30"), QStringLiteral("_U5")),
             QStringLiteral("1:1:1:1:1:1:640:420:0:0"));
}

void TestFileApi::createNewIniFileWritesOnlyMissingFiles()
{
    ProgramFolderFixture folder;
    int asked = 0;
    // A fresh folder calls the callback five times.
    DefaultFiles::CreateNewINIFile(folder.path(), [&] {
        ++asked;
        return QStringLiteral("30");
    });
    QCOMPARE(asked, 5);
    WriteINIFile(QStringLiteral("Gi"), QStringLiteral("2"));
    // With only VMRA_U3.ini removed, the second run must recreate just that file.
    QVERIFY(QFile::remove(folder.file(QStringLiteral("VMRA_U3.ini"))));

    DefaultFiles::CreateNewINIFile(folder.path(), [&] {
        ++asked;
        // delayForSlider(3) gives "10", which lands in the recreated _U3 file. _U2 keeps 30, and
        // Gi=2 shows the main file was not rewritten.
        return *DefaultFiles::delayForSlider(3);
    });
    QCOMPARE(asked, 6); // only the missing group file
    QCOMPARE(ReadINIFile(QStringLiteral("Gi")), QStringLiteral("2"));
    QCOMPARE(ReadINIFile(QStringLiteral("D17"), QStringLiteral("_U3")), QStringLiteral("10"));
    QCOMPARE(ReadINIFile(QStringLiteral("D17"), QStringLiteral("_U2")), QStringLiteral("30"));

    QCOMPARE(DefaultFiles::delayForSlider(1), std::optional<QString>(QStringLiteral("30")));
    QCOMPARE(DefaultFiles::delayForSlider(4), std::optional<QString>(QStringLiteral("5")));
    // Slider 0 has no delay and gives an empty optional.
    QCOMPARE(DefaultFiles::delayForSlider(0), std::optional<QString>());
}

void TestFileApi::fileExistsWithWildcards()
{
    ProgramFolderFixture folder;
    // Wildcards * and ? are matched without case. A folder that does not exist gives false rather
    // than an error.
    QVERIFY(!FileExists(folder.file(QStringLiteral("VMRA*.ini"))));
    folder.write(QStringLiteral("VMRA_U4.ini"), "x");
    QVERIFY(FileExists(folder.file(QStringLiteral("VMRA*.ini"))));
    QVERIFY(FileExists(folder.file(QStringLiteral("vmra_u?.INI"))));
    QVERIFY(FileExists(folder.file(QStringLiteral("VMRA_U4.ini"))));
    QVERIFY(!FileExists(folder.file(QStringLiteral("VMRA_U5.ini"))));
    QVERIFY(!FileExists(folder.file(QStringLiteral("missing/VMRA*.ini"))));
}

void TestFileApi::copyOverwritesAndTrims()
{
    ProgramFolderFixture folder;
    folder.write(QStringLiteral("a.txt"), "new");
    folder.write(QStringLiteral("b.txt"), "old old old");
    // Blanks around both paths are trimmed. The 3-byte copy replaces the 11-byte destination
    // completely, with no old bytes left.
    QCOMPARE(CopyAFile(QStringLiteral("  ") + folder.file(QStringLiteral("a.txt")),
                       folder.file(QStringLiteral("b.txt")) + QStringLiteral("  ")),
             1L);
    QCOMPARE(folder.read(QStringLiteral("b.txt")), QByteArray("new"));

    // A missing source returns 0 and logs error 53 together with the function name.
    QCOMPARE(
        CopyAFile(folder.file(QStringLiteral("none.txt")), folder.file(QStringLiteral("c.txt"))),
        0L);
    QVERIFY(folder.log().contains(QStringLiteral("Error Number 53 'File not found'")));
    QVERIFY(folder.log().contains(QStringLiteral("Sub / Function: CopyAFile")));
}

void TestFileApi::readUrlFile()
{
    ProgramFolderFixture folder;
    folder.write(
        QStringLiteral("site.url"),
        "[DEFAULT]\r\nBASEURL=http://x/\r\n[InternetShortcut]\r\nURL=http://a.example/p\r\n");
    folder.write(QStringLiteral("broken.url"), "[InternetShortcut]\r\nIconIndex=0\r\n");
    // URL is read from the [InternetShortcut] section. A missing key or a missing file gives
    // "(Error)".
    QCOMPARE(ReadURLFile(QStringLiteral("URL"), folder.file(QStringLiteral("site.url"))),
             QStringLiteral("http://a.example/p"));
    QCOMPARE(ReadURLFile(QStringLiteral("URL"), folder.file(QStringLiteral("broken.url"))),
             QStringLiteral("(Error)"));
    QCOMPARE(ReadURLFile(QStringLiteral("URL"), folder.file(QStringLiteral("none.url"))),
             QStringLiteral("(Error)"));
}

void TestFileApi::failedWriteIsLoggedAndReturnsZero()
{
    // Root ignores the permission bits, so the write would succeed and the test would prove
    // nothing.
    if (::geteuid() == 0)
        QSKIP("permissions do not stop root");
    ProgramFolderFixture folder;
    const QString sub = folder.file(QStringLiteral("ro"));
    QDir().mkpath(sub);
    // Read and execute only: files in the folder can be listed but not created. ProgramFolder::set
    // then points every write there.
    QFile::setPermissions(sub, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    ProgramFolder::set(sub);
    QCOMPARE(WriteINIFile(QStringLiteral("Gi"), QStringLiteral("1")), 0L);
    QVERIFY(folder.log().contains(QStringLiteral("Sub / Function: WriteINIFile")));
    // Write permission comes back so the fixture can remove the folder.
    QFile::setPermissions(sub,
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

void TestFileApi::killedWriterNeverLeavesAHalfFile()
{
    ProgramFolderFixture folder;
    const QString suffix = QStringLiteral("_U1");
    // Both values are 200 characters, under the 254 that the read check takes, so each must read
    // back whole.
    const QString long1(200, QLatin1Char('a'));
    const QString long2(200, QLatin1Char('b'));
    // Every slot gets a value before any writer is killed.
    for (int i = 0; i < 30; ++i)
        WriteINIFile(SettingsKeys::slotKey(QLatin1Char('U'), i), long1, suffix);

    for (int round = 0; round < 25; ++round) {
        // Each round forks a child that alternates all 30 slots between the two values forever.
        // The parent kills it after a random 5 to 59 ms.
        const pid_t child = ::fork();
        QVERIFY(child >= 0);
        // The child never returns from this loop; only SIGKILL ends it.
        if (child == 0) {
            for (int n = 0;; ++n) {
                for (int i = 0; i < 30; ++i)
                    WriteINIFile(SettingsKeys::slotKey(QLatin1Char('U'), i), n % 2 ? long1 : long2,
                                 suffix);
            }
        }
        ::usleep(1000 * QRandomGenerator::global()->bounded(5, 60));
        ::kill(child, SIGKILL);
        // waitpid makes sure the child is dead and reaped before the file is read.
        int status = 0;
        ::waitpid(child, &status, 0);

        // Every key is there with one of its two whole values.
        for (int i = 0; i < 30; ++i) {
            // Each slot must hold one of its two whole values, whichever write was last to
            // complete.
            const QString v = ReadINIFile(SettingsKeys::slotKey(QLatin1Char('U'), i), suffix);
            QVERIFY2(v == long1.left(254) || v == long2.left(254),
                     qPrintable(QStringLiteral("round %1 slot %2: %3").arg(round).arg(i).arg(v)));
        }
    }
}

QTEST_GUILESS_MAIN(TestFileApi)
#include "tst_fileapi.moc"
