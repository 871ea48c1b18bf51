/*
 * Tests modRegistry, which maps registry-style keys onto desktop files and folders. The browser
 * command key reads the desktop's http handler. A value under the Run key becomes an autostart
 * .desktop entry that can be read back and deleted. Shell folder names map to folders under the
 * home directory. The test writes its fake browser entry under whatever XDG_DATA_HOME and
 * XDG_CONFIG_HOME name.
 */
#include "platform/modRegistry.h"
#include "platform/SystemLocations.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTest>

using modRegistry::Root;

class TestSystemLocations final : public QObject
{
    Q_OBJECT

private slots:
    void defaultBrowserCommandLineDropsFieldCodes();
    void autostartEntryRoundTrip_data();
    void autostartEntryRoundTrip();
    void unknownRegistryValuesReadEmpty();
    void shellFolders();
};

namespace {
// Creates any missing parent folders and truncates an existing file. A failed open records a test
// failure, and QVERIFY returns from this helper only.
void writeFile(const QString &path, const QByteArray &bytes, bool executable = false)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
    f.close();
    // The owner execute bit lets the stub count as a runnable program.
    if (executable)
        f.setPermissions(f.permissions() | QFileDevice::ExeOwner);
}
} // namespace

void TestSystemLocations::defaultBrowserCommandLineDropsFieldCodes()
{
    const QString data = qEnvironmentVariable("XDG_DATA_HOME");
    const QString config = qEnvironmentVariable("XDG_CONFIG_HOME");
    // GIO ignores an entry whose program does not exist: the stub comes first.
    const QString stub = data + QStringLiteral("/stub-browser");
    // A minimal script that exits at once, so the entry's program exists.
    writeFile(stub, "#!/bin/sh\nexit 0\n", true);
    // The Exec line ends in the %u field code, which the expected command line below no longer
    // has.
    writeFile(data + QStringLiteral("/applications/stubbrowser.desktop"),
              "[Desktop Entry]\nType=Application\nName=Stub\nExec=" + stub.toUtf8() +
                  " --new-window %u\nMimeType=x-scheme-handler/http;\n");
    // mimeapps.list makes this entry the default handler for http.
    writeFile(config + QStringLiteral("/mimeapps.list"),
              "[Default Applications]\nx-scheme-handler/http=stubbrowser.desktop\n");

    QCOMPARE(SystemLocations::defaultBrowserCommandLine(), stub + QStringLiteral(" --new-window"));
    // Reading the browser command key through modRegistry gives the same command line, also
    // without %u.
    QCOMPARE(modRegistry::ReadRegistryString(Root::ClassesRoot, modRegistry::kBrowserCommandKey,
                                             QString()),
             std::optional<QString>(stub + QStringLiteral(" --new-window")));
}

void TestSystemLocations::autostartEntryRoundTrip_data()
{
    QTest::addColumn<QString>("program");
    QTest::newRow("plain") << "/opt/velmora/velmora";
    // Blanks, single and double quotes must survive being written into the entry and read back.
    QTest::newRow("blanks and quotes") << "/home/a b/it's \"here\"/velmora";
    // Dollar, backslash and percent must come back literally, with no expansion.
    QTest::newRow("dollar backslash percent") << "/tmp/$HOME\\x/100%/velmora";
}

void TestSystemLocations::autostartEntryRoundTrip()
{
    QFETCH(QString, program);
    // Writing value VMRA under the LocalMachine Run key creates autostart/VMRA.desktop.
    modRegistry::WriteRegistryString(Root::LocalMachine, modRegistry::kRunKey,
                                     QStringLiteral("VMRA"), program);
    QVERIFY(QFile::exists(SystemLocations::autostartEntryPath()));
    QVERIFY(
        SystemLocations::autostartEntryPath().endsWith(QStringLiteral("/autostart/VMRA.desktop")));
    QCOMPARE(modRegistry::ReadRegistryString(Root::LocalMachine, modRegistry::kRunKey,
                                             QStringLiteral("VMRA")),
             std::optional<QString>(program));

    // Deleting the value removes the file, and a later read gives an empty optional.
    modRegistry::DeleteRegistryValue(Root::LocalMachine, modRegistry::kRunKey,
                                     QStringLiteral("VMRA"));
    QVERIFY(!QFile::exists(SystemLocations::autostartEntryPath()));
    QCOMPARE(modRegistry::ReadRegistryString(Root::LocalMachine, modRegistry::kRunKey,
                                             QStringLiteral("VMRA")),
             std::optional<QString>());
    // Deleting an absent value is no failure.
    modRegistry::DeleteRegistryValue(Root::LocalMachine, modRegistry::kRunKey,
                                     QStringLiteral("VMRA"));
}

void TestSystemLocations::unknownRegistryValuesReadEmpty()
{
    // A name not known under a known key, and a key not known at all, both read as an empty
    // optional.
    QCOMPARE(modRegistry::ReadRegistryString(Root::CurrentUser, modRegistry::kShellFoldersKey,
                                             QStringLiteral("Fonts")),
             std::optional<QString>());
    QCOMPARE(modRegistry::ReadRegistryString(Root::CurrentUser, QStringLiteral("Software\\None"),
                                             QStringLiteral("Desktop")),
             std::optional<QString>());
}

void TestSystemLocations::shellFolders()
{
    // Favorites maps to a folder under the home directory, which exists once it has been read.
    const auto favorites = modRegistry::ReadRegistryString(
        Root::CurrentUser, modRegistry::kShellFoldersKey, QStringLiteral("Favorites"));
    QVERIFY(favorites);
    QCOMPARE(*favorites, QDir::homePath() + QStringLiteral("/.local/share/Velmora/Favorites"));
    QVERIFY(QFileInfo(*favorites).isDir());
    // The lower-case "desktop" still matches, so names are compared without case. It maps to Qt's
    // writable desktop location.
    QCOMPARE(
        modRegistry::ReadRegistryString(Root::CurrentUser, modRegistry::kShellFoldersKey,
                                        QStringLiteral("desktop")),
        std::optional<QString>(QStandardPaths::writableLocation(QStandardPaths::DesktopLocation)));
}

QTEST_GUILESS_MAIN(TestSystemLocations)
#include "tst_systemlocations.moc"
