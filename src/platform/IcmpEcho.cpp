/*
 * Sends one ICMP echo request at a time and reports its outcome through finished. open prefers an
 * unprivileged ping datagram socket and falls back to a raw socket. send builds the request with
 * the identifier and a new sequence number, sends it and starts the timeout. The socket notifier
 * calls readPending, which matches replies and router errors to the outstanding sequence.
 * complete, timedOut and queued local failures each end the request, and a new send or cancel
 * drops the old one. Without Linux support every send ends in GeneralFailure.
 */
#include "platform/IcmpEcho.h"

#include <QFile>
#include <QRandomGenerator>
#include <QSocketNotifier>

#if defined(Q_OS_LINUX)
#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <linux/errqueue.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>
#endif

namespace IcmpStatus {

// Maps an ICMP type and code to a status. Echo reply is Success, and destination-unreachable codes
// are grouped into net, host, protocol and port unreachable, packet too big and bad route. Time
// exceeded splits on codes 0 and 1. Any other pair is GeneralFailure.
quint32 fromIcmp(int type, int code)
{
    switch (type) {
    case 0:
        return Success;
    case 3:
        switch (code) {
        case 0:
        case 6:
        case 9:
        case 11:
            return DestinationNetUnreachable;
        case 1:
        case 7:
        case 8:
        case 10:
        case 12:
        case 13:
        case 14:
        case 15:
            return DestinationHostUnreachable;
        case 2:
            return DestinationProtocolUnreachable;
        case 3:
            return DestinationPortUnreachable;
        case 4:
            return PacketTooBig;
        case 5:
            return BadRoute;
        default:
            return GeneralFailure;
        }
    case 4:
        return SourceQuench;
    case 11:
        return code == 0 ? TtlExpiredTransit : code == 1 ? TtlExpiredReassembly : GeneralFailure;
    case 12:
        return ParameterProblem;
    default:
        return GeneralFailure;
    }
}

} // namespace IcmpStatus

namespace {

constexpr int EchoRequest = 8;
constexpr int EchoReply = 0;
constexpr int HeaderSize = 8; // type, code, checksum, identifier, sequence

// Reads two bytes in network order. It is used for checksum words and for the identifier at offset
// 4 and the sequence at offset 6.
quint16 readBigEndian16(const unsigned char *p)
{
    return quint16((p[0] << 8) | p[1]);
}

// The Internet checksum: 16-bit big-endian words are summed, an odd last byte is padded with a
// zero, carries are folded back in, and the result is inverted. The bytes 08 00 00 00 sum to
// 0x0800 and give 0xF7FF.
quint16 checksum(const QByteArray &bytes)
{
    quint32 sum = 0;
    const auto *p = reinterpret_cast<const unsigned char *>(bytes.constData());
    qsizetype n = bytes.size();
    for (; n > 1; p += 2, n -= 2)
        sum += readBigEndian16(p);
    if (n == 1)
        sum += quint32(p[0]) << 8;
    while (sum >> 16)
        sum = (sum & 0xffff) + (sum >> 16);
    return quint16(~sum);
}

#if defined(Q_OS_LINUX)
// Builds the message for when neither socket opens. It names both errno texts, the effective group
// and the current ping_group_range, which is empty if the file cannot be read.
QString openFailureText(int pingErrno, int rawErrno)
{
    QString range;
    QFile file(QStringLiteral("/proc/sys/net/ipv4/ping_group_range"));
    if (file.open(QIODevice::ReadOnly))
        range = QString::fromLatin1(file.readAll()).simplified();
    const QString crlf = QStringLiteral("\r\n");
    return QStringLiteral("Ping and trace route cannot send ICMP echo requests here.") + crlf +
           QStringLiteral("A ping socket is refused (%1): the group of this program (%2) is not "
                          "within net.ipv4.ping_group_range (now \"%3\").")
               .arg(QString::fromLocal8Bit(std::strerror(pingErrno)))
               .arg(::getegid())
               .arg(range) +
           crlf +
           QStringLiteral("A raw socket is refused (%1): it needs the CAP_NET_RAW capability.")
               .arg(QString::fromLocal8Bit(std::strerror(rawErrno))) +
           crlf + crlf +
           QStringLiteral("To allow ping sockets for all users, run as administrator:") + crlf +
           QStringLiteral("    sysctl -w net.ipv4.ping_group_range=\"0 2147483647\"") + crlf +
           QStringLiteral("and add \"net.ipv4.ping_group_range = 0 2147483647\" to a file in "
                          "/etc/sysctl.d to keep it.") +
           crlf;
}

IcmpEchoReply failedLocally()
{
    IcmpEchoReply reply;
    reply.status = IcmpStatus::GeneralFailure;
    return reply;
}

// Finds the IP_TTL control message that IP_RECVTTL asks for. Returns 0 when none arrived.
int receivedTtl(msghdr &message)
{
    for (cmsghdr *c = CMSG_FIRSTHDR(&message); c; c = CMSG_NXTHDR(&message, c)) {
        if (c->cmsg_level == IPPROTO_IP && c->cmsg_type == IP_TTL) {
            int ttl = 0;
            std::memcpy(&ttl, CMSG_DATA(c), sizeof ttl);
            return ttl;
        }
    }
    return 0;
}
#endif

} // namespace

