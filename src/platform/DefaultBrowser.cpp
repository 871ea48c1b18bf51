/*
 * Builds and starts the desktop's default browser command. The command line from SystemLocations
 * loses every " -nohome" and is split by splitCommandLine into the program and its arguments. The
 * address is added as the last argument, and the program is started as a detached process whose id
 * is returned.
 */
#include "platform/DefaultBrowser.h"

#include "diagnostics/RuntimeError.h"
#include "platform/SystemLocations.h"

#include <QProcess>

namespace DefaultBrowser {

QStringList splitCommandLine(const QString &commandLine)
{
    QStringList args;
    QString current;
    bool inArgument = false;
    bool quoted = false;
    for (qsizetype i = 0; i < commandLine.size(); ++i) {
        const QChar c = commandLine[i];
        // Inside quotes, blanks are kept, and a closing quote ends the quoted part but not the
        // argument, so a"b c"d yields the single argument ab cd. A backslash before any other
        // character is kept as it is.
        if (quoted) {
            if (c == u'\\' && i + 1 < commandLine.size()) {
                const QChar next = commandLine[i + 1];
                if (next == u'"' || next == u'`' || next == u'$' || next == u'\\') {
                    current += next;
                    ++i;
                    continue;
                }
            }
            if (c == u'"')
                quoted = false;
            else
                current += c;
        } else if (c == u' ' || c == u'\t' || c == u'\n') {
            if (inArgument) {
                args.append(current);
                current.clear();
                inArgument = false;
            }
        } else if (c == u'"') {
            // An empty pair of quotes still sets inArgument, so "" yields one empty argument.
            quoted = true;
            inArgument = true;
        } else {
            current += c;
            inArgument = true;
        }
    }
    if (inArgument)
        args.append(current);
    return args;
}

QStringList command(const QString &commandLine, const QString &address)
{
    if (address.startsWith(QLatin1Char('-')))
        throw RuntimeError(ErrorNumber::InvalidArgument,
                           QStringLiteral("An address that starts with \"-\" is not opened"));
    // The added blank lets a " -nohome" at the very end match as well. "browser -nohome" becomes
    // "browser " and splits to the one argument browser.
    QString line = commandLine + QLatin1Char(' ');
    line.remove(QStringLiteral(" -nohome"), Qt::CaseInsensitive);
    QStringList args = splitCommandLine(line);
    args.append(address);
    return args;
}

qint64 open(const QString &address)
{
    QStringList args = command(SystemLocations::defaultBrowserCommandLine(), address);
    const QString program = args.takeFirst();
    qint64 pid = 0;
    // pid receives the started process's id. When the start fails, FileNotFound is raised naming
    // the program.
    if (!QProcess::startDetached(program, args, QString(), &pid))
        throw RuntimeError(
            ErrorNumber::FileNotFound,
            QStringLiteral("The web browser \"%1\" could not be started").arg(program));
    return pid;
}

} // namespace DefaultBrowser
