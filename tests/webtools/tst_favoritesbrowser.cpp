#include "diagnostics/RuntimeError.h"
#include "webtools/FavoritesBrowser.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

class TestFavoritesBrowser final : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void walksDownAndUp();
    void entriesNeverLeaveTheRoot_data();
    void entriesNeverLeaveTheRoot();
    void listsShortcutsOnly();

private:
    void write(const QString &relative, const QByteArray &bytes);
    std::unique_ptr<QTemporaryDir> m_root;
};

void TestFavoritesBrowser::init()
{
    m_root = std::make_unique<QTemporaryDir>();
    QDir root(m_root->path());
    for (const char *folder : {"Links/Tools", "Links/apps", "news", ".hidden", "Zeta"})
        QVERIFY(root.mkpath(QString::fromLatin1(folder)));
}

void TestFavoritesBrowser::write(const QString &relative, const QByteArray &bytes)
{
    QFile file(QDir(m_root->path()).filePath(relative));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

void TestFavoritesBrowser::walksDownAndUp()
{
    // The root may be given with a trailing separator.
    FavoritesBrowser browser(m_root->path() + QLatin1Char('/'));
    const QString up = FavoritesBrowser::upOneLevel();
    QCOMPARE(up, QStringLiteral(".. [Up One Level]"));
    QVERIFY(browser.atRoot());
    QCOMPARE(browser.folderEntries(), (QStringList{u"Links"_qs, u"news"_qs, u"Zeta"_qs}));

    browser.open(QStringLiteral("Links"));
    QCOMPARE(browser.folderEntries(), (QStringList{up, u"Links/apps"_qs, u"Links/Tools"_qs}));

    browser.open(QStringLiteral("Links/Tools"));
    QCOMPARE(browser.currentFolder(), QDir(m_root->path()).filePath(QStringLiteral("Links/Tools")));
    QCOMPARE(browser.folderEntries(), QStringList{up});

    browser.open(up);
    browser.open(up);
    QVERIFY(browser.atRoot());
    browser.open(up); // at the root the entry changes nothing
    QVERIFY(browser.atRoot());
}

void TestFavoritesBrowser::entriesNeverLeaveTheRoot_data()
{
    QTest::addColumn<QString>("entry");
    QTest::newRow("parent") << "..";
    QTest::newRow("climbing out") << "Links/../../";
    QTest::newRow("absolute") << "/etc";
    QTest::newRow("missing") << "nothing";
    QTest::newRow("empty") << "";
    QTest::newRow("a file") << "a.url";
}

void TestFavoritesBrowser::entriesNeverLeaveTheRoot()
{
    QFETCH(QString, entry);
    write(QStringLiteral("a.url"), "[InternetShortcut]\r\nURL=http://a/\r\n");
    FavoritesBrowser browser(m_root->path());
    browser.open(QStringLiteral("news"));
    try {
        browser.open(entry);
        QFAIL("the entry was followed");
    } catch (const RuntimeError &e) {
        QCOMPARE(e.number(), 76L);
    }
    QCOMPARE(browser.currentFolder(), QDir(m_root->path()).filePath(QStringLiteral("news")));
}

void TestFavoritesBrowser::listsShortcutsOnly()
{
    write(QStringLiteral("b.url"), "[InternetShortcut]\r\nURL=http://b.example/\r\n");
    write(QStringLiteral("A.URL"), "[InternetShortcut]\r\nIconIndex=1\r\n");
    write(QStringLiteral("c.desktop"), "[Desktop Entry]\nType=Link\nURL=http://c.example/\n");
    write(QStringLiteral("app.desktop"), "[Desktop Entry]\nType=Application\nExec=true\n");
    write(QStringLiteral("notes.txt"), "http://n/\n");
    write(QStringLiteral("news/d.url"), "[InternetShortcut]\r\nURL=http://d.example/\r\n");

    FavoritesBrowser browser(m_root->path());
    QCOMPARE(browser.fileEntries(), (QStringList{u"A.URL"_qs, u"b.url"_qs, u"c.desktop"_qs}));
    QCOMPARE(browser.addressOf(QStringLiteral("b.url")), QStringLiteral("http://b.example/"));
    QCOMPARE(browser.addressOf(QStringLiteral("A.URL")), QStringLiteral("(Error)"));
    QCOMPARE(browser.addressOf(QStringLiteral("c.desktop")), QStringLiteral("http://c.example/"));

    browser.open(QStringLiteral("news"));
    QCOMPARE(browser.fileEntries(), QStringList{u"d.url"_qs});
    QCOMPARE(browser.addressOf(QStringLiteral("d.url")), QStringLiteral("http://d.example/"));
}

QTEST_GUILESS_MAIN(TestFavoritesBrowser)
#include "tst_favoritesbrowser.moc"
