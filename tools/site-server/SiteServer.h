#pragma once

#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QString>
#include <QTcpServer>

class QTcpSocket;

// The maker's web site as the program expects it: the update answer, the error report
// receiver, and the help and download pages. Plain HTTP/1.1, one request per connection.
class SiteServer final : public QObject
{
    Q_OBJECT
public:
    struct Options
    {
        QString currentVersion;     // the version digits the update answer carries ("412")
        QString reportsFolder;      // where received error reports are stored
        QString recordFile;         // when set, every request line is appended here
        QString downloadFile;       // when set, offered on the download page
        bool rejectReports = false; // answer reports with an error instead of storing them
    };

    struct Response
    {
        int status = 200;
        QByteArray reason = "OK";
        QByteArray contentType = "text/html; charset=utf-8";
        QByteArray location;
        QByteArray body;
    };

    explicit SiteServer(Options options, QObject *parent = nullptr);

    bool listen(const QHostAddress &address, quint16 port);
    quint16 port() const { return m_server.serverPort(); }
    QString errorString() const { return m_server.errorString(); }

    // The answer to one request (method and target as in the request line).
    Response respond(const QByteArray &method, const QByteArray &target);

    // The log text a report query carries: "LOG=" stripped, percent-decoded, "$$" as CR LF.
    static QString decodeReport(const QByteArray &query);

private:
    void onNewConnection();
    void onReadyRead(QTcpSocket *socket);
    void record(const QByteArray &line);
    Response page(const QString &title, const QString &bodyHtml, int status = 200,
                  const QByteArray &reason = "OK") const;
    Response redirect(const QByteArray &location) const;
    Response updateAnswer() const;
    Response currentVersionPage() const;
    Response storeReport(const QByteArray &query);
    Response downloadPage() const;
    Response downloadFile() const;

    Options m_options;
    QTcpServer m_server;
    QHash<QTcpSocket *, QByteArray> m_pending;
    int m_reportsStored = 0;
};
