#pragma once

#include <QString>

// The settings archive "VMRA.357" in the program folder: between runs it holds the
// settings file "VMRA.ini" and the five group files "VMRA_U1.ini".."VMRA_U5.ini", joined
// with "$$$$$" into one text that is coded with the codec's first variant and then its
// second. While a routine runs, "VMRA.tmp" (the joined text) and "VMRA.35" (the first
// coding) are its working files.
namespace mod357File {

// Unpacks the archive into the six INI files (as many parts as the archive holds);
// does nothing without an archive. Failures are recorded under mod357File/Open357File
// and the next step runs, so a damaged archive leaves the INI files unwritten. INI files
// already in the folder (a run that never packed them, or a packing that failed) are
// packed first; when that fails they are kept and nothing is unpacked over them.
void Open357File(const QString &folder);

// Packs the INI files into the archive and deletes them. The new archive replaces the
// old one atomically, and the INI files are deleted only after that; when packing fails
// the old archive and the INI files stay as they were. An INI file that is missing keeps
// the part the archive already holds (a crash between replacing the archive and deleting
// the last INI file loses nothing). Failures are recorded under mod357File/Close357File.
void Close357File(const QString &folder);

// True when INI files of a run that never packed them lie in the folder: start-up packs
// them first (Close357File) instead of overwriting them with the older archive.
bool workingFilesLeft(const QString &folder);

} // namespace mod357File
