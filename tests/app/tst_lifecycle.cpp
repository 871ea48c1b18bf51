// Start-up and shut-down of the real program, run as a child process in a program folder of
// the test's own: the exit paths, the single copy, a killed run, the position and the
// identifier written at exit, and what a first start leaves behind.
#include "archive/mod357File.h"
#include "settings/DefaultFiles.h"
#include "settings/FileApi.h"
#include "settings/ProgramFolder.h"
#include "settings/SettingsKeys.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>

using modFileAPI::ReadINIFile;

namespace {

// Driver is started with the script words as its arguments; Program is the program itself, started
// with or without arguments.
const QString Driver = QStringLiteral(VELMORA_DRIVER);
const QString Program = QStringLiteral(VELMORA_PROGRAM);

// One run of the driver (or the program) in folder.
class Run
{
public:
    Run(const QString &folder, const QStringList &script, const QString &exe = Driver)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // Each run's program folder comes from this variable, so every test works in its own
        // temporary folder.
        env.insert(QStringLiteral("VELMORA_PROGRAM_FOLDER"), folder);
        m_process.setProcessEnvironment(env);
        // The channels are kept apart so only standard output feeds the line reading and
        // printed().
        m_process.setProcessChannelMode(QProcess::SeparateChannels);
        m_process.start(exe, script);
    }
    // A run left going by a failed check is killed here, so no process outlives its test.
    ~Run()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished();
        }
    }

    // Reads trimmed lines until one equals wanted, keeping every line for printed(). It returns
    // false when the process ends first or two minutes pass.
    bool waitForLine(const QByteArray &wanted)
    {
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < 120000) {
            while (m_process.canReadLine()) {
                const QByteArray line = m_process.readLine().trimmed();
                m_lines.append(QString::fromUtf8(line));
                if (line == wanted)
                    return true;
            }
            // The state is checked only after the buffered lines are drained, so a last line
            // written just before exit still counts.
            if (m_process.state() == QProcess::NotRunning)
                return false;
            // Waits at most half a second, then loops to check the clock and the state again.
            m_process.waitForReadyRead(500);
        }
        return false;
    }

    // Waits for the end; true when the process ended by itself with code 0.
    bool finishedCleanly()
    {
        if (!m_process.waitForFinished(120000))
            return false;
        // Output that waitForLine did not consume is added, so printed() sees all of it.
        m_lines += QString::fromUtf8(m_process.readAllStandardOutput())
                       .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        // The signal rows rely on this: the program must end on its own with code 0 even after
        // SIGTERM, SIGINT or SIGHUP.
        return m_process.exitStatus() == QProcess::NormalExit && m_process.exitCode() == 0;
    }

    // The value a "print" command printed under name ("slot 5", "left", ...).
    QString printed(const QString &name) const
    {
        for (const QString &line : m_lines) {
            // The space after the name keeps "slot 2" from matching a "slot 29" line. The first
            // matching line wins, so with two "print" commands the value comes from the first.
            if (line.startsWith(name + QLatin1Char(' ')))
                return line.mid(name.size() + 1);
            // A name printed alone means an empty value, as for an empty slot.
            if (line == name)
                return QString();
        }
        // No real value equals this, so a missing line never matches an expected empty string.
        return QStringLiteral("<not printed>");
    }

    QProcess &process() { return m_process; }

private:
    QProcess m_process;
    QStringList m_lines;
};

// The settings as the archive in folder holds them: unpacked for reading, and gone again.
class Unpacked
{
public:
    // The settings code is pointed at folder before the archive is opened, so ReadINIFile reads
    // that folder's settings.
    explicit Unpacked(const QString &folder) : m_folder(folder)
    {
        ProgramFolder::set(folder);
        mod357File::Open357File(folder);
    }
    // Removes every .ini in the folder, so it holds only the archive again.
    ~Unpacked()
    {
        for (const QString &name : QDir(m_folder).entryList({QStringLiteral("*.ini")}))
            QFile::remove(QDir(m_folder).filePath(name));
    }
    QString value(const QString &key, const QString &suffix = {}) const
    {
        // suffix picks a group's settings: "_U1" for group 0 and "_U3" for group 2 in these tests.
        return ReadINIFile(key, suffix);
    }

private:
    QString m_folder;
};

