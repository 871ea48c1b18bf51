/*
 * Sends one WHOIS query over TCP and passes the answer on as text while it arrives. lookup() drops
 * any earlier socket, and the socket's signals drive the rest: the query is written once
 * connected, and each readyRead feeds WhoisAnswer. A disconnect or error leads to ended(), which
 * emits failed() on an error and finished() last.
 */
#include "nettools/WhoisClient.h"

#include <QTcpSocket>

WhoisClient::WhoisClient(QObject *parent) : QObject(parent) {}

WhoisClient::~WhoisClient()
{
    close();
}

void WhoisClient::lookup(const QString &server, quint16 port, const QByteArray &query)
{
    close();
    m_answer.clear();
    m_query = query;
    auto *socket = new QTcpSocket(this);
    m_socket = socket;
    connect(socket, &QTcpSocket::connected, this, [this, socket] { socket->write(m_query); });
    connect(socket, &QTcpSocket::readyRead, this, &WhoisClient::readPiece);
    connect(socket, &QTcpSocket::disconnected, this, [this] { ended(QString()); });
    connect(socket, &QTcpSocket::errorOccurred, this,
            [this, socket](QAbstractSocket::SocketError e) {
                if (e != QAbstractSocket::RemoteHostClosedError) // that one is the normal end
                    ended(socket->errorString());
            });
    socket->connectToHost(server.trimmed(), port);
}

void WhoisClient::close()
{
    if (!m_socket)
        return;
    QTcpSocket *socket = m_socket;
    m_socket = nullptr;
    // Cutting the signals first keeps abort() from reaching ended() again. deleteLater() is used
    // because close() may run inside one of the socket's own signals.
    socket->disconnect(this);
    socket->abort();
    socket->deleteLater();
}

void WhoisClient::readPiece()
{
    if (!m_socket)
        return;
    const QByteArray piece = m_socket->readAll();
    if (piece.isEmpty())
        return;
    const QString text = m_answer.append(piece);
    if (!text.isEmpty())
        emit answerAppended(text);
}

void WhoisClient::ended(const QString &failure)
{
    // Unread bytes are taken before close() aborts the socket and loses them.
    readPiece();
    close();
    const QString rest = m_answer.finish();
    if (!rest.isEmpty())
        emit answerAppended(rest);
    if (!failure.isEmpty())
        emit failed(failure);
    emit finished();
}
