/*
 * Runs one ping series as a chain of signals. start() hands the host text to the Resolver,
 * resolved() opens the ICMP handle, and each answered() writes a line and calls sendNext() until
 * five requests are done, so only one request waits at a time. finish() closes the handle, appends
 * the average when asked and clears m_running, which start() checks.
 */
#include "nettools/PingSeries.h"

#include "diagnostics/Routine.h"
#include "nettools/EchoText.h"

PingSeries::PingSeries(QObject *parent)
    : QObject(parent), m_resolver(QStringLiteral("frmNetPing"), QStringLiteral("vbGetHostByName"),
                                  Resolver::LongText::ResolveAsTyped)
{
    connect(&m_resolver, &Resolver::hostTextChanged, this, &PingSeries::hostTextChanged);
    connect(&m_resolver, &Resolver::finished, this, &PingSeries::resolved);
    connect(&m_echo, &IcmpEcho::finished, this, &PingSeries::answered);
}

void PingSeries::start(const QString &hostText)
{
    if (m_running)
        return;
    m_running = true;
    m_totalTime = 0;
    m_replyCount = 0;
    m_sent = 0;
    m_skip = false; // a skip left by the previous series must not swallow this one's reply
    reset(QString());
    m_resolver.start(hostText);
}

void PingSeries::resolved(const Resolver::Result &result)
{
    if (result.outcome != Resolver::Outcome::Resolved) {
        // The failure text replaces the output and no request is sent.
        reset(result.message);
        // A resolver failure still ends with the average line, which then reads 0ms.
        finish(true);
        return;
    }
    m_address = result.address;
    Routine r{u"frmNetPing", u"vbIcmpCreateFile"};
    bool opened = false;
    r(10, [&] { opened = m_echo.open(); });
    if (!opened) {
        append(m_echo.failureText());
        // Nothing was sent without an open handle, so the series ends without an average.
        finish(false);
        return;
    }
    sendNext();
}

void PingSeries::sendNext()
{
    if (m_sent >= Requests) {
        finish(true);
        return;
    }
    ++m_sent;
    m_echo.send(m_address, QByteArray(DataSize, ' '), TimeToLive, TimeoutMs);
}

void PingSeries::answered(const IcmpEchoReply &reply)
{
    Routine r{u"frmNetPing", u"vbIcmpSendEcho"};
    r(30, [&] {
        if (reply.replies == 0) {
            append(EchoText::pingTimeoutLine());
        } else if (m_skip) {
            m_skip = false;
        } else {
            ++m_replyCount;
            GetRCode(reply);
        }
    });
    sendNext();
}

void PingSeries::GetRCode(const IcmpEchoReply &reply)
{
    Routine r{u"frmNetPing", u"GetRCode"};
    r(10, [&] {
        const QString text = EchoText::pingStatusText(reply.status);
        // Only status 0 with a table text adds to the total. Any other status prints its table
        // text, or nothing when the table lacks it, and sets m_skip, so the next reply with
        // replies > 0 is neither printed nor counted.
        if (reply.status == 0 && !text.isEmpty()) {
            m_totalTime += reply.roundTripTime;
            append(EchoText::pingReplyLine(Resolver::dottedText(reply.address), reply.dataSize,
                                           reply.roundTripTime, reply.ttl));
        } else {
            m_skip = true;
            append(text);
        }
    });
}

void PingSeries::finish(bool withAverage)
{
    m_echo.close();
    if (withAverage) {
        // No reply at all leaves the total as it is: the average shows 0.
        const double average = m_replyCount > 0 ? m_totalTime / double(m_replyCount) : m_totalTime;
        append(EchoText::pingAverageLine(average));
    }
    m_running = false;
    emit finished();
}

void PingSeries::reset(const QString &text)
{
    m_output = text;
    emit outputReset(text);
}

void PingSeries::append(const QString &text)
{
    // An empty text, such as that of a status the table lacks, changes nothing and emits nothing.
    if (text.isEmpty())
        return;
    m_output += text;
    emit outputAppended(text);
}
