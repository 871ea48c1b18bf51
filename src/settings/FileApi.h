#pragma once

#include <QString>

// The INI primitives and plain file helpers of the program. Paths of the program's own
// files are resolved in the program folder without regard to case.
namespace modFileAPI {

// The settings path for a suffix: "" is "VMRA.ini", "_U1".."_U5" the group files.
QString settingsPath(const QString &suffix);

// The value of key in section "Settings" of the file with that suffix: "0" when the key
// or the file is absent, blanks around dropped, at most 254 characters. A failure is
// logged and yields the empty text.
QString ReadINIFile(const QString &key, const QString &suffix = {});
// Writes key = value into section "Settings" (file and section created when missing),
// atomically. Returns nonzero on success; a failure is logged and returns 0.
long WriteINIFile(const QString &key, const QString &value, const QString &suffix = {});

// Replaces the whole file with text + CR LF, atomically; a failure is logged.
void SaveFile(const QString &path, const QString &text);
// The whole file as text; the empty text when no file matches. Read failures throw.
QString LoadFile(const QString &path);
// True when the listing for path (which may hold * and ? in its last part) is not empty.
bool FileExists(const QString &path);
// Copies source to destination (blanks around both trimmed), overwriting; the copy keeps
// the source's permissions. Returns nonzero on success; a failure is logged and returns 0.
long CopyAFile(const QString &source, const QString &destination);
// The value of key in section "InternetShortcut" of an INI-format file, "(Error)" when
// the key or the file is absent or the file cannot be read (that failure is logged), at
// most 254 characters.
QString ReadURLFile(const QString &key, const QString &file);

} // namespace modFileAPI
