/*
 * Answers HTTP/1.0 requests on the loopback address from a route table keyed by path, which
 * setPage, setRedirect and setTitledPage fill. Each accepted socket is made a child of the server,
 * and each of its readyRead signals runs serve. serve waits until completeRequestPath yields a
 * path, then records it in m_requests, emits requested, and writes the route's status line,
 * headers and body after the route's delay before closing. The route is looked up at answer time,
 * so routes may be changed between requests.
 */
#include "platform/LoopbackHttpServer.h"

#include "support/HttpRequest.h"

#include <QPointer>
#include <QTcpSocket>
#include <QTimer>

LoopbackHttpServer::LoopbackHttpServer()
{
    // Port 0 lets the system pick a free port. port() reports that port and url builds on it.
    m_server.listen(QHostAddress::LocalHost, 0);
    connect(&m_server, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket *socket = m_server.nextPendingConnection()) {
            // Parenting the socket to the server means a socket still open is destroyed along with
            // the server. The disconnected connection deletes the others earlier.
            socket->setParent(this);
            connect(socket, &QTcpSocket::readyRead, this, [this, socket] { serve(socket); });
            connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        }
    });
}

QString LoopbackHttpServer::url(const QString &path) const
{
    return QStringLiteral("http://127.0.0.1:%1%2").arg(port()).arg(path);
}

void LoopbackHttpServer::setPage(const QString &path, const QByteArray &html, int delayMs)
{
    // QHash::insert replaces any route already set for the same path.
    m_routes.insert(path, Route{200, html, {}, delayMs});
}

void LoopbackHttpServer::setRedirect(const QString &path, const QString &location)
{
    m_routes.insert(path, Route{302, {}, location, 0});
}

void LoopbackHttpServer::setTitledPage(const QString &path, const QString &title, int delayMs)
{
    // The title goes in as UTF-8 without HTML escaping.
    setPage(path,
            "<html><head><title>" + title.toUtf8() + "</title></head><body>" + title.toUtf8() +
                "</body></html>",
            delayMs);
}

void LoopbackHttpServer::serve(QTcpSocket *socket)
{
    const std::optional<QString> asked = completeRequestPath(socket);
    // With no path yet, nothing is recorded or answered. A later readyRead runs serve again.
    if (!asked)
        return;
    const QString path = *asked;
    m_requests.append(path);
    Q_EMIT requested(path);

    const Route route =
        m_routes.value(path, Route{404, "<html><body>not found</body></html>", {}, 0});
    QByteArray answer = "HTTP/1.0 " + QByteArray::number(route.status) +
                        (route.status == 200   ? " OK"
                         : route.status == 302 ? " Found"
                                               : " Not Found") +
                        "\r\nContent-Type: text/html; charset=utf-8\r\nContent-Length: " +
                        QByteArray::number(route.body.size()) + "\r\nConnection: close\r\n";
    if (!route.location.isEmpty())
        answer += "Location: " + route.location.toUtf8() + "\r\n";
    answer += "\r\n" + route.body;
    // The socket may be deleted (deleteLater on disconnect) before the delayed write runs, and the
    // QPointer turns null if so.
    QPointer<QTcpSocket> guarded(socket);
    QTimer::singleShot(route.delayMs, this, [guarded, answer] {
        if (!guarded)
            return;
        guarded->write(answer);
        guarded->disconnectFromHost();
    });
}
