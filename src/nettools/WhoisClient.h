#pragma once

#include "nettools/WhoisAnswer.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <QTcpSocket>

// Asks a WHOIS server (one query line, the answer until the server closes) and reports the
// answer piece by piece as it arrives.
class WhoisClient final : public QObject
{
    Q_OBJECT

public:
    explicit WhoisClient(QObject *parent = nullptr);
    ~WhoisClient() override;

    // Closes a connection left from an earlier query, empties the answer, connects and
    // sends query once connected.
    void lookup(const QString &server, quint16 port, const QByteArray &query);
    // Ends the connection; nothing more is reported for it.
    void close();
    bool isActive() const { return bool(m_socket); }
    const QString &answer() const { return m_answer.text(); }

signals:
    void answerAppended(const QString &text);
    // The connection could not be made or broke off: the socket's own explanation.
    void failed(const QString &reason);
    // The server has closed the connection, or it failed; the answer is complete.
    void finished();

private:
    void readPiece();
    void ended(const QString &failure);

    QPointer<QTcpSocket> m_socket;
    WhoisAnswer m_answer;
    QByteArray m_query;
};
