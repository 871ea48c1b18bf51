#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

// The system's name service, answering in socket error numbers.
namespace HostLookup {

// The local computer's name; on failure the empty text and *error 10000 + errno.
QString localHostName(long *error);

struct Answer
{
    quint32 address = 0; // the first IPv4 address, host byte order
    long error = 0;      // 0, or the socket error number of the failure
};

// Looks name up (IPv4, as a stream peer would); blocks until the name service answers.
Answer lookupIPv4(const QByteArray &name);

// The socket error number of a getaddrinfo failure: no such host 11001, try again 11002,
// non-recoverable 11003, no address of that kind 11004; a system failure is 10000 + errno.
long errorNumber(int gaiError, int errnoValue);

} // namespace HostLookup