IcmpEcho::IcmpEcho(QObject *parent) : QObject(parent)
{
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &IcmpEcho::timedOut);
}

IcmpEcho::~IcmpEcho()
{
    close();
}

#if defined(Q_OS_LINUX)

bool IcmpEcho::open()
{
    // Opening an echo that is already open does nothing and reports success.
    if (m_fd >= 0)
        return true;
    m_failure.clear();
    int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, IPPROTO_ICMP);
    if (fd >= 0) {
        m_kind = SocketKind::Ping;
        const int on = 1;
        // Router answers (time exceeded, unreachable) come through the error queue.
        ::setsockopt(fd, IPPROTO_IP, IP_RECVERR, &on, sizeof on);
        ::setsockopt(fd, IPPROTO_IP, IP_RECVTTL, &on, sizeof on);
    } else {
        // errno is kept before the raw attempt overwrites it, so the failure text can name both
        // causes.
        const int pingErrno = errno;
        fd = ::socket(AF_INET, SOCK_RAW | SOCK_NONBLOCK | SOCK_CLOEXEC, IPPROTO_ICMP);
        if (fd < 0) {
            m_failure = openFailureText(pingErrno, errno);
            return false;
        }
        m_kind = SocketKind::Raw;
        // Only echo replies and the errors that can answer an echo request.
        constexpr int solRaw = 255, icmpFilter = 1;
        // The raw socket's filter takes a mask of types to block. Everything except echo reply and
        // the error types 3, 4, 11 and 12, which fromIcmp maps, is dropped before it reaches this
        // socket.
        const quint32 wanted = (1u << EchoReply) | (1u << 3) | (1u << 4) | (1u << 11) | (1u << 12);
        const quint32 blocked = ~wanted;
        ::setsockopt(fd, solRaw, icmpFilter, &blocked, sizeof blocked);
        // A random identifier is set only for the raw socket. readAnswer uses it to tell this
        // object's replies and quoted requests from others a raw socket also receives.
        m_identifier = quint16(QRandomGenerator::global()->generate());
    }
    m_fd = fd;
    // The notifier is owned by this object and exists only while the socket is open.
    m_notifier = new QSocketNotifier(qintptr(fd), QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &IcmpEcho::readPending);
    return true;
}

void IcmpEcho::close()
{
    cancel();
    if (m_notifier) { // close() may run inside the notifier's own signal
        m_notifier->setEnabled(false);
        m_notifier->deleteLater();
        m_notifier = nullptr;
    }
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
    m_kind = SocketKind::None;
}

