#pragma once

#include <functional>

class frmMain;

// The program's run: the termination signals, the main window's start-up, the window shown,
// the event loop. A QApplication must exist.
namespace Application {

// Returns the process's exit code. afterShow runs once the main window is shown (the main
// event loop about to run); test drivers use it to act on the window.
int run(const std::function<void(frmMain &)> &afterShow = {});

} // namespace Application
