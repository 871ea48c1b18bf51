/*
 * Makes the stub_browser program the desktop's default http and https handler by writing a
 * .desktop entry and a mimeapps.list into the XDG data and config locations that QStandardPaths
 * reports. It also sets VELMORA_STUB_LOG in this process's environment so that started stubs log
 * to a file in the home folder. starts() parses that log back, one line per start, and endAll()
 * sends SIGTERM to the recorded stubs whose process still runs the stub program. install must come
 * before anything launches the browser; starts and endAll read what happened since.
 */
#include "platform/StubBrowser.h"

#include "platform/SystemLocations.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <csignal>

namespace StubBrowser {

namespace {

QString logPath()
{
    return QDir::homePath() + QStringLiteral("/stub-browser.log");
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    // mkpath creates the missing parent folders first. Truncate replaces whatever an earlier
    // install wrote.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(bytes);
}

} // namespace

QString program()
{
    return QStringLiteral(VELMORA_STUB_BROWSER);
}

void install(const QString &execArguments)
{
    // Set in this process so child processes inherit it in their environment.
    qputenv("VELMORA_STUB_LOG", QFile::encodeName(logPath()));
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    QString exec = SystemLocations::quoteExecArgument(program());
    if (!execArguments.isEmpty())
        exec += QLatin1Char(' ') + execArguments;
    // %u is the desktop-entry field code that the launcher replaces with the URL. It comes after
    // any extra arguments.
    exec += QStringLiteral(" %u");
    writeFile(data + QStringLiteral("/applications/velmora-stub-browser.desktop"),
              "[Desktop Entry]\nType=Application\nName=Stub Browser\nExec=" + exec.toUtf8() +
                  "\nMimeType=x-scheme-handler/http;x-scheme-handler/https;\n");
    writeFile(config + QStringLiteral("/mimeapps.list"),
              "[Default Applications]\n"
              "x-scheme-handler/http=velmora-stub-browser.desktop\n"
              "x-scheme-handler/https=velmora-stub-browser.desktop\n");
}

QList<Start> starts()
{
    QList<Start> result;
    QFile f(logPath());
    if (!f.open(QIODevice::ReadOnly))
        return result;
    // The text after the last newline is an empty piece. It has fewer than three fields, so it is
    // skipped like any short line.
    const QList<QByteArray> lines = f.readAll().split('\n');
    for (const QByteArray &line : lines) {
        const QList<QByteArray> fields = line.split('\t');
        if (fields.size() < 3)
            continue;
        Start s;
        s.pid = fields[0].toLongLong();
        s.window = fields[1].toUInt();
        for (qsizetype i = 2; i < fields.size(); ++i)
            s.arguments.append(QString::fromUtf8(QByteArray::fromPercentEncoding(fields[i])));
        result.append(s);
    }
    return result;
}

void endAll()
{
    for (const Start &s : starts()) {
        // Only a stub that is still running: its command line names the stub.
        QFile cmdline(QStringLiteral("/proc/%1/cmdline").arg(s.pid));
        // The pid > 1 test skips 0 and 1. Matching the start of /proc cmdline against the stub's
        // path keeps a pid since reused by another program from being signalled, and an ended stub
        // has no cmdline to open.
        if (s.pid > 1 && cmdline.open(QIODevice::ReadOnly) &&
            cmdline.readAll().startsWith(QFile::encodeName(program())))
            ::kill(pid_t(s.pid), SIGTERM);
    }
}

} // namespace StubBrowser
