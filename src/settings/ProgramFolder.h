#pragma once

#include <QString>

// The program folder: where the settings, the archive and the error log live.
namespace ProgramFolder {

// The folder in use (empty until set).
QString path();
void set(const QString &folder);

// The executable's folder when it is writable and not an installed copy (one whose
// desktop entry lies in ../share/applications), else the per-user data folder
// (~/.local/share/Velmora), created when missing. Tests run a copy in a folder of their
// own through the environment variable VELMORA_PROGRAM_FOLDER, which replaces both.
QString detect();

// folder + "/" + name, without doubling a separator the folder already ends with.
QString join(const QString &folder, const QString &name);

// The path of name in folder, matched without regard to case: an existing entry whose
// name differs only in case is used, otherwise folder/name.
QString resolve(const QString &folder, const QString &name);

// resolve(path(), name)
QString file(const QString &name);

} // namespace ProgramFolder