void IcmpEcho::send(quint32 destination, const QByteArray &data, int ttl, int timeoutMs)
{
    // Each send cancels the previous request and takes a new request number and sequence number.
    // Late answers carrying the old sequence are skipped by the readers.
    cancel();
    const quint64 request = ++m_request;
    m_busy = true;
    ++m_sequence;

    // Local failures are reported from the event loop, never inside send. They apply only if this
    // request is still current, so a cancel or newer send in between turns the queued failure into
    // nothing.
    const auto failLater = [this, request] {
        QTimer::singleShot(0, this, [this, request] {
            if (m_busy && m_request == request)
                complete(failedLocally());
        });
    };
    if (m_fd < 0) {
        failLater();
        return;
    }

    // Header layout: type at 0, code at 1, checksum at 2-3, identifier at 4-5 and sequence at 6-7,
    // all big-endian. The caller's data follows.
    QByteArray packet(HeaderSize, '\0');
    packet[0] = char(EchoRequest);
    packet[4] = char(m_identifier >> 8);
    packet[5] = char(m_identifier & 0xff);
    packet[6] = char(m_sequence >> 8);
    packet[7] = char(m_sequence & 0xff);
    packet += data;
    if (m_kind == SocketKind::Raw) { // the kernel fills in both for a ping socket
        // The checksum is computed while its own two bytes are still zero, as the algorithm
        // requires.
        const quint16 sum = checksum(packet);
        packet[2] = char(sum >> 8);
        packet[3] = char(sum & 0xff);
    }

    // The TTL is clamped to 1..255, so 0 becomes 1 and 300 becomes 255.
    const int hops = qBound(1, ttl, 255);
    ::setsockopt(m_fd, IPPROTO_IP, IP_TTL, &hops, sizeof hops);
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_addr.s_addr = htonl(destination);
    // The clock starts just before sendto, so round-trip times leave out the packet building.
    m_clock.start();
    const ssize_t sent = ::sendto(m_fd, packet.constData(), size_t(packet.size()), 0,
                                  reinterpret_cast<const sockaddr *>(&to), sizeof to);
    if (sent < 0) {
        failLater();
        return;
    }
    // A negative timeout is taken as 0.
    m_timer.start(qMax(0, timeoutMs));
}

void IcmpEcho::readPending()
{
    // Drain everything that is queued; answers of dropped requests are skipped.
    while (m_fd >= 0 && readErrorQueue()) {
    }
    // m_fd is checked before every read because a finished handler may close the socket. Each
    // reader returns false once nothing is left.
    while (m_fd >= 0 && readAnswer()) {
    }
}

bool IcmpEcho::readErrorQueue()
{
    // Only the ping socket asked for IP_RECVERR, so a raw socket has no error queue to read.
    if (m_kind != SocketKind::Ping)
        return false;
    // The payload is the queued copy of the request that was sent, so its sequence sits at offset
    // 6.
    unsigned char original[512];
    alignas(cmsghdr) unsigned char control[512];
    iovec io{original, sizeof original};
    msghdr message{};
    message.msg_iov = &io;
    message.msg_iovlen = 1;
    message.msg_control = control;
    message.msg_controllen = sizeof control;
    const ssize_t n = ::recvmsg(m_fd, &message, MSG_ERRQUEUE | MSG_DONTWAIT);
    if (n < 0)
        return false;

    const sock_extended_err *error = nullptr;
    for (cmsghdr *c = CMSG_FIRSTHDR(&message); c; c = CMSG_NXTHDR(&message, c)) {
        if (c->cmsg_level == IPPROTO_IP && c->cmsg_type == IP_RECVERR)
            error = reinterpret_cast<const sock_extended_err *>(CMSG_DATA(c));
    }
    // The queued copy of our own request tells which request the error belongs to.
    if (!error || !m_busy || n < HeaderSize || readBigEndian16(original + 6) != m_sequence)
        return true;

    IcmpEchoReply reply;
    // An ICMP origin means a router or host answered, for example with time exceeded, and the
    // offender address names it. An error raised locally becomes GeneralFailure.
    if (error->ee_origin == SO_EE_ORIGIN_ICMP) {
        reply.replies = 1;
        reply.status = IcmpStatus::fromIcmp(error->ee_type, error->ee_code);
        sockaddr_in offender{};
        std::memcpy(&offender, SO_EE_OFFENDER(error), sizeof offender);
        if (offender.sin_family == AF_INET)
            reply.address = ntohl(offender.sin_addr.s_addr);
        reply.ttl = quint8(receivedTtl(message));
        reply.roundTripTime = quint32(m_clock.elapsed());
    } else {
        reply = failedLocally();
    }
    complete(reply);
    return true;
}

