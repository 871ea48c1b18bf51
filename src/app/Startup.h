#pragma once

class frmMain;

// The program's start-up: the loading of the main window, in its numbered steps. Each step
// is guarded: a failure is logged under frmMain/Form_Load and the next step runs.
namespace Startup {

// Runs the start-up on form; false when another copy runs from the same folder and this
// one must end at once, having read and written nothing.
bool Form_Load(frmMain &form);

// The prompt about an error log left by an earlier run (the last step of start-up).
void ErrorLogPrompt(frmMain &form);

} // namespace Startup
