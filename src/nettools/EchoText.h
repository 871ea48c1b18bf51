#pragma once

#include <QString>

// The texts of the ping and trace route output boxes. Lines end with CR LF.
namespace EchoText {

// The ping dialog's text for an IP status; empty for a status it does not know (11013
// among them).
QString pingStatusText(quint32 status);
// The trace route dialog's text for an IP status; differs from ping's in five texts and
// knows 11023.
QString traceStatusText(quint32 status);

// " Reply from 10.0.0.1: Bytes = 32 RTT = 15ms TTL = 128" + CR LF
QString pingReplyLine(const QString &address, int dataSize, quint32 roundTripTime, int ttl);
// " Request Timeout" + CR LF
QString pingTimeoutLine();
// CR LF + " Average Speed: " + the number + "ms"
QString pingAverageLine(double averageMs);
// A floating-point number in its default text form: up to 15 significant digits, no
// trailing zeros ("10.6", "12", "0").
QString numberText(double value);

// "Tracing Route To 10.0.0.1:" + CR LF + CR LF
QString traceHeading(const QString &destination);
// " # 01" .. " # 09", then " # 10", " # 11", ...
QString traceHead(int hop);
// The head, seven blanks, the text and CR LF.
QString traceLine(int hop, const QString &text);
// CR LF + "Your Trace is Complete."
QString traceComplete();

} // namespace EchoText
