#pragma once

#include "nettools/Resolver.h"
#include "platform/IcmpEcho.h"

#include <QObject>
#include <QString>

// One ping series: resolves the host, sends five echo requests of 32 blanks with
// time-to-live 255, one after another, and writes a line per answer and the average
// round-trip time into its output text. Everything waits in the event loop.
class PingSeries final : public QObject
{
    Q_OBJECT

public:
    static constexpr int Requests = 5;
    static constexpr int TimeToLive = 255;
    static constexpr int TimeoutMs = 2700;
    static constexpr int DataSize = 32;

    explicit PingSeries(QObject *parent = nullptr);

    // Starts a series with the text of the Host box. Ignored while a series runs.
    void start(const QString &hostText);
    bool isRunning() const { return m_running; }
    // The whole output of the current series.
    const QString &output() const { return m_output; }

signals:
    void hostTextChanged(const QString &text);
    // The output was replaced by text (emptied at the start, a resolver failure).
    void outputReset(const QString &text);
    void outputAppended(const QString &text);
    void finished();

private:
    void resolved(const Resolver::Result &result);
    void sendNext();
    void answered(const IcmpEchoReply &reply);
    void GetRCode(const IcmpEchoReply &reply);
    void finish(bool withAverage);
    void reset(const QString &text);
    void append(const QString &text);

    Resolver m_resolver;
    IcmpEcho m_echo;
    QString m_output;
    quint32 m_address = 0;
    double m_totalTime = 0;
    long m_replyCount = 0;
    int m_sent = 0;
    bool m_skip = false;
    bool m_running = false;
};
