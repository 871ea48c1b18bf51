/*
 * Serves a small HTTP/1.1 site through a QTcpServer. Each accepted socket gets an entry in
 * m_pending, and readyRead appends incoming bytes to it until the blank line that ends the request
 * head arrives. The request line is then parsed and passed to respond, and the returned Response
 * is written out with its headers before the connection is closed. respond routes on the path,
 * which it mostly compares in lower case, to builders that return Response values. Error reports
 * arrive as query strings and are decoded into new files under the reports folder.
 */
#include "SiteServer.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTcpSocket>
#include <QTimer>

namespace {

// Error reports carry the whole log in the address, so request heads may be long; the
// browser itself stops at 2 MB.
constexpr qsizetype kMaxHead = 4 * 1024 * 1024;
// The timer is started once, when the connection is accepted, and does not restart on activity.
// After 30000 ms the socket is aborted, whatever it is doing. The timer is owned by the socket, so
// it goes away if the socket is deleted first.
constexpr int kIdleTimeoutMs = 30000;

// respond matches these with exact equality after lowercasing. The answer and report paths share
// the update prefix but are never taken for it.
const QByteArray kUpdatePath = "/!/NewUpdate/";
const QByteArray kAnswerPath = "/!/NewUpdate/Current/";
const QByteArray kReportPath = "/!/NewUpdate/Error_Reporting/Report.asp";

QString escapeHtml(const QString &text)
{
    return text.toHtmlEscaped();
}

// For example, statusLine(404, "Not Found") gives "HTTP/1.1 404 Not Found\r\n".
QByteArray statusLine(int status, const QByteArray &reason)
{
    return "HTTP/1.1 " + QByteArray::number(status) + ' ' + reason + "\r\n";
}

} // namespace

// Nothing is accepted until listen succeeds; the connection made here only routes later accepts.
SiteServer::SiteServer(Options options, QObject *parent)
    : QObject(parent), m_options(std::move(options))
{
    connect(&m_server, &QTcpServer::newConnection, this, &SiteServer::onNewConnection);
}

bool SiteServer::listen(const QHostAddress &address, quint16 port)
{
    return m_server.listen(address, port);
}

void SiteServer::onNewConnection()
{
    // One newConnection signal can stand for several queued sockets, so the loop drains them all.
    while (QTcpSocket *socket = m_server.nextPendingConnection()) {
        // The presence of this empty buffer marks the socket as still waiting for its request
        // head.
        m_pending.insert(socket, {});
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { onReadyRead(socket); });
        // deleteLater is used because the signal comes from the socket itself.
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
            m_pending.remove(socket);
            socket->deleteLater();
        });
        // A client that never finishes its request does not keep the socket forever.
        QTimer::singleShot(kIdleTimeoutMs, socket, [socket] { socket->abort(); });
    }
}

void SiteServer::onReadyRead(QTcpSocket *socket)
{
    // Once a request is answered its entry is erased, so any further bytes on that connection are
    // ignored.
    auto it = m_pending.find(socket);
    if (it == m_pending.end())
        return;
    it->append(socket->readAll());
    // Only the head is used; any body after the blank line is never read.
    const qsizetype end = it->indexOf("\r\n\r\n");
    if (end < 0) {
        // The size is checked only while the terminator is still missing. A complete head is
        // parsed whatever its length.
        if (it->size() > kMaxHead) {
            socket->write(statusLine(414, "URI Too Long") +
                          "Content-Length: 0\r\nConnection: close\r\n\r\n");
            socket->disconnectFromHost();
            m_pending.erase(it);
        }
        return;
    }

    const QByteArray head = it->left(end);
    m_pending.erase(it);
    // The request line runs up to the first CRLF, or is the whole head when it has only one line.
    const QByteArray requestLine =
        head.left(head.indexOf("\r\n") < 0 ? head.size() : head.indexOf("\r\n"));
    // The line is split on single spaces. "GET /help HTTP/1.1" gives three parts; a doubled space
    // gives more parts and ends in a 400.
    const QList<QByteArray> parts = requestLine.split(' ');
    Response response;
    QByteArray method;
    if (parts.size() != 3 || !parts[2].startsWith("HTTP/")) {
        response = page(QStringLiteral("Bad request"), QStringLiteral("<p>Bad request.</p>"), 400,
                        "Bad Request");
    } else {
        method = parts[0];
        // Logging happens before routing, so 404 and 405 requests are recorded too; malformed
        // lines are not.
        record(method + ' ' + parts[1]);
        response = respond(method, parts[1]);
    }

    QByteArray out = statusLine(response.status, response.reason);
    out += "Content-Type: " + response.contentType + "\r\n";
    out += "Content-Length: " + QByteArray::number(response.body.size()) + "\r\n";
    if (!response.location.isEmpty())
        out += "Location: " + response.location + "\r\n";
    out += "Cache-Control: no-store\r\nConnection: close\r\n\r\n";
    // HEAD still gets the Content-Length of the body it would have received. For a 400 the method
    // is empty, so the body is sent.
    if (method != "HEAD")
        out += response.body;
    socket->write(out);
    socket->disconnectFromHost();
}

