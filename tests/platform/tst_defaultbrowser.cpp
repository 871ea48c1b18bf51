#include "platform/DefaultBrowser.h"
#include "platform/StubBrowser.h"
#include "platform/SystemLocations.h"

#include <QDir>
#include <QFile>
#include <QTest>

using namespace Qt::StringLiterals;

// The default browser is found through the desktop's http handler (this test's private
// XDG folders hold the stub's entry) and started without a shell.
class TestDefaultBrowser final : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void startsTheDesktopsHandler_data();
    void startsTheDesktopsHandler();
};

void TestDefaultBrowser::initTestCase()
{
    StubBrowser::install(u"-NoHome"_s);
    QVERIFY(SystemLocations::defaultBrowserCommandLine().contains(StubBrowser::program()));
}

void TestDefaultBrowser::cleanupTestCase()
{
    StubBrowser::endAll();
}

void TestDefaultBrowser::startsTheDesktopsHandler_data()
{
    QTest::addColumn<QString>("address");
    QTest::newRow("ordinary") << u"http://127.0.0.1:9/index.html"_s;
    QTest::newRow("shell characters and blanks")
        << u"http://127.0.0.1:9/a b;touch pwned;$(id) \"q\" 'r' `id` %1 \\"_s;
}

void TestDefaultBrowser::startsTheDesktopsHandler()
{
    QFETCH(QString, address);
    const qsizetype before = StubBrowser::starts().size();
    const qint64 pid = DefaultBrowser::open(address);
    QVERIFY(pid > 0);
    QTRY_COMPARE_WITH_TIMEOUT(StubBrowser::starts().size(), before + 1, 20000);
    const StubBrowser::Start start = StubBrowser::starts().last();
    QCOMPARE(start.pid, pid);
    // " -nohome" is gone and the address is one argument, exactly as given.
    QCOMPARE(start.arguments, (QStringList{StubBrowser::program(), address}));
    QVERIFY(!QFile::exists(QDir::current().filePath(u"pwned"_s)));
}

QTEST_GUILESS_MAIN(TestDefaultBrowser)
#include "tst_defaultbrowser.moc"
