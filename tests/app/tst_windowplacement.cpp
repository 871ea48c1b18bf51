// The main window under a real X server with a window manager that frames it: its frame's
// top-left corner stands where the settings say, the position does not creep from start to
// start, and a screenshot of the window is kept for a look (screenshots/ in the test folder).
#include "archive/mod357File.h"
#include "settings/FileApi.h"
#include "settings/ProgramFolder.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

namespace {

const QString Driver = QStringLiteral(VELMORA_DRIVER);

// Runs the driver in folder; returns its printed lines, or nothing when it failed.
std::optional<QStringList> drive(const QString &folder, const QStringList &script)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("VELMORA_PROGRAM_FOLDER"), folder);
    p.setProcessEnvironment(env);
    p.start(Driver, script);
    if (!p.waitForFinished(120000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        qWarning("driver failed (%d): %s", p.exitCode(), p.readAllStandardError().constData());
        return std::nullopt;
    }
    return QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n'));
}

QString line(const QStringList &lines, const QString &name)
{
    for (const QString &l : lines)
        if (l.startsWith(name + QLatin1Char(' ')))
            return l.mid(name.size() + 1);
    return {};
}

QString stored(const QString &folder, const QString &key)
{
    ProgramFolder::set(folder);
    mod357File::Open357File(folder);
    const QString value = modFileAPI::ReadINIFile(key);
    for (const QString &name : QDir(folder).entryList({QStringLiteral("*.ini")}))
        QFile::remove(QDir(folder).filePath(name));
    return value;
}

void editArchive(const QString &folder, const QString &left, const QString &top)
{
    ProgramFolder::set(folder);
    mod357File::Open357File(folder);
    modFileAPI::WriteINIFile(QStringLiteral("ML"), left);
    modFileAPI::WriteINIFile(QStringLiteral("MT"), top);
    mod357File::Close357File(folder);
}

} // namespace

class TestWindowPlacement : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void frameStandsWhereTheSettingsSay();
    void screenshot();

private:
    QProcess m_windowManager;
    QTemporaryDir m_ready;
};

void TestWindowPlacement::initTestCase()
{
    const QString openbox = QStandardPaths::findExecutable(QStringLiteral("openbox"));
    if (openbox.isEmpty())
        QSKIP("openbox is not installed");
    const QString flag = m_ready.filePath(QStringLiteral("started"));
    m_windowManager.start(openbox, {QStringLiteral("--sm-disable"), QStringLiteral("--startup"),
                                    QStringLiteral("touch ") + flag});
    QVERIFY(m_windowManager.waitForStarted());
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(flag), 30000);
}

void TestWindowPlacement::cleanupTestCase()
{
    m_windowManager.terminate();
    m_windowManager.waitForFinished();
}

void TestWindowPlacement::frameStandsWhereTheSettingsSay()
{
    QTemporaryDir folder;
    const QStringList script = {QStringLiteral("settle"), QStringLiteral("print"),
                                QStringLiteral("exit-button")};
    // A first start: the frame at 20 by 20 twips (one pixel), framed by the manager.
    for (int start = 0; start < 2; ++start) {
        const auto out = drive(folder.path(), script);
        QVERIFY(out);
        QCOMPARE(line(*out, QStringLiteral("frame")).section(QLatin1Char(' '), 0, 1),
                 QStringLiteral("1 1"));
        QVERIFY(line(*out, QStringLiteral("client")) != line(*out, QStringLiteral("frame")));
        QCOMPARE(stored(folder.path(), QStringLiteral("ML")), QStringLiteral("20"));
        QCOMPARE(stored(folder.path(), QStringLiteral("MT")), QStringLiteral("20"));
    }
    // A place of the user's: the frame stands there, and it is kept.
    editArchive(folder.path(), QStringLiteral("1500"), QStringLiteral("900"));
    for (int start = 0; start < 2; ++start) {
        const auto out = drive(folder.path(), script);
        QVERIFY(out);
        QCOMPARE(line(*out, QStringLiteral("frame")).section(QLatin1Char(' '), 0, 1),
                 QStringLiteral("100 60"));
        QCOMPARE(stored(folder.path(), QStringLiteral("ML")), QStringLiteral("1500"));
        QCOMPARE(stored(folder.path(), QStringLiteral("MT")), QStringLiteral("900"));
    }
}

void TestWindowPlacement::screenshot()
{
    QTemporaryDir folder;
    QDir().mkpath(QStringLiteral("screenshots"));
    const QString main =
        QDir(QStringLiteral("screenshots")).absoluteFilePath(QStringLiteral("frmMain.png"));
    const QString options =
        QDir(QStringLiteral("screenshots")).absoluteFilePath(QStringLiteral("frmOptions.png"));
    const auto out =
        drive(folder.path(),
              {QStringLiteral("set"), QStringLiteral("0"),
               QStringLiteral("http://www.example.test/index.html"), QStringLiteral("settle"),
               QStringLiteral("screenshot"), main, QStringLiteral("options"),
               QStringLiteral("screenshot"), options, QStringLiteral("exit-button")});
    QVERIFY(out);
    const QImage image(main);
    QVERIFY(!image.isNull());
    // The window's client area is painted (the screen around it is black).
    QVERIFY(image.pixelColor(300, 150) != QColor(Qt::black));
    QCOMPARE(image.pixelColor(900, 500), QColor(Qt::black));
}

QTEST_GUILESS_MAIN(TestWindowPlacement)
#include "tst_windowplacement.moc"
