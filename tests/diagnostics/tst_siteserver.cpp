/*
 * Checks the test site server by sending it real requests: status and redirect target for each
 * page, the download listing and file, reports that are stored or rejected, and a malformed
 * request line. Each test starts its own server.
 */
#include "SiteServerProcess.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSignalSpy>
#include <QTcpSocket>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

struct Answer
{
    int status = 0;
    QByteArray location;
    QByteArray body;
};

// Redirects are not followed, so a 302 and its Location header stay visible. If no answer arrives
// within 30 s, a zeroed Answer comes back, and its status 0 fails any comparison.
Answer get(const QString &address)
{
    QNetworkAccessManager manager;
    QNetworkRequest request{QUrl(address, QUrl::StrictMode)};
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::ManualRedirectPolicy);
    QNetworkReply *reply = manager.get(request);
    QSignalSpy finished(reply, &QNetworkReply::finished);
    // isFinished is checked first because the spy is created after get and would miss a finished
    // signal emitted before it existed.
    if (!reply->isFinished() && !finished.wait(30000))
        return {};
    Answer a;
    a.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    a.location = reply->rawHeader("Location");
    a.body = reply->readAll();
    reply->deleteLater();
    return a;
}

} // namespace

class TestSiteServer : public QObject
{
    Q_OBJECT

private slots:
    void pages_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("location");
        QTest::newRow("root") << u""_s << 200 << QByteArray();
        QTest::newRow("help") << u"Help/"_s << 200 << QByteArray();
        QTest::newRow("download") << u"Download/"_s << 200 << QByteArray();
        // "Help" without a slash is redirected to "/Help/"; the update request is redirected to
        // the Current page with the version given by --current-version, 413.
        QTest::newRow("help without slash") << u"Help"_s << 302 << QByteArray("/Help/");
        QTest::newRow("update request") << u"!/NewUpdate/?Auth1=123/456/78/9012/3&Auth2=20%5C21"_s
                                        << 302 << QByteArray("/!/NewUpdate/Current/?Version=413");
        QTest::newRow("answer page")
            << u"!/NewUpdate/Current/?Version=413"_s << 200 << QByteArray();
        QTest::newRow("unknown") << u"nothing/here"_s << 404 << QByteArray();
    }

    void pages()
    {
        QFETCH(QString, path);
        QFETCH(int, status);
        QFETCH(QByteArray, location);
        SiteServerProcess server;
        QVERIFY(server.start({u"--current-version"_s, u"413"_s}));
        const Answer a = get(server.root() + path);
        QCOMPARE(a.status, status);
        QCOMPARE(a.location, location);
        // Each request is recorded once as "GET /" plus the path exactly as sent, with escapes
        // such as "%5C" kept.
        QCOMPARE(server.requests(), QStringList{u"GET /"_s + path});
    }

    void downloadOffersTheFile()
    {
        QTemporaryDir dir;
        QFile file(dir.filePath(u"velmora-4.1.3.tar.gz"_s));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("archive bytes");
        file.close();
        SiteServerProcess server;
        QVERIFY(server.start({u"--download"_s, file.fileName()}));
        QVERIFY(get(server.root() + u"Download/"_s)
                    .body.contains("href=\"/Download/velmora-4.1.3.tar.gz\""));
        const Answer a = get(server.root() + u"Download/velmora-4.1.3.tar.gz"_s);
        QCOMPARE(a.status, 200);
        QCOMPARE(a.body, QByteArray("archive bytes"));
        // An encoded "..%2F" in the path yields 404 rather than a file.
        QCOMPARE(get(server.root() + u"Download/..%2Fetc"_s).status, 404);
    }

    void reportIsStoredThenAcknowledged()
    {
        SiteServerProcess server;
        QVERIFY(server.start());
        // The stored report decodes "%26" to "&" and "%C3%A9" to "é", keeps "+" as a plus sign,
        // and turns "$$" into CRLF.
        const Answer a =
            get(server.root() + u"!/NewUpdate/Error_Reporting/Report.asp?LOG=v412$$Error%20Number"
                                u"%2053%20a%26b+c%C3%A9$$Line:%20240#$$more"_s);
        QCOMPARE(a.status, 302);
        QCOMPARE(a.location, QByteArray("/"));
        // The fragment never reaches a server; everything before it is kept.
        QCOMPARE(server.reports(),
                 QStringList{u"v412\r\nError Number 53 a&b+c\u00e9\r\nLine: 240"_s});
    }

    void rejectedReportIsNoRedirect()
    {
        SiteServerProcess server;
        QVERIFY(server.start({u"--reject-reports"_s}));
        const Answer a =
            get(server.root() + u"!/NewUpdate/Error_Reporting/Report.asp?LOG=v412$$x"_s);
        // A rejected report gets 503 without a Location, and nothing is stored.
        QCOMPARE(a.status, 503);
        QVERIFY(a.location.isEmpty());
        QVERIFY(server.reports().isEmpty());
    }

    void brokenRequestLine()
    {
        SiteServerProcess server;
        QVERIFY(server.start());
        const QUrl root(server.root());
        QTcpSocket socket;
        socket.connectToHost(u"127.0.0.1"_s, quint16(root.port()));
        QVERIFY(socket.waitForConnected(30000));
        // A raw socket is used because a normal client cannot send a malformed request line.
        socket.write("NONSENSE\r\n\r\n");
        QByteArray reply;
        // Reads until the server closes the connection or 30 s pass without data; the readAll
        // after the loop picks up bytes that arrived along with the disconnect.
        while (socket.state() == QAbstractSocket::ConnectedState && socket.waitForReadyRead(30000))
            reply += socket.readAll();
        reply += socket.readAll();
        QVERIFY2(reply.startsWith("HTTP/1.1 400 "), reply.constData());

        // The server still answers the next client.
        QCOMPARE(get(server.root()).status, 200);
    }
};

QTEST_GUILESS_MAIN(TestSiteServer)
#include "tst_siteserver.moc"
