#pragma once

#include "nettools/Resolver.h"
#include "platform/IcmpEcho.h"

#include <QObject>
#include <QString>

// One trace: resolves the host and sends echo requests with a time-to-live from 1 upwards,
// one numbered line per request, until the destination answers, an error status arrives or
// the time-to-live passes 255. An unanswered request makes the next one skip a
// time-to-live value. Everything waits in the event loop.
class TraceRoute final : public QObject
{
    Q_OBJECT

public:
    static constexpr int MaxTimeToLive = 255;
    static constexpr int TimeoutMs = 2700;
    static constexpr int DataSize = 32;

    explicit TraceRoute(QObject *parent = nullptr);

    // Starts a trace with the text of the Host box; a trace still running is abandoned.
    void start(const QString &hostText);
    // Abandons the running trace; finished() follows.
    void stop();
    bool isRunning() const { return m_running; }
    const QString &output() const { return m_output; }

signals:
    void hostTextChanged(const QString &text);
    // The resolved address as dotted text ("" when the host could not be resolved).
    void destinationChanged(const QString &text);
    // The local host name could not be read ("WSock32 Error n"); the owner shows it.
    void hostNameFailed(const QString &message);
    void outputReset(const QString &text);
    void outputAppended(const QString &text);
    void finished();

private:
    void resolved(const Resolver::Result &result);
    void sendNext();
    void answered(const IcmpEchoReply &reply);
    void GetRCode(quint32 status);
    void finish();
    void reset(const QString &text);
    void append(const QString &text);

    Resolver m_resolver;
    IcmpEcho m_echo;
    QString m_output;
    quint32 m_address = 0;
    QString m_destination;
    QString m_lastReply;
    int m_hop = 0;
    int m_ttl = 1;
    bool m_stop = false;
    bool m_running = false;
};
