/*
 * Builds and writes the throwaway HTML page that opens an address in a sized popup window. content
 * escapes the address with escapeAddress, fills window.open's feature string from the settings and
 * joins the lines with CR LF. create writes those bytes into tempFolder() under a name from
 * fileName, and retries with numbered names when a name is taken.
 */
#include "launch/PopupPage.h"

#include "diagnostics/RuntimeError.h"
#include "platform/SystemAccess.h"

#include <QDir>
#include <QFile>
#include <QStringList>

namespace PopupPage {

QString escapeAddress(const QString &address)
{
    QString out;
    out.reserve(address.size());
    for (const QChar c : address) {
        const char16_t u = c.unicode();
        const bool special = u == u'\\' || u == u'\'' || u == u'"' || u == u'<' || u == u'>' ||
                             u == u'&' || u < 0x20 || u == 0x7f || u == 0x2028 || u == 0x2029;
        if (special)
            out += QStringLiteral("\\u%1").arg(uint(u), 4, 16, QLatin1Char('0'));
        else
            out += c;
    }
    return out;
}

QByteArray content(const PopupWindowSettings &s, const QString &address)
{
    const QString dq = QStringLiteral("\"");
    // Each setting goes in as a plain number in placeholder order, so width 800 and height 600
    // give width=800,height=600.
    const QString features =
        QStringLiteral("toolbar=%1,scrollbars=%2,location=%3,statusbar=%4,menubar=%5,"
                       "resizable=%6,width=%7,height=%8,left=%9,top=%10")
            .arg(s.toolBar)
            .arg(s.scrollBars)
            .arg(s.locationBar)
            .arg(s.statusBar)
            .arg(s.menuBar)
            .arg(s.resizable)
            .arg(s.width)
            .arg(s.height)
            .arg(s.left)
            .arg(s.top);
    // The script names the window after the current time in milliseconds and keeps it in a global
    // named page plus that time, so each popup gets its own window rather than reusing an earlier
    // one.
    const QStringList lines = {
        QStringLiteral("<HTML>"),
        QStringLiteral("<HEAD>"),
        QStringLiteral("<SCRIPT LANGUAGE=") + dq + QStringLiteral("JavaScript") + dq +
            QStringLiteral(">"),
        QStringLiteral("<!--"),
        QStringLiteral("function popUp(URL) {"),
        QStringLiteral("day = new Date();"),
        QStringLiteral("id = day.getTime();"),
        QStringLiteral("eval(") + dq + QStringLiteral("page") + dq + QStringLiteral(" + id + ") +
            dq + QStringLiteral(" = window.open(URL, '") + dq + QStringLiteral(" + id + ") + dq +
            QStringLiteral("', '") + features + QStringLiteral("');") + dq + QStringLiteral(");"),
        QStringLiteral("}"),
        QStringLiteral("// -->"),
        QStringLiteral("</script>"),
        QStringLiteral("</HEAD>"),
        QStringLiteral("<BODY onLoad=") + dq + QStringLiteral("javascript:popUp('") +
            escapeAddress(address) + QStringLiteral("')") + dq + QStringLiteral(">"),
        QStringLiteral("</BODY>"),
        QStringLiteral("</HTML>"),
    };
    QString text;
    for (const QString &line : lines)
        text += line + QStringLiteral("\r\n");
    // One extra CR LF follows the last line's own CR LF.
    text += QStringLiteral("\r\n");
    return text.toUtf8();
}

QString fileName(const QDateTime &when)
{
    const QDate d = when.date();
    const QTime t = when.time();
    // The parts are not padded, so names can coincide. The same second always repeats a name, and
    // month 1 day 11 reads like month 11 day 1; create handles this by retrying.
    return QStringLiteral("VMRA_%1%2%3%4%5%6.htm")
        .arg(d.year())
        .arg(d.month())
        .arg(d.day())
        .arg(t.hour())
        .arg(t.minute())
        .arg(t.second());
}

QString tempFolder()
{
    const QString temp = qEnvironmentVariable("TEMP");
    // An unset TEMP and an empty TEMP both fall back to Qt's temporary path.
    return temp.isEmpty() ? QDir::tempPath() : temp;
}

QString create(const PopupWindowSettings &popup, const QString &address, const QDateTime &when)
{
    const QByteArray bytes = content(popup, address);
    const QString folder = tempFolder();
    const QString base = fileName(when);
    for (int attempt = 0; attempt < 100; ++attempt) {
        QString name = base;
        if (attempt > 0)
            name.insert(name.size() - 4, QStringLiteral("_%1").arg(attempt));
        const QString path = QDir(folder).filePath(name);
        if (SystemAccess::createExclusive(path, bytes))
            return path;
    }
    // Reached after the base name and _1 through _99 have all been refused.
    throw RuntimeError(ErrorNumber::PathFileAccessError);
}

} // namespace PopupPage
