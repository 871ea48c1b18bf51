#pragma once

#include <QString>

#include <optional>

// The system locations the program once kept in the registry, realised on Linux:
//   HKEY_CLASSES_ROOT  "http\shell\open\command" (default value): the desktop's default
//                      http handler's command line, field codes removed (else xdg-open)
//   HKEY_CURRENT_USER  "...\Explorer\Shell Folders" "Desktop"/"Favorites": those folders
//   HKEY_LOCAL_MACHINE "...\CurrentVersion\Run" "VMRA": the per-user autostart entry
// Any other key or value reads as Empty (nullopt), and writing or deleting it fails.
namespace modRegistry {

enum class Root
{
    ClassesRoot,
    CurrentUser,
    LocalMachine
};

inline const QString kBrowserCommandKey = QStringLiteral("http\\shell\\open\\command");
inline const QString kShellFoldersKey =
    QStringLiteral("Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders");
inline const QString kRunKey = QStringLiteral("SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Run");

std::optional<QString> ReadRegistryString(Root root, const QString &subkey,
                                          const QString &valueName);
// Throws RuntimeError when the location cannot be written.
void WriteRegistryString(Root root, const QString &subkey, const QString &valueName,
                         const QString &text);
// Throws RuntimeError when the location cannot be removed; an absent value is no failure.
void DeleteRegistryValue(Root root, const QString &subkey, const QString &valueName);

} // namespace modRegistry
