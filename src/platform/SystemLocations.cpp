// GIO first: its headers use the word "signals", which Qt defines as a macro.
#include <gio/gio.h>

#include "platform/SystemLocations.h"

#include "diagnostics/RuntimeError.h"
#include "settings/IniFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>

#include <cerrno>

namespace SystemLocations {

QString desktopFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
}

QString favoritesFolder()
{
    const QString folder = QDir::homePath() + QStringLiteral("/.local/share/Velmora/Favorites");
    QDir().mkpath(folder);
    return folder;
}

QString defaultBrowserCommandLine()
{
    QString commandLine;
    // The caller owns the returned GAppInfo and releases it with g_object_unref; a handler without
    // a command line leaves commandLine empty, which ends in the xdg-open fallback.
    if (GAppInfo *info = g_app_info_get_default_for_uri_scheme("http")) {
        if (const char *line = g_app_info_get_commandline(info))
            commandLine = QString::fromUtf8(line);
        g_object_unref(info);
    }
    // Field codes stand for arguments the desktop would add; the caller appends the address.
    static const QRegularExpression fieldCode(QStringLiteral("\\s*%[uUfFick]"));
    // For example "firefox %u" becomes "firefox"; the leading \s* also removes the blank before
    // the code.
    commandLine.remove(fieldCode);
    commandLine.replace(QStringLiteral("%%"), QStringLiteral("%"));
    commandLine = commandLine.trimmed();
    return commandLine.isEmpty() ? QStringLiteral("xdg-open") : commandLine;
}

QString autostartEntryPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/autostart/VMRA.desktop");
}

QString quoteExecArgument(const QString &argument)
{
    // Arguments made only of these characters need no quoting, e.g. /usr/bin/velmora is returned
    // unchanged.
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9_./+,:@=-]+$"));
    if (plain.match(argument).hasMatch())
        return argument;
    QString quoted = QStringLiteral("\"");
    for (const QChar c : argument) {
        // Inside double quotes these four characters are escaped with a backslash; for example
        // /opt/My App/velmora becomes "/opt/My App/velmora" in quotes.
        if (c == u'"' || c == u'`' || c == u'$' || c == u'\\')
            quoted += QLatin1Char('\\');
        quoted += c;
    }
    quoted += QLatin1Char('"');
    // In a Desktop Entry value a backslash itself is escaped once more, and % is doubled.
    quoted.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    // After both passes one backslash in the path ends as four characters in the value.
    quoted.replace(QLatin1Char('%'), QStringLiteral("%%"));
    return quoted;
}

QString firstExecArgument(const QString &execLine)
{
    // Undo the value-level escaping, then the quoting of the Exec key.
    QString line = execLine.trimmed();
    // The backslash pass runs before the quote parsing, so the four backslashes written by
    // quoteExecArgument shrink back to an escaped pair and then to one character; this undoes
    // quoteExecArgument.
    line.replace(QStringLiteral("\\\\"), QStringLiteral("\\"));
    line.replace(QStringLiteral("%%"), QStringLiteral("%"));
    // An unquoted line is taken up to its first blank; paths with blanks are always quoted by
    // quoteExecArgument.
    if (!line.startsWith(QLatin1Char('"')))
        return line.section(QLatin1Char(' '), 0, 0);
    QString arg;
    for (qsizetype i = 1; i < line.size(); ++i) {
        const QChar c = line[i];
        // A backslash keeps the next character literally, including a quote; a trailing lone
        // backslash is kept as itself.
        if (c == u'\\' && i + 1 < line.size()) {
            arg += line[++i];
        } else if (c == u'"') {
            break;
        } else {
            arg += c;
        }
    }
    return arg;
}

std::optional<QString> autostartCommand()
{
    const QString path = autostartEntryPath();
    if (!QFile::exists(path))
        return std::nullopt;
    const auto exec = IniFile::load(path).value(u"Desktop Entry", u"Exec", IniFile::Quotes::Keep);
    if (!exec)
        return std::nullopt;
    return firstExecArgument(*exec);
}

void setAutostart(const QString &program)
{
    const QString path = autostartEntryPath();
    // mkpath also succeeds when the autostart folder already exists.
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        throw RuntimeError(ErrorNumber::PathNotFound);
    const QString text = QStringLiteral("[Desktop Entry]\n"
                                        "Type=Application\n"
                                        "Name=Velmora\n"
                                        "Comment=Opens your everyday web sites\n"
                                        "Exec=") +
                         quoteExecArgument(program) +
                         QStringLiteral("\n"
                                        "Icon=velmora\n"
                                        "Terminal=false\n"
                                        "X-GNOME-Autostart-enabled=true\n");
    writeFileAtomically(path, text.toUtf8());
}

void removeAutostart()
{
    QFile entry(autostartEntryPath());
    // A missing entry is not an error, so removing twice is harmless.
    if (entry.exists() && !entry.remove())
        throw RuntimeError::fromFile(entry, errno);
}

} // namespace SystemLocations
