/*
 * Maps a few registry-style reads, writes and deletes onto the platform's own locations through
 * SystemLocations, matching root, key and value name. The helper is compares texts without regard
 * to case, and isRunValue picks out the one autostart value that may be written or removed. Any
 * other location reads as nullopt, and writing or deleting it throws PermissionDenied.
 */
#include "platform/modRegistry.h"

#include "diagnostics/RuntimeError.h"
#include "platform/SystemLocations.h"

namespace modRegistry {

namespace {

bool is(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// Only the machine root's Run key with value name VMRA qualifies. The same value under CurrentUser
// does not.
bool isRunValue(Root root, const QString &subkey, const QString &valueName)
{
    return root == Root::LocalMachine && is(subkey, kRunKey) &&
           is(valueName, QStringLiteral("VMRA"));
}

} // namespace

std::optional<QString> ReadRegistryString(Root root, const QString &subkey,
                                          const QString &valueName)
{
    // Only the default value of the browser command key matches, that is, an empty value name.
    if (root == Root::ClassesRoot && is(subkey, kBrowserCommandKey) && valueName.isEmpty())
        return SystemLocations::defaultBrowserCommandLine();
    if (root == Root::CurrentUser && is(subkey, kShellFoldersKey)) {
        if (is(valueName, QStringLiteral("Desktop")))
            return SystemLocations::desktopFolder();
        if (is(valueName, QStringLiteral("Favorites")))
            return SystemLocations::favoritesFolder();
    }
    if (isRunValue(root, subkey, valueName))
        return SystemLocations::autostartCommand();
    return std::nullopt;
}

void WriteRegistryString(Root root, const QString &subkey, const QString &valueName,
                         const QString &text)
{
    if (!isRunValue(root, subkey, valueName))
        throw RuntimeError(ErrorNumber::PermissionDenied);
    SystemLocations::setAutostart(text);
}

void DeleteRegistryValue(Root root, const QString &subkey, const QString &valueName)
{
    if (!isRunValue(root, subkey, valueName))
        throw RuntimeError(ErrorNumber::PermissionDenied);
    SystemLocations::removeAutostart();
}

} // namespace modRegistry
