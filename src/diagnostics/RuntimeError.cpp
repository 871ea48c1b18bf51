/*
 * Builds RuntimeError values that carry a run-time error number and its description. fromFile uses
 * the errno of the failed call when there is one and otherwise maps the QFileDevice error.
 * describe and fromErrno hold the number tables that both paths rely on.
 */
#include "diagnostics/RuntimeError.h"

#include <QFileInfo>

#include <cerrno>

// The description is kept as a QString and also passed to std::runtime_error as UTF-8, so what()
// carries the same text.
RuntimeError::RuntimeError(long number, QString description)
    : std::runtime_error(description.toStdString()), m_number(number),
      m_description(std::move(description))
{}

// Numbers missing from describe's table get its generic application-defined text.
RuntimeError::RuntimeError(long number) : RuntimeError(number, ErrorNumber::describe(number)) {}

RuntimeError RuntimeError::fromErrno(int errnoValue)
{
    return RuntimeError(ErrorNumber::fromErrno(errnoValue));
}

RuntimeError RuntimeError::fromFile(const QFileDevice &file, int errnoValue)
{
    // Any nonzero errno wins. Only 0 falls through to the file's own error code.
    if (errnoValue != 0)
        return fromErrno(errnoValue);
    switch (file.error()) {
    // OpenError is split by existence: a missing path gives 53 and an existing one gives 70.
    case QFileDevice::OpenError:
        return RuntimeError(QFileInfo::exists(file.fileName()) ? ErrorNumber::PermissionDenied
                                                               : ErrorNumber::FileNotFound);
    case QFileDevice::PermissionsError:
        return RuntimeError(ErrorNumber::PermissionDenied);
    case QFileDevice::ResourceError:
        return RuntimeError(ErrorNumber::DiskFull);
    case QFileDevice::RenameError:
    case QFileDevice::RemoveError:
    case QFileDevice::CopyError:
        return RuntimeError(ErrorNumber::PathFileAccessError);
    // Any other value, including NoError, ReadError and WriteError, gives 57.
    default:
        return RuntimeError(ErrorNumber::DeviceIoError);
    }
}

namespace ErrorNumber {

QString describe(long number)
{
    // The default also covers CodecFailure and any other number not listed.
    switch (number) {
    case InvalidArgument:
        return QStringLiteral("Invalid procedure call or argument");
    case Overflow:
        return QStringLiteral("Overflow");
    case OutOfMemory:
        return QStringLiteral("Out of memory");
    case SubscriptOutOfRange:
        return QStringLiteral("Subscript out of range");
    case TypeMismatch:
        return QStringLiteral("Type mismatch");
    case BadFileNameOrNumber:
        return QStringLiteral("Bad file name or number");
    case FileNotFound:
        return QStringLiteral("File not found");
    case DeviceIoError:
        return QStringLiteral("Device I/O error");
    case DiskFull:
        return QStringLiteral("Disk full");
    case PermissionDenied:
        return QStringLiteral("Permission denied");
    case PathFileAccessError:
        return QStringLiteral("Path/File access error");
    case PathNotFound:
        return QStringLiteral("Path not found");
    case ObjectRequired:
        return QStringLiteral("Object required");
    default:
        return QStringLiteral("Application-defined or object-defined error");
    }
}

long fromErrno(int errnoValue)
{
    // Several errno values collapse into one number: EROFS gives 70, ENOSPC gives 61, and anything
    // unlisted gives 57.
    switch (errnoValue) {
    case ENOENT:
        return FileNotFound;
    case ENOTDIR:
        return PathNotFound;
    case EACCES:
    case EPERM:
    case EROFS:
    case ETXTBSY:
        return PermissionDenied;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
        return DiskFull;
    case ENOMEM:
        return OutOfMemory;
    case EBADF:
    case ENAMETOOLONG:
        return BadFileNameOrNumber;
    case EISDIR:
    case EEXIST:
    case EBUSY:
    case EXDEV:
    case ENOTEMPTY:
    case ELOOP:
        return PathFileAccessError;
    case EINVAL:
        return InvalidArgument;
    case ERANGE:
    case EOVERFLOW:
        return Overflow;
    default:
        return DeviceIoError;
    }
}

} // namespace ErrorNumber