// Changes settings inside the archive of folder.
void editArchive(const QString &folder, const QList<QPair<QString, QString>> &values)
{
    ProgramFolder::set(folder);
    mod357File::Open357File(folder);
    for (const auto &[key, value] : values)
        modFileAPI::WriteINIFile(key, value);
    // Closing packs the edits back into the archive before the next run reads it.
    mod357File::Close357File(folder);
}

QStringList folderEntries(const QString &folder)
{
    QStringList entries;
    const auto infos =
        QDir(folder).entryInfoList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    for (const QFileInfo &info : infos)
        entries << info.fileName() + QLatin1Char(' ') + QString::number(info.size()) +
                       QLatin1Char(' ') + info.lastModified().toString(Qt::ISODateWithMs);
    return entries;
}

QStringList names(const QString &folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

} // namespace

class TestLifecycle : public QObject
{
    Q_OBJECT

private slots:
    void firstStartLeavesTheDefaultSettingsPacked();
    void everyExitPathSavesAndPacks_data();
    void everyExitPathSavesAndPacks();
    void nothingResumesAfterShutDown_data();
    void nothingResumesAfterShutDown();
    void terminationDuringTheErrorLogPrompt();
    void secondCopyEndsSilently();
    void killedRunLosesNoEdits();
    void positionWrittenAtExit_data();
    void positionWrittenAtExit();
    void identifierWrittenOnlyWhenLongerThanThree_data();
    void identifierWrittenOnlyWhenLongerThanThree();
};

void TestLifecycle::firstStartLeavesTheDefaultSettingsPacked()
{
    // The folder starts empty, so this run is a first start.
    QTemporaryDir folder;
    Run run(folder.path(), {QStringLiteral("print"), QStringLiteral("exit-button")});
    QVERIFY(run.finishedCleanly());
    QCOMPARE(run.printed(QStringLiteral("group")), QStringLiteral("0"));
    QCOMPARE(run.printed(QStringLiteral("slot 0")), QString());
    QCOMPARE(run.printed(QStringLiteral("slot 29")), QString());
    QCOMPARE(run.printed(QStringLiteral("left")), QStringLiteral("20"));
    QCOMPARE(run.printed(QStringLiteral("top")), QStringLiteral("20"));
    // After exit only the archive remains; checked before Unpacked adds .ini files.
    QCOMPARE(names(folder.path()), QStringList{QStringLiteral("VMRA.357")});

    Unpacked settings(folder.path());
    const QStringList lines =
        DefaultFiles::settingsFileText().split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    // Every default line after the first must come back unchanged except C. C reads 1 after this
    // one run, and 2 after a second run, as the exit-path test checks.
    for (const QString &line : lines.mid(1)) {
        const QString key = line.section(QLatin1Char('='), 0, 0);
        const QString expected =
            key == QLatin1String("C") ? QStringLiteral("1") : line.section(QLatin1Char('='), 1);
        QCOMPARE(settings.value(key), expected);
    }
    QCOMPARE(settings.value(QStringLiteral("U")), QStringLiteral("0")); // no identifier
    // Every group gets the same slot defaults.
    for (int g = 0; g < SettingsKeys::GroupCount; ++g) {
        const QString suffix = SettingsKeys::groupSuffix(g);
        QCOMPARE(settings.value(QStringLiteral("U01"), suffix), QString());
        QCOMPARE(settings.value(QStringLiteral("E30"), suffix), QStringLiteral("True"));
        QCOMPARE(settings.value(QStringLiteral("D15"), suffix), QStringLiteral("30"));
        QCOMPARE(settings.value(QStringLiteral("W01"), suffix), QStringLiteral("3"));
        QCOMPARE(settings.value(QStringLiteral("C07"), suffix),
                 QStringLiteral("1:1:1:1:1:1:640:420:0:0"));
    }
}

