#pragma once

#include <QFileDevice>
#include <QString>

#include <stdexcept>

// A run-time failure with the number and description an error-log record carries.
// Numbers follow the familiar run-time error numbers (see ErrorNumber).
class RuntimeError : public std::runtime_error
{
public:
    RuntimeError(long number, QString description);
    explicit RuntimeError(long number); // the standard description of that number

    long number() const noexcept { return m_number; }
    const QString &description() const noexcept { return m_description; }

    // The failure that matches an errno value (ENOENT -> 53 File not found, ...).
    static RuntimeError fromErrno(int errnoValue);
    // The failure that matches a failed QFile/QSaveFile operation; the errno of the
    // failed call is used when it is more precise.
    static RuntimeError fromFile(const QFileDevice &file, int errnoValue = 0);

private:
    long m_number;
    QString m_description;
};

namespace ErrorNumber {
inline constexpr long InvalidArgument = 5;
inline constexpr long Overflow = 6;
inline constexpr long OutOfMemory = 7;
inline constexpr long SubscriptOutOfRange = 9;
inline constexpr long TypeMismatch = 13;
inline constexpr long BadFileNameOrNumber = 52;
inline constexpr long FileNotFound = 53;
inline constexpr long DeviceIoError = 57;
inline constexpr long DiskFull = 61;
inline constexpr long PermissionDenied = 70;
inline constexpr long PathFileAccessError = 75;
inline constexpr long PathNotFound = 76;
inline constexpr long ObjectRequired = 424;
inline constexpr long CodecFailure = -2147221504; // the archive codec's own failures

// The standard description of a run-time error number ("File not found").
QString describe(long number);
// Maps an errno value onto the run-time error numbers; 57 for anything unknown.
long fromErrno(int errnoValue);
} // namespace ErrorNumber
