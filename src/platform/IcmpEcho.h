#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QMetaType>
#include <QObject>
#include <QString>
#include <QTimer>

class QSocketNotifier;

// The answer to one echo request, in the terms of the classic ICMP echo functions.
struct IcmpEchoReply
{
    int replies = 0;           // 1 when an answer came (echo reply or an ICMP error), else 0
    quint32 address = 0;       // the answering address, IPv4 in host byte order
    quint32 status = 0;        // IP status, see IcmpStatus
    quint32 roundTripTime = 0; // milliseconds
    quint16 dataSize = 0;      // data bytes of an echo reply
    quint8 ttl = 0;            // time-to-live of the answer
};
Q_DECLARE_METATYPE(IcmpEchoReply)

// The IP status values of an echo request.
namespace IcmpStatus {
inline constexpr quint32 Success = 0;
inline constexpr quint32 DestinationNetUnreachable = 11002;
inline constexpr quint32 DestinationHostUnreachable = 11003;
inline constexpr quint32 DestinationProtocolUnreachable = 11004;
inline constexpr quint32 DestinationPortUnreachable = 11005;
inline constexpr quint32 PacketTooBig = 11009;
inline constexpr quint32 RequestTimedOut = 11010;
inline constexpr quint32 BadRoute = 11012;
inline constexpr quint32 TtlExpiredTransit = 11013;
inline constexpr quint32 TtlExpiredReassembly = 11014;
inline constexpr quint32 ParameterProblem = 11015;
inline constexpr quint32 SourceQuench = 11016;
inline constexpr quint32 GeneralFailure = 11050;

// The status of an ICMP answer of that type and code (0 for an echo reply).
quint32 fromIcmp(int type, int code);
} // namespace IcmpStatus

// Sends ICMP echo requests one at a time and reports the answer of each. Uses a ping socket
// (SOCK_DGRAM/IPPROTO_ICMP, allowed by net.ipv4.ping_group_range) and falls back to a raw
// socket where the process may open one. Waiting happens in the event loop: send() returns at
// once and finished() follows, so windows stay responsive.
class IcmpEcho final : public QObject
{
    Q_OBJECT

public:
    enum class SocketKind
    {
        None,
        Ping,
        Raw
    };

    explicit IcmpEcho(QObject *parent = nullptr);
    ~IcmpEcho() override;

    // Opens the socket (once). When neither kind can be opened, returns false and
    // failureText() says why and how to allow it.
    bool open();
    void close();
    bool isOpen() const { return m_fd >= 0; }
    SocketKind socketKind() const { return m_kind; }
    const QString &failureText() const { return m_failure; }

    // Sends one request to destination (IPv4, host byte order) with that data and
    // time-to-live; finished() reports the answer, or no reply after timeoutMs. It is always
    // emitted later from the event loop, never from within send(). A request still running is
    // dropped without a report.
    void send(quint32 destination, const QByteArray &data, int ttl, int timeoutMs);
    // Drops the running request; no finished() follows for it.
    void cancel();
    bool isBusy() const { return m_busy; }

signals:
    void finished(const IcmpEchoReply &reply);

private:
    void readPending();
    bool readErrorQueue();
    bool readAnswer();
    void complete(const IcmpEchoReply &reply);
    void timedOut();

    int m_fd = -1;
    SocketKind m_kind = SocketKind::None;
    QString m_failure;
    QSocketNotifier *m_notifier = nullptr;
    QTimer m_timer;
    QElapsedTimer m_clock;
    quint16 m_identifier = 0;
    quint16 m_sequence = 0;
    quint64 m_request = 0; // counts requests, so a late local report of a dropped one is ignored
    bool m_busy = false;
};
