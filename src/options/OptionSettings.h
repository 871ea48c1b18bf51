#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>
#include <utility>

// What the options dialog stores and what its clicks do, decided without a window: the eight
// check-list entries with their keys and help texts, the connection-speed presets, the check
// marks "Restore Defaults" sets, the keys "EXIT" writes, the delay applied to every slot, and
// the autostart entry behind "Start with Windows.".
namespace OptionSettings {

enum List
{
    StartupOptions = 0,
    ExitOptions = 1,
    OtherSettings = 2
};
enum StartupEntry
{
    LaunchOnStartup = 0,
    StartMinimized = 1,
    StartWithSystem = 2
};
enum ExitEntry
{
    CloseAfterBatch = 0
};
enum OtherEntry
{
    DisableMouseTracking = 0,
    PopupMenuForNoMouse = 1,
    SystraySupport = 2,
    HideToSystray = 3
};

inline constexpr int ListCount = 3;
inline constexpr int EntryCount = 8;

// One entry of the three check lists.
struct Entry
{
    int list;
    int index;
    QString text; // as the list shows it
    QString key;  // in the settings file
    QString help; // shown in the help area when the entry is clicked
};
// The eight entries in list order.
const std::array<Entry, EntryCount> &entries();
// The entry at list / index, nothing outside.
std::optional<Entry> entry(int list, int index);

// Help texts of the other controls.
QString sliderHelp();      // the mouse over the slider
QString delayBoxHelp();    // the mouse over the delay box
QString delayChangeHelp(); // a click into or a change of the delay box; the mouse over "Apply"

// A connection-speed preset of slider positions 1..4.
struct Preset
{
    QString caption;
    QString delay;
    QString help;
};
std::optional<Preset> preset(int position);

// The check marks of the three lists.
class CheckMarks
{
public:
    bool at(int list, int index) const;
    void set(int list, int index, bool checked);
    bool operator==(const CheckMarks &) const = default;

private:
    std::array<bool, EntryCount> m_checked{};
};

// "Restore Defaults": only "Enable Systray Support." and "Hide to systray when minimized."
// checked.
CheckMarks restoredDefaults();

// The keys "EXIT" writes from the check marks, in order, with their words "True"/"False":
// St0, St1, Sh0, Ot0..Ot3, then St2 so the next start shows "Start with Windows." as left.
QList<std::pair<QString, QString>> savedKeys(const CheckMarks &marks);
void saveCheckMarks(const CheckMarks &marks);
// Gn0..Gn4 as typed; an empty name is stored empty.
void saveGroupNames(const QStringList &names);
// "Disable Groups" under GU: "1" checked, "0" not.
void saveDisableGroups(bool checked);
// D01..D30 of all five group files: delay as typed.
void applyDelayToAllSlots(const QString &delay);
// The default delay to show on loading: the stored D while it is a whole number (a delay
// the user typed survives a restart), otherwise the preset of the slider position.
std::optional<QString> keptDelay(const QString &stored);

// The effects behind the check marks.
enum class Action
{
    WriteAutostart,
    RemoveAutostart,
    ShowPopupMenu,
    HidePopupMenu,
    ShowIcon,
    RemoveIcon,
    CheckSystray,
    UncheckHideToSystray
};

// A click on an entry, given the check marks after the click and whether the icon shows:
// the help text and the effects, in order.
struct ClickOutcome
{
    QString help;
    QList<Action> actions;
};
ClickOutcome listClick(int list, int index, const CheckMarks &marks, bool iconShown);

// The live state of the effects that check marks changed from code (opening, "Restore
// Defaults") may have left behind.
struct LiveState
{
    bool iconShown = false;
    bool popupMenuVisible = false;
    bool autostartPresent = false;
};
// "EXIT" brings the icon, the menu-bar popup menu and the autostart entry in line with the
// saved check marks; only what differs is acted on.
QList<Action> exitEffects(const CheckMarks &marks, const LiveState &live);

// The autostart entry: present or not; written to start this program's executable.
QString autostartProgram();
bool autostartPresent();
void writeAutostart();  // throws RuntimeError
void removeAutostart(); // throws RuntimeError

} // namespace OptionSettings