SiteServer::Response SiteServer::respond(const QByteArray &method, const QByteArray &target)
{
    if (method != "GET" && method != "HEAD") {
        Response r =
            page(QStringLiteral("Not allowed"),
                 QStringLiteral("<p>Only GET and HEAD are served.</p>"), 405, "Method Not Allowed");
        return r;
    }
    // The split is at the first '?'. For example,
    // "/!/NewUpdate/Error_Reporting/Report.asp?LOG=a$$b" yields the query "LOG=a$$b".
    const qsizetype q = target.indexOf('?');
    const QByteArray path = q < 0 ? target : target.left(q);
    const QByteArray query = q < 0 ? QByteArray() : target.mid(q + 1);
    // Fixed routes compare in lower case, so "/HELP/" reaches the help page.
    const QByteArray lower = path.toLower();

    if (lower == "/")
        return page(QStringLiteral("Velmora"),
                    QStringLiteral("<p>Velmora opens your everyday web sites for you.</p>"
                                   "<p><a href=\"/Help/\">Help</a> &middot; "
                                   "<a href=\"/Download/\">Download</a></p>"));
    if (lower == "/help")
        return redirect("/Help/");
    if (lower == "/help/")
        return page(QStringLiteral("Velmora Help"),
                    QStringLiteral("<p>Put the addresses you open every day into the boxes of "
                                   "a group and press Start. Right-click a box for its "
                                   "options.</p>"));
    if (lower == "/download")
        return redirect("/Download/");
    if (lower == "/download/")
        return downloadPage();
    // Unlike the fixed routes, the file name is compared case-sensitively against the unlowered
    // path.
    if (!m_options.downloadFile.isEmpty() &&
        path == "/Download/" + QFileInfo(m_options.downloadFile).fileName().toUtf8())
        return downloadFile();
    if (lower == kUpdatePath.toLower())
        return updateAnswer();
    if (lower == kAnswerPath.toLower())
        return currentVersionPage();
    if (lower == kReportPath.toLower())
        return storeReport(query);
    return page(QStringLiteral("Not found"), QStringLiteral("<p>There is no such page.</p>"), 404,
                "Not Found");
}

// Only the title is escaped. bodyHtml goes in as given, so callers escape any variable text
// themselves.
SiteServer::Response SiteServer::page(const QString &title, const QString &bodyHtml, int status,
                                      const QByteArray &reason) const
{
    Response r;
    r.status = status;
    r.reason = reason;
    r.body =
        (QStringLiteral("<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>") +
         escapeHtml(title) + QStringLiteral("</title></head>\n<body><h1>") + escapeHtml(title) +
         QStringLiteral("</h1>\n") + bodyHtml + QStringLiteral("\n</body></html>\n"))
            .toUtf8();
    return r;
}

SiteServer::Response SiteServer::redirect(const QByteArray &location) const
{
    Response r =
        page(QStringLiteral("Moved"), QStringLiteral("<p>This page has moved.</p>"), 302, "Found");
    r.location = location;
    return r;
}

