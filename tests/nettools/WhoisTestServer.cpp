/*
 * Serves one scripted WHOIS answer per connection on a local port. accept() keeps only the newest
 * socket, and readQuery() gathers bytes until the query ends in CR LF. sendNext() then writes the
 * pieces one by one, chained on a 40 ms timer, and stops at the hold index until release().
 */
#include "WhoisTestServer.h"

#include <QTimer>

WhoisTestServer::WhoisTestServer(QList<QByteArray> pieces, QObject *parent)
    : QObject(parent), m_pieces(std::move(pieces))
{
    connect(&m_server, &QTcpServer::newConnection, this, &WhoisTestServer::accept);
}

bool WhoisTestServer::listen(const QHostAddress &address, quint16 port)
{
    return m_server.listen(address, port);
}

void WhoisTestServer::accept()
{
    while (QTcpSocket *socket = m_server.nextPendingConnection()) {
        // A newer connection aborts the older one, so pieces and query state always belong to the
        // latest client.
        if (m_client)
            m_client->abort();
        m_client = socket;
        m_query.clear();
        m_next = 0;
        connect(socket, &QTcpSocket::readyRead, this, &WhoisTestServer::readQuery);
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    }
}

void WhoisTestServer::readQuery()
{
    if (!m_client || m_query.endsWith("\r\n"))
        return;
    m_query += m_client->readAll();
    if (m_query.endsWith("\r\n")) {
        emit queryReceived();
        sendNext();
    }
}

void WhoisTestServer::sendNext()
{
    if (!m_client)
        return;
    // Holding breaks the timer chain; release() clears the hold and calls sendNext() to restart
    // it.
    if (m_next == m_holdAfter)
        return;
    if (m_next >= m_pieces.size()) {
        m_client->disconnectFromHost();
        emit answerSent();
        return;
    }
    m_client->write(m_pieces.at(m_next++));
    m_client->flush();
    QTimer::singleShot(40, this, &WhoisTestServer::sendNext);
}

void WhoisTestServer::release()
{
    m_holdAfter = -1;
    sendNext();
}
