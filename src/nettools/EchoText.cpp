/*
 * Builds the ping and trace route output lines from fixed texts and a status table. Both status
 * lookups share one linear scan over StatusTexts and differ only in the column they read. The line
 * builders join literal texts and arg() values and end with CR LF. pingAverageLine and
 * traceComplete put the CR LF first instead, so each follows the previous line and the output ends
 * without a break.
 */
#include "nettools/EchoText.h"

namespace {

const QString CrLf = QStringLiteral("\r\n");

// One row per IP status. A null column makes that status unknown to that dialog, as 11023 is for
// ping.
struct StatusText
{
    quint32 status;
    const char *ping;  // nullptr: not in the ping table
    const char *trace; // nullptr: not in the trace table
};

constexpr StatusText StatusTexts[] = {
    {0, "Success", "Success"},
    {11001, "Buffer too Small", "Buffer too Small"},
    {11002, "Destination Unreahable", "Destination Unreachable"},
    {11003, "Dest Host Not Reachable", "Destination Host Not Reachable"},
    {11004, "Dest Protocol Not Reachable", "Destination Protocol Not Reachable"},
    {11005, "Dest Port Not Reachable", "Destination Port Not Reachable"},
    {11006, "No Resources Available", "No Resources Available"},
    {11007, "Bad Option", "Bad Option"},
    {11008, "Hardware Error", "Hardware Error"},
    {11009, "Packet too Big", "Packet too Big"},
    {11010, "Reqested Timed Out", "Reqested Timed Out"},
    {11011, "Bad Request", "Bad Request"},
    {11012, "Bad Route", "Bad Route"},
    {11014, "TTL Exprd Reassemb", "TTL Expired Reassem"},
    {11015, "Parameter Problem", "Parameter Problem"},
    {11016, "Source Quench", "Source Quench"},
    {11017, "Option too Big", "Option too Big"},
    {11018, "Bad Destination", "Bad Destination"},
    {11019, "Address Deleted", "Address Deleted"},
    {11020, "Spec MTU Change", "Spec MTU Change"},
    {11021, "MTU Change", "MTU Change"},
    {11022, "Unload", "Unload"},
    {11023, nullptr, "Address Added"},
    {11050, "General Failure", "General Failure"},
};

// Returns the text of the first row whose status matches. A status missing from the table, such as
// 11013, and a null column both give an empty QString, which callers test with isEmpty().
QString lookUp(quint32 status, bool trace)
{
    for (const StatusText &entry : StatusTexts) {
        if (entry.status == status) {
            const char *text = trace ? entry.trace : entry.ping;
            return text ? QString::fromLatin1(text) : QString();
        }
    }
    return {};
}

} // namespace

namespace EchoText {

QString pingStatusText(quint32 status)
{
    return lookUp(status, false);
}

QString traceStatusText(quint32 status)
{
    return lookUp(status, true);
}

QString pingReplyLine(const QString &address, int dataSize, quint32 roundTripTime, int ttl)
{
    return QStringLiteral(" Reply from %1: Bytes = %2 RTT = %3ms TTL = %4")
               .arg(address)
               .arg(dataSize)
               .arg(roundTripTime)
               .arg(ttl) +
           CrLf;
}

QString pingTimeoutLine()
{
    return QStringLiteral(" Request Timeout") + CrLf;
}

QString pingAverageLine(double averageMs)
{
    return CrLf + QStringLiteral(" Average Speed: ") + numberText(averageMs) + QStringLiteral("ms");
}

QString numberText(double value)
{
    if (value == 0)
        return QStringLiteral("0"); // never "-0"
    // The 'g' form drops trailing zeros: 32 / 3.0 gives "10.6666666666667" and 12.0 gives "12".
    // From 1e15 upwards it switches to exponent form, so 1e16 gives "1e+16".
    return QString::number(value, 'g', 15);
}

QString traceHeading(const QString &destination)
{
    return QStringLiteral("Tracing Route To ") + destination + QStringLiteral(":") + CrLf + CrLf;
}

QString traceHead(int hop)
{
    // One-digit hops get a leading zero: hop 7 gives " # 07", hop 12 gives " # 12".
    return hop < 10 ? QStringLiteral(" # 0") + QString::number(hop)
                    : QStringLiteral(" # ") + QString::number(hop);
}

QString traceLine(int hop, const QString &text)
{
    return traceHead(hop) + QString(7, QLatin1Char(' ')) + text + CrLf;
}

QString traceComplete()
{
    return CrLf + QStringLiteral("Your Trace is Complete.");
}

} // namespace EchoText
