#include "settings/FileApi.h"
#include "support/TestSupport.h"
#include "webtools/InternetShortcut.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

class TestInternetShortcut final : public QObject
{
    Q_OBJECT

private slots:
    void writeThenRead_data();
    void writeThenRead();
    void replacesAnExistingShortcut();
    void desktopLinks_data();
    void desktopLinks();
    void unreadableShortcutGivesError();
};

void TestInternetShortcut::writeThenRead_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("readBack"); // the address as ReadURLFile returns it

    const QString plain = QStringLiteral("http://a.example/p?q=1&r=2#top");
    QTest::newRow("ordinary") << "Example Page" << plain << "Example Page.url" << plain;
    QTest::newRow("unicode title") << u"Café – Menü"_qs << plain << u"Café – Menü.url"_qs << plain;
    QTest::newRow("separators in title")
        << "News/Sport\\Today: a*b?" << plain << "News Sport Today a b.url" << plain;
    QTest::newRow("parent folder title")
        << "../../etc/passwd" << plain << "etc passwd.url" << plain;
    QTest::newRow("dots only") << ".."
                               << "http://host.example:8080/x"
                               << "host.example.url"
                               << "http://host.example:8080/x";
    QTest::newRow("hidden name") << ".profile" << plain << "profile.url" << plain;
    QTest::newRow("line breaks in title") << "Line\r\nURL=http://evil.example/\r\n"
                                          << plain << "Line URL=http evil.example.url" << plain;
    QTest::newRow("empty title, no host") << ""
                                          << "about:blank"
                                          << "Favorite.url"
                                          << "about:blank";
    QTest::newRow("line break in address")
        << "t"
        << "http://a.example/\r\n[InternetShortcut]\r\nURL=http://evil.example/"
        << "t.url"
        << "http://a.example/%0D%0A[InternetShortcut]%0D%0AURL=http://evil.example/";
    QTest::newRow("quotes around address") << "t"
                                           << "\"http://a.example/\""
                                           << "t.url"
                                           << "%22http://a.example/%22";
    QTest::newRow("single quotes around address") << "t"
                                                  << "'http://a.example/'"
                                                  << "t.url"
                                                  << "%27http://a.example/%27";
    QTest::newRow("blanks and tab") << "t"
                                    << " http://a.example/a b\t"
                                    << "t.url"
                                    << "%20http://a.example/a b%09";
}

void TestInternetShortcut::writeThenRead()
{
    QFETCH(QString, title);
    QFETCH(QString, address);
    QFETCH(QString, fileName);
    QFETCH(QString, readBack);

    ProgramFolderFixture program;
    QTemporaryDir folder;
    const QString path = InternetShortcut::write(folder.path(), title, address);
    QCOMPARE(path, QDir(folder.path()).filePath(fileName));
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{fileName});

    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = file.readAll().split('\n');
    QCOMPARE(lines.size(), 3); // two lines and the empty rest after the last CR LF
    QCOMPARE(lines[0], QByteArray("[InternetShortcut]\r"));
    QVERIFY(lines[1].startsWith("URL="));

    QCOMPARE(modFileAPI::ReadURLFile(QStringLiteral("URL"), path), readBack);
    QCOMPARE(InternetShortcut::readAddress(path), readBack);
    QVERIFY(program.log().isEmpty());
}

void TestInternetShortcut::replacesAnExistingShortcut()
{
    QTemporaryDir folder;
    InternetShortcut::write(folder.path(), QStringLiteral("Same"), QStringLiteral("http://a/"));
    const QString path =
        InternetShortcut::write(folder.path(), QStringLiteral("Same"), QStringLiteral("http://b/"));
    QCOMPARE(InternetShortcut::readAddress(path), QStringLiteral("http://b/"));
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);

    // A very long title still gives a name every file system takes.
    const QString longTitle(300, QChar(0x00E9));
    const QString longPath =
        InternetShortcut::write(folder.path(), longTitle, QStringLiteral("http://c/"));
    QVERIFY(QFileInfo(longPath).fileName().toUtf8().size() <= 255);
    QCOMPARE(InternetShortcut::readAddress(longPath), QStringLiteral("http://c/"));
}

void TestInternetShortcut::desktopLinks_data()
{
    QTest::addColumn<QByteArray>("contents");
    QTest::addColumn<bool>("listed");
    QTest::addColumn<QString>("address");

    QTest::newRow("link") << QByteArray(
                                 "[Desktop Entry]\nType=Link\nName=A\nURL=http://a.example/\n")
                          << true << "http://a.example/";
    QTest::newRow("escaped blank")
        << QByteArray("[Desktop Entry]\nType=Link\nURL=http://a/x\\sy\n") << true << "http://a/x y";
    QTest::newRow("link without URL")
        << QByteArray("[Desktop Entry]\nType=Link\nName=A\n") << true << "(Error)";
    QTest::newRow("application")
        << QByteArray("[Desktop Entry]\nType=Application\nExec=true\nURL=http://a/\n") << false
        << "http://a/";
    QTest::newRow("other section")
        << QByteArray("[Desktop Action x]\nType=Link\nURL=http://a/\n") << false << "(Error)";
}

void TestInternetShortcut::desktopLinks()
{
    QFETCH(QByteArray, contents);
    QFETCH(bool, listed);
    QFETCH(QString, address);

    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("link.desktop"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(contents);
    file.close();
    QCOMPARE(InternetShortcut::isShortcutFile(path), listed);
    QCOMPARE(InternetShortcut::readAddress(path), address);
}

void TestInternetShortcut::unreadableShortcutGivesError()
{
    ProgramFolderFixture program;
    QTemporaryDir folder;
    // A folder named like a shortcut exists but cannot be read as a file.
    const QString path = folder.filePath(QStringLiteral("odd.url"));
    QVERIFY(QDir().mkpath(path));
    QCOMPARE(InternetShortcut::readAddress(path), QStringLiteral("(Error)"));
    QVERIFY(program.log().contains(QStringLiteral("ReadURLFile")));
}

QTEST_GUILESS_MAIN(TestInternetShortcut)
#include "tst_internetshortcut.moc"
