#pragma once

#include <QString>

#include <functional>
#include <optional>

// The contents of new settings files and the routine that writes the missing ones.
namespace DefaultFiles {

// The content of a new "VMRA.ini" without the CR LF that SaveFile adds.
QString settingsFileText();
// The content of a new group file whose D keys hold delayText, without the final CR LF.
QString groupFileText(const QString &delayText);

// The default-delay text for a connection-speed slider position: 1 "30", 2 "20",
// 3 "10", 4 "5"; nothing for any other position.
std::optional<QString> delayForSlider(int position);

// Writes each of the six files missing from folder (names compared without regard to
// case) with its default content; failures are logged under frmMain/CreateNewINIFile and
// the next file is tried. delayText is asked for the default delay when a group file is
// written (the options dialog's delay box).
void CreateNewINIFile(const QString &folder, const std::function<QString()> &delayText);

} // namespace DefaultFiles
