/*
 * Wraps gethostname and getaddrinfo and turns their failures into socket error numbers through
 * errorNumber. A lookup keeps only the first IPv4 address, in host byte order, or 0 with an error.
 */
#include "platform/HostLookup.h"

#include <arpa/inet.h>
#include <cerrno>
#include <netdb.h>
#include <sys/socket.h>
#include <unistd.h>

namespace HostLookup {

namespace {
constexpr long SocketErrorBase = 10000; // socket errors are 10000 + errno
}

QString localHostName(long *error)
{
    char buffer[256] = {};
    // The buffer starts zeroed and its last byte is never given to gethostname, so the name is
    // terminated even when truncated.
    if (::gethostname(buffer, sizeof buffer - 1) != 0) {
        if (error)
            *error = SocketErrorBase + errno;
        return {};
    }
    if (error)
        *error = 0;
    return QString::fromLocal8Bit(buffer);
}

Answer lookupIPv4(const QByteArray &name)
{
    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo *list = nullptr;
    const int gaiError = ::getaddrinfo(name.constData(), nullptr, &hints, &list);
    // errno is saved at once because it only matters for EAI_SYSTEM, and later calls could change
    // it.
    const int errnoValue = errno;
    Answer answer;
    if (gaiError != 0)
        answer.error = errorNumber(gaiError, errnoValue);
    else if (list && list->ai_addr)
        answer.address =
            ntohl(reinterpret_cast<const sockaddr_in *>(list->ai_addr)->sin_addr.s_addr);
    // The list is freed on every path, including a failure that still returned one.
    if (list)
        ::freeaddrinfo(list);
    return answer;
}

long errorNumber(int gaiError, int errnoValue)
{
    switch (gaiError) {
    case EAI_NONAME:
        return 11001;
    case EAI_AGAIN:
        return 11002;
#ifdef EAI_NODATA
    case EAI_NODATA:
        return 11004;
#endif
#ifdef EAI_ADDRFAMILY
    case EAI_ADDRFAMILY:
        return 11004;
#endif
    case EAI_SYSTEM:
        return SocketErrorBase + errnoValue;
    default: // EAI_FAIL and anything else the name service cannot recover from
        return 11003;
    }
}

} // namespace HostLookup
