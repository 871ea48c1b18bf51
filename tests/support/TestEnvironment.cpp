// Linked into every test as an object file: before main runs, HOME and the XDG folders
// point into a fresh folder of this test, so no test reads or writes the user's files.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QtGlobal>

#include <cstdlib>
#include <unistd.h>

namespace {

void prepare()
{
    QByteArray root = qgetenv("VELMORA_TEST_ROOT");
    if (root.isEmpty())
        root = QDir::tempPath().toLocal8Bit() + "/velmora-test-" +
               QByteArray::number(qint64(::getpid()));
    QDir(QString::fromLocal8Bit(root)).removeRecursively();
    const struct
    {
        const char *variable;
        const char *folder;
    } folders[] = {{"HOME", "/home"},
                   {"XDG_CONFIG_HOME", "/home/.config"},
                   {"XDG_DATA_HOME", "/home/.local/share"},
                   {"XDG_CACHE_HOME", "/home/.cache"},
                   {"XDG_RUNTIME_DIR", "/runtime"},
                   {"TEMP", "/tmp"}};
    for (const auto &f : folders) {
        const QByteArray path = root + f.folder;
        QDir().mkpath(QString::fromLocal8Bit(path));
        qputenv(f.variable, path);
    }
    QFile::setPermissions(QString::fromLocal8Bit(root + "/runtime"),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    // The desktop's folders would otherwise come from the user's own configuration.
    qputenv("XDG_DATA_DIRS", root + "/home/.local/share:/usr/share");
    qputenv("XDG_CONFIG_DIRS", root + "/home/.config");
}

struct Prepare
{
    Prepare() { prepare(); }
} prepareBeforeMain;

} // namespace
