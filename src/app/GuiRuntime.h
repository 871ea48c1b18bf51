#pragma once

// Process-wide set-up that must happen around the QApplication.
namespace GuiRuntime {
// Before QApplication: the web engine refuses to run as root with its sandbox, so the
// sandbox is turned off then, with one notice on standard error.
void prepareEnvironment();
// After QApplication: the logger's own failures are shown in a critical message box.
void installMessageBoxes();
} // namespace GuiRuntime
