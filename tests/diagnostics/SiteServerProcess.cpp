#include "SiteServerProcess.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

SiteServerProcess::~SiteServerProcess()
{
    // The destructor body runs before any member is destroyed, so the server is stopped before
    // m_dir, which holds its files, is removed.
    if (m_process.state() != QProcess::NotRunning) {
        m_process.kill();
        m_process.waitForFinished(10000);
    }
}

bool SiteServerProcess::start(const QStringList &options)
{
    // Port 0 leaves the choice of a free port to the server; the port in use is learned from its
    // "listening on" line.
    QStringList arguments = {
        QStringLiteral("--listen"),  QStringLiteral("127.0.0.1"),
        QStringLiteral("--port"),    QStringLiteral("0"),
        QStringLiteral("--reports"), reportsFolder(),
        QStringLiteral("--record"),  m_dir.filePath(QStringLiteral("requests"))};
    arguments += options;
    // Only standard error is forwarded to the test's own stderr; standard output stays readable
    // for the address line.
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_process.start(QStringLiteral(VELMORA_SITE_SERVER), arguments);
    if (!m_process.waitForStarted(30000))
        return false;
    static const QRegularExpression listening(
        QStringLiteral("listening on (http://127\\.0\\.0\\.1:\\d+/)"));
    QByteArray output;
    // The line may arrive in pieces, so output accumulates and the whole buffer is matched again
    // each round. The loop gives up after 30 s without new output or when the process ends.
    while (m_process.waitForReadyRead(30000)) {
        output += m_process.readAllStandardOutput();
        const QRegularExpressionMatch m = listening.match(QString::fromUtf8(output));
        if (m.hasMatch()) {
            m_root = m.captured(1);
            return true;
        }
    }
    return false;
}

void SiteServerProcess::useAsSite() const
{
    // Affects this process and any process it starts afterwards.
    qputenv("VELMORA_SITE", m_root.toUtf8());
}

QString SiteServerProcess::reportsFolder() const
{
    return m_dir.filePath(QStringLiteral("reports"));
}

QStringList SiteServerProcess::requests() const
{
    QFile file(m_dir.filePath(QStringLiteral("requests")));
    // No file means the server has recorded no request yet, so the result is an empty list.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // SkipEmptyParts drops the empty piece after the final newline.
    return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

QStringList SiteServerProcess::reports() const
{
    QStringList contents;
    const QDir dir(reportsFolder());
    // Files are read in file-name order.
    for (const QString &name :
         dir.entryList({QStringLiteral("report-*.log")}, QDir::Files, QDir::Name)) {
        QFile file(dir.filePath(name));
        if (file.open(QIODevice::ReadOnly))
            contents << QString::fromUtf8(file.readAll());
    }
    return contents;
}
