#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>

// A WHOIS server on loopback for tests: takes one query line per connection, then answers
// with the given pieces, one write each with a pause between, and closes the connection.
// It can hold after some pieces until released, to show a partial answer.
class WhoisTestServer final : public QObject
{
    Q_OBJECT

public:
    explicit WhoisTestServer(QList<QByteArray> pieces, QObject *parent = nullptr);

    bool listen(const QHostAddress &address = QHostAddress::LocalHost, quint16 port = 0);
    quint16 port() const { return m_server.serverPort(); }
    // The query line (with its CR LF) of the last connection.
    QByteArray query() const { return m_query; }
    // Sends only the first count pieces until release().
    void holdAfter(int count) { m_holdAfter = count; }
    void release();
    // True while a connection is still open on the server's side.
    bool connected() const { return bool(m_client); }

signals:
    void queryReceived();
    void answerSent();

private:
    void accept();
    void readQuery();
    void sendNext();

    QTcpServer m_server;
    QPointer<QTcpSocket> m_client;
    QList<QByteArray> m_pieces;
    QByteArray m_query;
    int m_next = 0;
    int m_holdAfter = -1;
};
