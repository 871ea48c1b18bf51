/*
 * Runs one trace route as a chain of signals. The Resolver's result sets the destination and the
 * ICMP handle is opened. Each answered() then numbers a hop, writes its line through GetRCode()
 * and sends the next request with a higher time-to-live. The chain ends in finish() when the last
 * reply address equals the destination, when an error status has set m_stop, when the time-to-live
 * passes MaxTimeToLive, or when stop() is called. start() first abandons any running trace by
 * cancelling the resolver and closing the handle.
 */
#include "nettools/TraceRoute.h"

#include "diagnostics/Routine.h"
#include "nettools/EchoText.h"

TraceRoute::TraceRoute(QObject *parent)
    : QObject(parent), m_resolver(QStringLiteral("frmNetTrace"), QStringLiteral("vbGetHostByName"),
                                  Resolver::LongText::ResolveAsTyped)
{
    connect(&m_resolver, &Resolver::hostTextChanged, this, &TraceRoute::hostTextChanged);
    connect(&m_resolver, &Resolver::finished, this, &TraceRoute::resolved);
    connect(&m_echo, &IcmpEcho::finished, this, &TraceRoute::answered);
}

void TraceRoute::start(const QString &hostText)
{
    m_resolver.cancel();
    m_echo.close();
    m_running = true;
    m_hop = 0;
    // A new trace owes nothing to the last one: an old reply address would end it at once
    // and an old stop flag before its first request.
    m_lastReply.clear();
    m_stop = false;
    reset(QString());
    m_resolver.start(hostText);
}

void TraceRoute::stop()
{
    if (!m_running)
        return;
    m_resolver.cancel();
    finish();
}

void TraceRoute::resolved(const Resolver::Result &result)
{
    if (result.outcome != Resolver::Outcome::Resolved) {
        // Tracing towards an address left from an earlier trace would mislead: report and stop.
        m_destination.clear();
        emit destinationChanged(m_destination);
        // A failure to read the local host name goes to the owner through a signal; a lookup
        // failure goes into the output.
        if (result.outcome == Resolver::Outcome::HostNameFailed)
            emit hostNameFailed(result.message);
        else
            append(result.message);
        finish();
        return;
    }
    m_address = result.address;
    m_destination = result.addressText;
    emit destinationChanged(m_destination);

    Routine r{u"frmNetTrace", u"vbIcmpCreateFile"};
    bool opened = false;
    r(10, [&] { opened = m_echo.open(); });
    if (!opened) {
        append(m_echo.failureText());
        finish();
        return;
    }
    append(EchoText::traceHeading(m_destination));
    m_ttl = 1;
    sendNext();
}

void TraceRoute::sendNext()
{
    if (m_stop) {
        m_stop = false;
        finish();
        return;
    }
    m_echo.send(m_address, QByteArray(DataSize, ' '), m_ttl, TimeoutMs);
}

void TraceRoute::answered(const IcmpEchoReply &reply)
{
    Routine r{u"frmNetTrace", u"vbIcmpSendEcho"};
    // m_hop counts answers, so line numbers run 1, 2, 3 even when the time-to-live skips a value.
    r(30, [&] { ++m_hop; });
    if (reply.replies > 0) {
        r(40, [&] {
            m_lastReply = Resolver::dottedText(reply.address);
            GetRCode(reply.status);
        });
    } else {
        // Without a reply, m_lastReply keeps the address of the previous hop that answered.
        r(50, [&] {
            GetRCode(reply.status);
            ++m_ttl; // with the step below, the next request skips one time-to-live value
        });
    }

    if (m_lastReply == m_destination) {
        append(EchoText::traceComplete());
        finish();
        return;
    }
    // Example: a reply at time-to-live 1 makes the next request use 2. If that request goes
    // unanswered, the one after uses 4.
    ++m_ttl;
    // Passing 255 ends the trace without the completion line.
    if (m_ttl > MaxTimeToLive) {
        finish();
        return;
    }
    sendNext();
}

void TraceRoute::GetRCode(quint32 status)
{
    Routine r{u"frmNetTrace", u"GetRCode"};
    r(10, [&] {
        const QString text = EchoText::traceStatusText(status);
        if (text.isEmpty()) // a router on the path: time-to-live expired in transit
            append(EchoText::traceLine(m_hop, m_lastReply));
        else if (status == 11010)
            append(EchoText::traceLine(m_hop, text));
        else if (status == 0)
            append(EchoText::traceLine(m_hop, m_destination));
        else {
            // Any other known status is written on its own, without a hop head. It stops the trace
            // at the next sendNext().
            append(text);
            m_stop = true;
        }
    });
}

void TraceRoute::finish()
{
    m_echo.close();
    m_running = false;
    emit finished();
}

void TraceRoute::reset(const QString &text)
{
    m_output = text;
    emit outputReset(text);
}

void TraceRoute::append(const QString &text)
{
    if (text.isEmpty())
        return;
    m_output += text;
    emit outputAppended(text);
}
