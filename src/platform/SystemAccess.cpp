/*
 * Thin POSIX wrappers that report unexpected failures as RuntimeError built from errno: exclusive
 * creation of an owner-only file with given contents, a write-permission test on a folder (false
 * for an empty name), and a superuser check.
 */
#include "platform/SystemAccess.h"

#include "diagnostics/RuntimeError.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace SystemAccess {

namespace {

void writeAll(int fd, const QByteArray &bytes)
{
    const char *data = bytes.constData();
    qsizetype left = bytes.size();
    // write() may store fewer bytes than asked, so each partial count advances the pointer; EINTR
    // retries with nothing written.
    while (left > 0) {
        const ssize_t n = ::write(fd, data, size_t(left));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            throw RuntimeError::fromErrno(errno);
        }
        data += n;
        left -= n;
    }
}

} // namespace

bool createExclusive(const QString &path, const QByteArray &bytes)
{
    const QByteArray name = QFile::encodeName(path);
    const int fd =
        ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) {
        // ELOOP is what O_NOFOLLOW gives for a symbolic link at path, so a link counts as a taken
        // name, just like an existing file.
        if (errno == EEXIST || errno == ELOOP)
            return false;
        throw RuntimeError::fromErrno(errno);
    }
    try {
        writeAll(fd, bytes);
    } catch (...) {
        ::close(fd);
        ::unlink(name.constData());
        throw;
    }
    if (::close(fd) != 0) {
        // errno is saved first because unlink may overwrite it.
        const int error = errno;
        ::unlink(name.constData());
        throw RuntimeError::fromErrno(error);
    }
    return true;
}

bool isWritableFolder(const QString &folder)
{
    return !folder.isEmpty() && ::access(QFile::encodeName(folder).constData(), W_OK) == 0;
}

bool runningAsRoot()
{
    return ::geteuid() == 0;
}

} // namespace SystemAccess