// For example, a currentVersion of "412" redirects to "/!/NewUpdate/Current/?Version=412".
SiteServer::Response SiteServer::updateAnswer() const
{
    // The program reads the version from the address it ends up at: the text after the
    // first "=", with the address ending in the version's three digits.
    return redirect(kAnswerPath + "?Version=" + m_options.currentVersion.toUtf8());
}

SiteServer::Response SiteServer::currentVersionPage() const
{
    return page(QStringLiteral("Velmora update"), QStringLiteral("<p>The current version is ") +
                                                      escapeHtml(m_options.currentVersion) +
                                                      QStringLiteral(".</p>"));
}

// For example, "LOG=a%20b$$c" becomes "a b", CR LF, "c".
QString SiteServer::decodeReport(const QByteArray &query)
{
    QByteArray log = query;
    if (log.startsWith("LOG="))
        log = log.mid(4);
    // Percent escapes only: a "+" in a log is a plus sign.
    QString text = QString::fromUtf8(QByteArray::fromPercentEncoding(log));
    text.replace(QStringLiteral("$$"), QStringLiteral("\r\n"));
    return text;
}

SiteServer::Response SiteServer::storeReport(const QByteArray &query)
{
    const auto failed = [this] {
        return page(QStringLiteral("Report not stored"),
                    QStringLiteral("<p>The error report could not be stored. Please try again "
                                   "later.</p>"),
                    503, "Service Unavailable");
    };
    // The checks run in order: rejection, empty log, folder, file, write. The first one that fails
    // decides the answer.
    if (m_options.rejectReports)
        return failed();
    if (query.isEmpty())
        return redirect("/"); // an empty log: nothing to keep

    QDir folder(m_options.reportsFolder);
    // mkpath creates the folder and any missing parents. A relative folder resolves against the
    // working directory.
    if (!folder.mkpath(QStringLiteral(".")))
        return failed();
    // The name is the server's own; nothing of the request goes into it.
    const QString name = QStringLiteral("report-") +
                         QDateTime::currentDateTimeUtc().toString(u"yyyyMMdd-HHmmss-zzz") +
                         QLatin1Char('-') + QString::number(++m_reportsStored) +
                         QStringLiteral(".log");
    QFile file(folder.filePath(name));
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly,
                   QFileDevice::ReadOwner | QFileDevice::WriteOwner))
        return failed();
    const QByteArray text = decodeReport(query).toUtf8();
    // A short write or failed flush deletes the file, so no partial report is kept.
    if (file.write(text) != text.size() || !file.flush()) {
        file.remove();
        return failed();
    }
    file.close();
    return redirect("/");
}

SiteServer::Response SiteServer::downloadPage() const
{
    QString links = QStringLiteral("<p>The newest version is ") +
                    escapeHtml(m_options.currentVersion) + QStringLiteral(".</p>");
    if (!m_options.downloadFile.isEmpty()) {
        const QString name = QFileInfo(m_options.downloadFile).fileName();
        links += QStringLiteral("<p><a href=\"/Download/") + escapeHtml(name) +
                 QStringLiteral("\">") + escapeHtml(name) + QStringLiteral("</a></p>");
    }
    return page(QStringLiteral("Download Velmora"), links);
}

SiteServer::Response SiteServer::downloadFile() const
{
    // The whole file is read into memory. If it cannot be opened the answer is a 404, not an error
    // page.
    QFile file(m_options.downloadFile);
    if (!file.open(QIODevice::ReadOnly))
        return page(QStringLiteral("Not found"), QStringLiteral("<p>There is no such file.</p>"),
                    404, "Not Found");
    Response r;
    r.contentType = "application/octet-stream";
    r.body = file.readAll();
    return r;
}

// The file is opened in append mode for each line. An open failure drops the line without any
// report.
void SiteServer::record(const QByteArray &line)
{
    if (m_options.recordFile.isEmpty())
        return;
    QFile file(m_options.recordFile);
    if (file.open(QIODevice::WriteOnly | QIODevice::Append))
        file.write(line + '\n');
}
