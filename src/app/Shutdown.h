#pragma once

class frmMain;

// The program's shut-down: the unloading of the main window. Saves what is kept in memory,
// packs the settings into the archive and ends the process; every step is guarded and
// logged under frmMain/Form_Unload.
namespace Shutdown {

void Form_Unload(frmMain &form);

// The default end of the process after shut-down: the main event loop ends (the program
// returns from main), or, when shut-down ran inside a nested loop (a modal box, a pause) or
// before the main loop, the process exits at once so that no caller's work resumes.
void endProcess(const frmMain &form, int code);

} // namespace Shutdown
