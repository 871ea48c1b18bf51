#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QString>
#include <QTcpServer>
#include <QUrl>

class QTcpSocket;

// A small HTTP/1.0 server on 127.0.0.1 for web tests. Each path answers with its page;
// a path marked as hanging sends its headers and part of the body and never finishes, so
// the browser keeps loading until the server is stopped.
class WebPageServer final : public QObject
{
    Q_OBJECT

public:
    struct Page
    {
        QByteArray body;
        QByteArray contentType = "text/html; charset=utf-8";
        QByteArray lastModified; // a Last-Modified header value, or empty
        bool hang = false;
    };

    explicit WebPageServer(QObject *parent = nullptr);
    ~WebPageServer() override;

    bool listen();
    void setPage(const QString &path, const Page &page);
    // An HTML page that loads completely.
    void setHtml(const QString &path, const QByteArray &html);
    QUrl url(const QString &path) const;
    QString address(const QString &path) const { return url(path).toString(); }
    quint16 port() const { return m_server.serverPort(); }
    // Paths requested so far, in order.
    const QStringList &requests() const { return m_requests; }

private:
    void onConnection();
    void answer(QTcpSocket *socket);

    QTcpServer m_server;
    QHash<QString, Page> m_pages;
    QStringList m_requests;
    QList<QPointer<QTcpSocket>> m_hanging;
};
