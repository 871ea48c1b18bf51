#pragma once

#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTcpServer>

// A small HTTP/1.0 server on 127.0.0.1 for tests: pages, redirects and slow answers by
// path (the query is part of the path). Unknown paths answer 404.
class LoopbackHttpServer final : public QObject
{
    Q_OBJECT
public:
    LoopbackHttpServer();

    quint16 port() const { return m_server.serverPort(); }
    // "http://127.0.0.1:PORT" + path
    QString url(const QString &path) const;

    void setPage(const QString &path, const QByteArray &html, int delayMs = 0);
    void setRedirect(const QString &path, const QString &location);
    // Answers with a page titled title (body text the same).
    void setTitledPage(const QString &path, const QString &title, int delayMs = 0);

    // The paths asked for, in order.
    QStringList requests() const { return m_requests; }
    int hits(const QString &path) const { return int(m_requests.count(path)); }

Q_SIGNALS:
    void requested(const QString &path);

private:
    struct Route
    {
        int status = 200;
        QByteArray body;
        QString location;
        int delayMs = 0;
    };
    void serve(class QTcpSocket *socket);

    QTcpServer m_server;
    QHash<QString, Route> m_routes;
    QStringList m_requests;
};