void TestLifecycle::everyExitPathSavesAndPacks_data()
{
    QTest::addColumn<QString>("command"); // a driver command, or none
    QTest::addColumn<int>("signalNumber");
    QTest::newRow("EXIT button") << QStringLiteral("exit-button") << 0;
    QTest::newRow("Actions Exit") << QStringLiteral("exit-menu") << 0;
    QTest::newRow("tray Exit") << QStringLiteral("tray-exit") << 0;
    QTest::newRow("close box") << QStringLiteral("close") << 0;
    // Signal rows script "hold" and are ended by the signal instead of a command.
    QTest::newRow("SIGTERM") << QString() << int(SIGTERM);
    QTest::newRow("SIGINT") << QString() << int(SIGINT);
    QTest::newRow("SIGHUP") << QString() << int(SIGHUP);
}

void TestLifecycle::everyExitPathSavesAndPacks()
{
    QFETCH(QString, command);
    QFETCH(int, signalNumber);
    QTemporaryDir folder;
    {
        // A first run creates the archive, so the run under test starts from existing settings.
        Run first(folder.path(), {QStringLiteral("exit-button")});
        QVERIFY(first.finishedCleanly());
    }
    const QString address = QStringLiteral("http://kept.test/%1")
                                .arg(QString::fromLatin1(QTest::currentDataTag())
                                         .replace(QLatin1Char(' '), QLatin1Char('-')));
    QStringList script = {QStringLiteral("set"), QStringLiteral("29"),   address,
                          QStringLiteral("id"),  QStringLiteral("abcd"), QStringLiteral("ready")};
    script << (command.isEmpty() ? QStringLiteral("hold") : command);
    Run run(folder.path(), script);
    QVERIFY(run.waitForLine("READY"));
    // ::kill returns 0 once the signal has been sent.
    if (signalNumber != 0)
        QCOMPARE(::kill(pid_t(run.process().processId()), signalNumber), 0);
    QVERIFY(run.finishedCleanly());

    QCOMPARE(names(folder.path()), QStringList{QStringLiteral("VMRA.357")});
    Unpacked settings(folder.path());
    // Slot 29 of group 0 is key U30 under "_U1".
    QCOMPARE(settings.value(QStringLiteral("U30"), QStringLiteral("_U1")), address);
    // C is 2 because this is the second run in the folder.
    QCOMPARE(settings.value(QStringLiteral("C")), QStringLiteral("2"));
    QCOMPARE(settings.value(QStringLiteral("U")), QStringLiteral("abcd"));
}

void TestLifecycle::nothingResumesAfterShutDown_data()
{
    QTest::addColumn<QString>("command");
    QTest::newRow("SIGTERM") << QString();
    QTest::newRow("EXIT button") << QStringLiteral("exit-button");
}

// A batch launch waiting in a pause does not go on once the program has shut down.
void TestLifecycle::nothingResumesAfterShutDown()
{
    QFETCH(QString, command);
    QTemporaryDir folder;
    const QString marker = folder.filePath(QStringLiteral("resumed"));
    QStringList script = {QStringLiteral("set"),
                          QStringLiteral("2"),
                          QStringLiteral("http://c.test/"),
                          QStringLiteral("pause-then"),
                          marker,
                          QStringLiteral("ready")};
    script << (command.isEmpty() ? QStringLiteral("hold") : command);
    Run run(folder.path(), script);
    QVERIFY(run.waitForLine("READY"));
    // QProcess::terminate sends SIGTERM on Unix, so this row ends the run by signal.
    if (command.isEmpty())
        run.process().terminate();
    QVERIFY(run.finishedCleanly());
    // The process has ended: had the paused caller resumed, the marker would be there.
    QVERIFY(!QFile::exists(marker));
    QCOMPARE(names(folder.path()), QStringList{QStringLiteral("VMRA.357")});
    Unpacked settings(folder.path());
    // Slot 2 of group 0 is U03: the edit made before the pause is still saved.
    QCOMPARE(settings.value(QStringLiteral("U03"), QStringLiteral("_U1")),
             QStringLiteral("http://c.test/"));
}

