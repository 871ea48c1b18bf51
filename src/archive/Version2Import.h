#pragma once

#include <QString>

#include <array>
#include <optional>

// Takes over the settings that version 2 left in its per-user store: the group names, the
// current group, the start count, four options and up to 24 addresses with their delays
// per group. The settings files are written here; the form applies the result to its
// controls.
namespace Version2Import {

inline constexpr int SlotCount = 24;

// Where version 2's settings are: QSettings in INI format, per user, application "Brantle".
QString storeFileName();

struct Result
{
    // Group names for the options dialog's name boxes and the selector, in group order.
    std::array<QString, 5> groupNames;
    // The group to select after the import; -1 leaves the selector as it is.
    int groupIndex = -1;
    // What the import added to the stored start count; the main window adds it to its own.
    long addedStarts = 0;
    // Check marks of the four options entries.
    bool disableMouseTracking = false; // "Disable Mouse Tracking Effects."
    bool launchOnStartup = false;      // "Launch URL's on startup."
    bool startWithWindows = false;     // "Start with Windows."
    bool closeAfterBatch = false;      // "Close program after batch process."
    // Imported addresses of the group groupIndex by slot index; the other slots keep theirs.
    std::array<std::optional<QString>, SlotCount> shownAddresses;
};

// Runs the import; selectedGroup is the group the selector shows now. Failing steps are
// recorded under frmMain, mnuActionsImport_Click and the import goes on.
Result run(int selectedGroup);

} // namespace Version2Import
