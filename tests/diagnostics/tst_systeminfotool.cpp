/*
 * Tests that SystemInfoTool picks a known system-information program from PATH and starts it. Each
 * test points PATH at a temporary folder of shell stubs. When a stub runs, it writes its own path
 * and its arguments, each followed by '|', into a marker file, so a launch is checked by reading
 * that file. initTestCase saves the real PATH once, and cleanup puts it back after every test.
 */
#include "platform/SystemInfoTool.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// An executable stub on a private PATH that records its arguments in marker.
void writeStub(const QString &folder, const QString &name, const QString &marker)
{
    QFile f(folder + u'/' + name);
    QVERIFY(f.open(QIODevice::WriteOnly));
    // The marker is overwritten on each run, so it holds only the last launch. A run with no
    // arguments leaves just the stub's full path and one '|'.
    f.write("#!/bin/sh\nprintf '%s|' \"$0\" \"$@\" > '" + marker.toUtf8() + "'\n");
    f.close();
    QVERIFY(
        f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
}

QString contents(const QString &path)
{
    QFile f(path);
    // A missing or unreadable marker gives an empty string, so the QTRY comparisons keep polling
    // until a started stub has written it.
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

} // namespace

class TestSystemInfoTool : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { m_path = qgetenv("PATH"); }
    void cleanup() { qputenv("PATH", m_path); }

    void nothingOnPath()
    {
        QTemporaryDir empty;
        // With an empty folder as the whole of PATH, no known tool can be found, and both find()
        // and start() must report failure.
        qputenv("PATH", empty.path().toUtf8());
        QVERIFY(!SystemInfoTool::find());
        QVERIFY(!SystemInfoTool::start());
    }

    void firstKnownToolWins()
    {
        QTemporaryDir bin;
        const QString marker = bin.filePath(u"started"_s);
        // Both are known tools; the list's order decides, not the folder's.
        writeStub(bin.path(), u"lshw-gtk"_s, marker);
        writeStub(bin.path(), u"hardinfo"_s, marker);
        // This stub is executable and on PATH, but its name is not on the list, so it must never
        // be chosen.
        writeStub(bin.path(), u"not-a-known-tool"_s, marker);
        qputenv("PATH", bin.path().toUtf8());

        const auto tool = SystemInfoTool::find();
        QVERIFY(tool);
        QCOMPARE(tool->program, bin.filePath(u"hardinfo"_s));

        QVERIFY(SystemInfoTool::start());
        // start() launches a separate process, so the marker is polled for up to 30 s.
        QTRY_COMPARE_WITH_TIMEOUT(contents(marker), bin.filePath(u"hardinfo"_s) + u'|', 30000);
    }

    void toolWithArguments()
    {
        QTemporaryDir bin;
        const QString marker = bin.filePath(u"started"_s);
        writeStub(bin.path(), u"gnome-control-center"_s, marker);
        qputenv("PATH", bin.path().toUtf8());
        QVERIFY(SystemInfoTool::start());
        // gnome-control-center is expected to get the single argument info-overview, which the
        // stub records after its own path.
        QTRY_COMPARE_WITH_TIMEOUT(contents(marker),
                                  bin.filePath(u"gnome-control-center"_s) + u"|info-overview|"_s,
                                  30000);
    }

private:
    QByteArray m_path;
};

QTEST_GUILESS_MAIN(TestSystemInfoTool)
#include "tst_systeminfotool.moc"