// SIGTERM while start-up still asks about an old error log: the settings are packed and the
// prompt does not go on (the log stays where it was).
void TestLifecycle::terminationDuringTheErrorLogPrompt()
{
    QTemporaryDir folder;
    // An error log already present at start makes start-up ask about it.
    QFile log(QDir(folder.path()).filePath(QStringLiteral("VMRA_ERROR.log")));
    QVERIFY(log.open(QIODevice::WriteOnly));
    log.write("Error Number 53 'File not found'\r\n");
    log.close();
    Run run(folder.path(), {}, Program);
    // Waits up to a minute for the unpacked VMRA.ini, so the signal arrives after start-up has
    // opened the settings.
    QTRY_VERIFY_WITH_TIMEOUT(
        QFile::exists(QDir(folder.path()).filePath(QStringLiteral("VMRA.ini"))), 60000);
    run.process().terminate();
    QVERIFY(run.finishedCleanly());
    // The log is still beside the archive, and no .ini is left.
    QCOMPARE(names(folder.path()),
             (QStringList{QStringLiteral("VMRA.357"), QStringLiteral("VMRA_ERROR.log")}));
    Unpacked settings(folder.path());
    // C reads 1, as it does after a completed first start.
    QCOMPARE(settings.value(QStringLiteral("C")), QStringLiteral("1"));
}

void TestLifecycle::secondCopyEndsSilently()
{
    QTemporaryDir folder;
    Run first(folder.path(),
              {QStringLiteral("set"), QStringLiteral("0"), QStringLiteral("http://first.test/"),
               QStringLiteral("ready"), QStringLiteral("hold")});
    QVERIFY(first.waitForLine("READY"));
    // Taken while the first copy holds, so the comparison below shows that the second copy changed
    // nothing.
    const QStringList before = folderEntries(folder.path());

    // The same folder, started without the driver, makes this a second copy of the same program.
    Run second(folder.path(), {}, Program);
    QVERIFY(second.finishedCleanly());
    QCOMPARE(second.process().readAllStandardOutput(), QByteArray());
    QCOMPARE(folderEntries(folder.path()), before);
    // The first copy keeps running.
    QCOMPARE(first.process().state(), QProcess::Running);

    // A copy from another folder is another program and runs.
    QTemporaryDir other;
    Run third(other.path(), {QStringLiteral("ready"), QStringLiteral("exit-button")});
    QVERIFY(third.waitForLine("READY"));
    QVERIFY(third.finishedCleanly());

    // Ending the first copy packs its slot 0 edit, read back below as U01 under "_U1".
    first.process().terminate();
    QVERIFY(first.finishedCleanly());
    Unpacked settings(folder.path());
    QCOMPARE(settings.value(QStringLiteral("U01"), QStringLiteral("_U1")),
             QStringLiteral("http://first.test/"));
}

void TestLifecycle::killedRunLosesNoEdits()
{
    QTemporaryDir folder;
    {
        Run first(folder.path(), {QStringLiteral("exit-button")});
        QVERIFY(first.finishedCleanly());
    }
    {
        Run killed(folder.path(),
                   {QStringLiteral("set"), QStringLiteral("0"), QStringLiteral("http://one.test/"),
                    QStringLiteral("group"), QStringLiteral("2"), QStringLiteral("set"),
                    QStringLiteral("5"), QStringLiteral("http://three.test/"),
                    QStringLiteral("ready"), QStringLiteral("hold")});
        QVERIFY(killed.waitForLine("READY"));
        ::kill(pid_t(killed.process().processId()), SIGKILL);
        // SIGKILL gives the program no chance to pack its settings.
        killed.process().waitForFinished();
        // The end must register as a crash, not a normal exit.
        QCOMPARE(killed.process().exitStatus(), QProcess::CrashExit);
    }
    // Group 2's unpacked file is still in the folder for the next start to pick up.
    QVERIFY(names(folder.path()).contains(QStringLiteral("VMRA_U3.ini")));

    // The first "print" shows the state found at start; the later "group 0" and second print do
    // not affect printed().
    Run next(folder.path(), {QStringLiteral("print"), QStringLiteral("group"), QStringLiteral("0"),
                             QStringLiteral("print"), QStringLiteral("exit-button")});
    QVERIFY(next.finishedCleanly());
    // Group 2 was the group active when the run was killed.
    QCOMPARE(next.printed(QStringLiteral("group")), QStringLiteral("2"));
    QCOMPARE(next.printed(QStringLiteral("slot 5")), QStringLiteral("http://three.test/"));
    Unpacked settings(folder.path());
    QCOMPARE(settings.value(QStringLiteral("U01"), QStringLiteral("_U1")),
             QStringLiteral("http://one.test/"));
    // Slot 5 of group 2 is U06 under "_U3".
    QCOMPARE(settings.value(QStringLiteral("U06"), QStringLiteral("_U3")),
             QStringLiteral("http://three.test/"));
}