bool IcmpEcho::readAnswer()
{
    unsigned char packet[1024];
    alignas(cmsghdr) unsigned char control[256];
    iovec io{packet, sizeof packet};
    sockaddr_in from{};
    msghdr message{};
    message.msg_name = &from;
    message.msg_namelen = sizeof from;
    message.msg_iov = &io;
    message.msg_iovlen = 1;
    message.msg_control = control;
    message.msg_controllen = sizeof control;
    const ssize_t n = ::recvmsg(m_fd, &message, MSG_DONTWAIT);
    if (n < 0) // nothing left, or a pending socket error whose details are in the error queue
        return errno != EAGAIN && errno != EWOULDBLOCK && errno != EBADF && readErrorQueue();
    // Answers that arrive with no request outstanding are read and discarded.
    if (!m_busy)
        return true;

    IcmpEchoReply reply;
    reply.address = ntohl(from.sin_addr.s_addr);
    const unsigned char *icmp = packet;
    qsizetype length = n;
    if (m_kind == SocketKind::Raw) {
        // A raw socket delivers the IP header too. Its length is the low nibble in 32-bit words,
        // so 0x45 gives 20 bytes, and byte 8 is the TTL.
        const int ipHeader = (packet[0] & 0x0f) * 4;
        if (length < ipHeader + HeaderSize)
            return true;
        reply.ttl = packet[8];
        icmp = packet + ipHeader;
        length -= ipHeader;
    } else {
        if (length < HeaderSize)
            return true;
        // A ping socket delivers only the ICMP message, so the TTL comes from the control message.
        reply.ttl = quint8(receivedTtl(message));
    }

    const int type = icmp[0];
    if (type == EchoReply) {
        // A ping socket only sees its own identifier; a raw socket sees every reply.
        if ((m_kind == SocketKind::Raw && readBigEndian16(icmp + 4) != m_identifier) ||
            readBigEndian16(icmp + 6) != m_sequence)
            return true;
        // dataSize counts the echoed payload after the 8-byte header.
        reply.dataSize = quint16(length - HeaderSize);
    } else {
        // An ICMP error quotes the IP header and the first 8 bytes of our request.
        const unsigned char *quoted = icmp + HeaderSize;
        const qsizetype quotedLength = length - HeaderSize;
        // Only a raw socket sees ICMP errors on this path. 20 bytes is the smallest quoted IP
        // header.
        if (m_kind != SocketKind::Raw || quotedLength < 20)
            return true;
        const int quotedHeader = (quoted[0] & 0x0f) * 4;
        // Byte 9 of the quoted IP header is its protocol. The quoted request must be an echo
        // request carrying this identifier and the current sequence.
        if (quoted[9] != IPPROTO_ICMP || quotedLength < quotedHeader + HeaderSize)
            return true;
        const unsigned char *request = quoted + quotedHeader;
        if (request[0] != EchoRequest || readBigEndian16(request + 4) != m_identifier ||
            readBigEndian16(request + 6) != m_sequence)
            return true;
    }
    reply.replies = 1;
    // The status comes from the arriving message's type and code. A matched type 11 code 0 error
    // therefore gives TtlExpiredTransit, with the router as address.
    reply.status = IcmpStatus::fromIcmp(type, icmp[1]);
    reply.roundTripTime = quint32(m_clock.elapsed());
    complete(reply);
    return true;
}

#else // no ICMP echo facility on this system

bool IcmpEcho::open()
{
    // Opening always fails here with this text. send still completes later with GeneralFailure, so
    // callers see the same flow of events.
    m_failure = QStringLiteral("Ping and trace route are not available on this system.\r\n");
    return false;
}

void IcmpEcho::close()
{
    cancel();
}

void IcmpEcho::send(quint32, const QByteArray &, int, int)
{
    cancel();
    const quint64 request = ++m_request;
    m_busy = true;
    QTimer::singleShot(0, this, [this, request] {
        if (m_busy && m_request == request) {
            IcmpEchoReply reply;
            reply.status = IcmpStatus::GeneralFailure;
            complete(reply);
        }
    });
}

void IcmpEcho::readPending() {}

#endif

void IcmpEcho::cancel()
{
    // The request number is left unchanged. Queued failures and late replies are ignored because
    // m_busy is false.
    m_timer.stop();
    m_busy = false;
}

void IcmpEcho::complete(const IcmpEchoReply &reply)
{
    m_timer.stop();
    // Busy is cleared before emitting, so a handler may start the next send from inside finished.
    m_busy = false;
    emit finished(reply);
}

void IcmpEcho::timedOut()
{
    // A timeout that arrives after completion or cancel is ignored.
    if (!m_busy)
        return;
    IcmpEchoReply reply;
    reply.status = IcmpStatus::RequestTimedOut;
    complete(reply);
}
