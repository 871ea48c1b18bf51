#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// The site server (tools/site-server) run as its own process on 127.0.0.1 with a free
// port, its reports and its request record in a temporary folder.
class SiteServerProcess
{
public:
    SiteServerProcess() = default;
    ~SiteServerProcess();
    SiteServerProcess(const SiteServerProcess &) = delete;
    SiteServerProcess &operator=(const SiteServerProcess &) = delete;

    // Starts the server with these further options; true once it listens.
    bool start(const QStringList &options = {});
    // Points the program at the server (VELMORA_SITE).
    void useAsSite() const;

    QString root() const { return m_root; } // "http://127.0.0.1:PORT/"
    QString reportsFolder() const;
    // The request lines the server has seen ("GET /path?query").
    QStringList requests() const;
    // The contents of the stored reports, oldest first.
    QStringList reports() const;

private:
    QTemporaryDir m_dir;
    QProcess m_process;
    QString m_root;
};
