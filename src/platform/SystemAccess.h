#pragma once

#include <QByteArray>
#include <QString>

// What the operating system allows this process: exclusive private files, writable
// folders, superuser rights.
namespace SystemAccess {

// Creates path exclusively (never opening an existing file or following a link there),
// readable and writable by the owner only, and writes bytes into it. Returns false when
// the name is taken; throws RuntimeError on any other failure, leaving no file behind.
bool createExclusive(const QString &path, const QByteArray &bytes);

// True when the process may create files in folder.
bool isWritableFolder(const QString &folder);

// True when the process runs with the rights of the superuser.
bool runningAsRoot();

} // namespace SystemAccess
