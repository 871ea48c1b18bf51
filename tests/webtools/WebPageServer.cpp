#include "webtools/WebPageServer.h"

#include "support/HttpRequest.h"

#include <QTcpSocket>

WebPageServer::WebPageServer(QObject *parent) : QObject(parent)
{
    connect(&m_server, &QTcpServer::newConnection, this, &WebPageServer::onConnection);
}

WebPageServer::~WebPageServer()
{
    for (const auto &socket : std::as_const(m_hanging)) {
        if (socket)
            socket->abort();
    }
}

bool WebPageServer::listen()
{
    return m_server.listen(QHostAddress::LocalHost, 0);
}

void WebPageServer::setPage(const QString &path, const Page &page)
{
    m_pages.insert(path, page);
}

void WebPageServer::setHtml(const QString &path, const QByteArray &html)
{
    Page page;
    page.body = html;
    setPage(path, page);
}

QUrl WebPageServer::url(const QString &path) const
{
    return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(port()).arg(path));
}

void WebPageServer::onConnection()
{
    while (QTcpSocket *socket = m_server.nextPendingConnection()) {
        socket->setParent(this);
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { answer(socket); });
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    }
}

void WebPageServer::answer(QTcpSocket *socket)
{
    const std::optional<QString> asked = completeRequestPath(socket);
    if (!asked)
        return;
    QString path = *asked;
    path = path.section(QLatin1Char('?'), 0, 0);
    m_requests << path;

    const auto it = m_pages.constFind(path);
    QByteArray head;
    QByteArray body;
    bool hang = false;
    if (it == m_pages.constEnd()) {
        body = "<html><head><title>Not Found</title></head><body>404</body></html>";
        head = "HTTP/1.0 404 Not Found\r\nContent-Type: text/html\r\n";
    } else {
        body = it->body;
        hang = it->hang;
        head = "HTTP/1.0 200 OK\r\nContent-Type: " + it->contentType + "\r\n";
        if (!it->lastModified.isEmpty())
            head += "Last-Modified: " + it->lastModified + "\r\n";
    }
    if (hang) {
        // Promise far more than is ever sent.
        head += "Content-Length: " + QByteArray::number(body.size() + 1000000) + "\r\n\r\n";
        socket->write(head + body);
        m_hanging << socket;
        return;
    }
    head += "Content-Length: " + QByteArray::number(body.size()) +
            "\r\nConnection: close\r\nCache-Control: no-store\r\n\r\n";
    socket->write(head + body);
    socket->disconnectFromHost();
}