void TestLifecycle::positionWrittenAtExit_data()
{
    QTest::addColumn<QString>("left"); // stored before the run, twips
    QTest::addColumn<QString>("top");
    QTest::addColumn<QStringList>("script");
    QTest::addColumn<QString>("expectedLeft");
    QTest::addColumn<QString>("expectedTop");
    const QString exit = QStringLiteral("exit-button");
    QTest::newRow("default, not moved") << "20"
                                        << "20" << QStringList{exit} << "20"
                                        << "20";
    // 1237 is not a multiple of 15, the ratio the "moved" row shows, so this row checks that an
    // unmoved window writes back the stored value unrounded.
    QTest::newRow("between pixels, not moved") << "1237"
                                               << "52" << QStringList{exit} << "1237"
                                               << "52";
    // Moved and then minimized before exit, the stored position stays as it was before the run.
    QTest::newRow("minimized") << "300"
                               << "450"
                               << QStringList{QStringLiteral("move"), QStringLiteral("90"),
                                              QStringLiteral("70"), QStringLiteral("minimize"),
                                              exit}
                               << "300"
                               << "450";
    // Moved to 90, 70: fifteen times each gives 1350 and 1050.
    QTest::newRow("moved") << "20"
                           << "20"
                           << QStringList{QStringLiteral("move"), QStringLiteral("90"),
                                          QStringLiteral("70"), exit}
                           << "1350"
                           << "1050";
}

void TestLifecycle::positionWrittenAtExit()
{
    QFETCH(QString, left);
    QFETCH(QString, top);
    QFETCH(QStringList, script);
    QFETCH(QString, expectedLeft);
    QFETCH(QString, expectedTop);
    QTemporaryDir folder;
    {
        Run first(folder.path(), {QStringLiteral("exit-button")});
        QVERIFY(first.finishedCleanly());
    }
    // Replaces the default position before the runs.
    editArchive(folder.path(), {{QStringLiteral("ML"), left}, {QStringLiteral("MT"), top}});
    // The second start begins from what the first one wrote, so equal values both times show the
    // position does not drift.
    for (int start = 0; start < 2; ++start) { // no creep from start to start
        Run run(folder.path(), script);
        QVERIFY(run.finishedCleanly());
        Unpacked settings(folder.path());
        QCOMPARE(settings.value(QStringLiteral("ML")), expectedLeft);
        QCOMPARE(settings.value(QStringLiteral("MT")), expectedTop);
    }
}

void TestLifecycle::identifierWrittenOnlyWhenLongerThanThree_data()
{
    QTest::addColumn<QString>("identifier");
    QTest::addColumn<QString>("stored");
    // With no identifier, or one of only three characters, U keeps "0".
    QTest::newRow("none") << QString() << QStringLiteral("0");
    QTest::newRow("three characters") << QStringLiteral("abc") << QStringLiteral("0");
    QTest::newRow("four characters") << QStringLiteral("abcd") << QStringLiteral("abcd");
}

void TestLifecycle::identifierWrittenOnlyWhenLongerThanThree()
{
    QFETCH(QString, identifier);
    QFETCH(QString, stored);
    QTemporaryDir folder;
    // An empty identifier is still passed as an argument after "id".
    Run run(folder.path(), {QStringLiteral("id"), identifier, QStringLiteral("exit-button")});
    QVERIFY(run.finishedCleanly());
    Unpacked settings(folder.path());
    QCOMPARE(settings.value(QStringLiteral("U")), stored);
}

QTEST_GUILESS_MAIN(TestLifecycle)
#include "tst_lifecycle.moc"
