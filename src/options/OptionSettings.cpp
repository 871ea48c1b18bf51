/*
 * Holds the options dialog's rules as plain functions over a fixed table of eight entries, so the
 * dialog only shows the results and carries out the returned actions. Each entry is found by its
 * list and index through a linear search that gives its table position. CheckMarks keeps one flag
 * per position, and every lookup goes through that search, so unknown pairs read as unchecked and
 * are ignored on set. Clicks and the exit path return Action lists for the caller to perform. The
 * save functions write the settings file directly, and the autostart functions write the registry
 * directly.
 */
#include "options/OptionSettings.h"

#include "diagnostics/Routine.h"
#include "platform/modRegistry.h"
#include "settings/Conversions.h"
#include "settings/DefaultFiles.h"
#include "settings/FileApi.h"
#include "settings/SettingsKeys.h"

#include <QCoreApplication>

namespace OptionSettings {

namespace {

// The value name under the Run key. All three autostart functions use it, so the entry that is
// written is the same one later found and removed.
const QString RunValue = QStringLiteral("VMRA");

// Returns the table position of list/index, or -1 when no entry has that pair. For example,
// OtherSettings/HideToSystray is position 7.
int position(int list, int index)
{
    const auto &all = entries();
    for (std::size_t i = 0; i < all.size(); ++i)
        if (all[i].list == list && all[i].index == index)
            return int(i);
    return -1;
}

} // namespace

const std::array<Entry, EntryCount> &entries()
{
    // Ordered by list and then by index, matching the enums, so the table position also picks the
    // check-mark slot.
    static const std::array<Entry, EntryCount> table = {{
        {StartupOptions, LaunchOnStartup, QStringLiteral("Launch URL's on startup."),
         QStringLiteral("St0"),
         QStringLiteral(
             "This will cause all enabled URL's to be launched when the program is started.")},
        {StartupOptions, StartMinimized, QStringLiteral("Start Minimized."), QStringLiteral("St1"),
         QStringLiteral("This will cause this program to start minimized to the System Tray.")},
        {StartupOptions, StartWithSystem, QStringLiteral("Start with Windows."),
         QStringLiteral("St2"),
         QStringLiteral("This will enable this program to start when windows starts.")},
        {ExitOptions, CloseAfterBatch, QStringLiteral("Close program after batch process."),
         QStringLiteral("Sh0"),
         QStringLiteral("Close after all URL's are launched.  A small window appears allowing "
                        "you to cancel the timer.")},
        {OtherSettings, DisableMouseTracking, QStringLiteral("Disable Mouse Tracking Effects."),
         QStringLiteral("Ot0"),
         QStringLiteral("This will disable hot tracking effects of mouse movements.")},
        {OtherSettings, PopupMenuForNoMouse, QStringLiteral("Enable Popup Menu for No Mouse."),
         QStringLiteral("Ot1"),
         QStringLiteral("This will make the popup menu appear visible at the top, helpful if you "
                        "do not have a mouse.")},
        {OtherSettings, SystraySupport, QStringLiteral("Enable Systray Support."),
         QStringLiteral("Ot2"),
         QStringLiteral("This will show an Icon in the System Tray, enabling you to load a URL "
                        "with one click.")},
        {OtherSettings, HideToSystray, QStringLiteral("Hide to systray when minimized."),
         QStringLiteral("Ot3"), QStringLiteral("Allow the program to run in the System Tray.")},
    }};
    return table;
}

std::optional<Entry> entry(int list, int index)
{
    const int at = position(list, index);
    if (at < 0)
        return std::nullopt;
    // Returns a copy of the table entry.
    return entries()[std::size_t(at)];
}

QString sliderHelp()
{
    return QStringLiteral("This is a fast method to estimate the time to wait between windows.");
}

QString delayBoxHelp()
{
    return QStringLiteral("You can change this to your own number.");
}

QString delayChangeHelp()
{
    return QStringLiteral("The default time must be saved to all URLs for this to be effective.");
}

std::optional<Preset> preset(int position)
{
    // The delay is checked first, so a position without a delay gives nothing even within 1..4. A
    // delay for any other position still gives nothing, through the default case.
    const auto delay = DefaultFiles::delayForSlider(position);
    if (!delay)
        return std::nullopt;
    switch (position) {
    case 1:
        return Preset{QStringLiteral("Dialup 28.8k / 64k"), *delay,
                      QStringLiteral("Average delay time for a dialup connection.")};
    case 2:
        return Preset{QStringLiteral("ISDN 128k / 512k"), *delay,
                      QStringLiteral("Average delay time for ISDN or slightly faster.")};
    case 3:
        return Preset{QStringLiteral("Cable / DSL"), *delay,
                      QStringLiteral("Average delay time for cable or xDSL service.")};
    case 4:
        return Preset{QStringLiteral("Wireless / T1"), *delay,
                      QStringLiteral("Average delay time for a wireless or T1 connection.")};
    default:
        return std::nullopt;
    }
}

bool CheckMarks::at(int list, int index) const
{
    const int p = position(list, index);
    // A pair that is not in the table reads as unchecked instead of indexing out of range.
    return p >= 0 && m_checked[std::size_t(p)];
}

void CheckMarks::set(int list, int index, bool checked)
{
    const int p = position(list, index);
    // Pairs that are not in the table are ignored.
    if (p >= 0)
        m_checked[std::size_t(p)] = checked;
}

CheckMarks restoredDefaults()
{
    // Starts with every mark cleared, so the other six entries come back unchecked.
    CheckMarks marks;
    marks.set(OtherSettings, SystraySupport, true);
    marks.set(OtherSettings, HideToSystray, true);
    return marks;
}

QList<std::pair<QString, QString>> savedKeys(const CheckMarks &marks)
{
    // Every pair here is in the table, so the entry lookup below always finds one.
    static const std::pair<int, int> order[] = {
        {StartupOptions, LaunchOnStartup},    {StartupOptions, StartMinimized},
        {ExitOptions, CloseAfterBatch},       {OtherSettings, DisableMouseTracking},
        {OtherSettings, PopupMenuForNoMouse}, {OtherSettings, SystraySupport},
        {OtherSettings, HideToSystray},       {StartupOptions, StartWithSystem}};
    QList<std::pair<QString, QString>> keys;
    for (const auto &[list, index] : order)
        keys.append({entry(list, index)->key, Conversions::boolText(marks.at(list, index))});
    return keys;
}

void saveCheckMarks(const CheckMarks &marks)
{
    for (const auto &[key, word] : savedKeys(marks))
        modFileAPI::WriteINIFile(key, word);
}

void saveGroupNames(const QStringList &names)
{
    // Writes at most GroupCount names. Extra names are dropped, and with fewer names the later Gn
    // keys keep their stored values.
    for (int g = 0; g < SettingsKeys::GroupCount && g < names.size(); ++g)
        modFileAPI::WriteINIFile(QStringLiteral("Gn") + QString::number(g), names[g]);
}

void saveDisableGroups(bool checked)
{
    modFileAPI::WriteINIFile(QStringLiteral("GU"),
                             checked ? QStringLiteral("1") : QStringLiteral("0"));
}

void applyDelayToAllSlots(const QString &delay)
{
    // Every slot delay key in every group file gets the same text, with no check of its form.
    for (int g = 0; g < SettingsKeys::GroupCount; ++g) {
        const QString suffix = SettingsKeys::groupSuffix(g);
        for (int i = 0; i < SettingsKeys::SlotCount; ++i)
            modFileAPI::WriteINIFile(SettingsKeys::slotKey(u'D', i), delay, suffix);
    }
}

std::optional<QString> keptDelay(const QString &stored)
{
    std::optional<QString> kept;
    // A stored value that toInt32 rejects leaves kept empty, and the caller falls back to the
    // slider preset. A value it accepts comes back written out again by QString::number.
    Routine::quietly([&] { kept = QString::number(Conversions::toInt32(stored)); });
    return kept;
}

ClickOutcome listClick(int list, int index, const CheckMarks &marks, bool iconShown)
{
    ClickOutcome outcome;
    const auto clicked = entry(list, index);
    // An unknown pair gives an empty help text and no actions.
    if (!clicked)
        return outcome;
    outcome.help = clicked->help;
    const bool checked = marks.at(list, index);
    // Only four entries have effects; clicking any of the other four returns just its help text.
    if (list == StartupOptions && index == StartWithSystem) {
        outcome.actions.append(checked ? Action::WriteAutostart : Action::RemoveAutostart);
    } else if (list == OtherSettings && index == PopupMenuForNoMouse) {
        outcome.actions.append(checked ? Action::ShowPopupMenu : Action::HidePopupMenu);
    } else if (list == OtherSettings && index == SystraySupport) {
        // Example: unchecking systray support while the icon shows gives RemoveIcon and then
        // UncheckHideToSystray; with the icon hidden, it gives only UncheckHideToSystray.
        if (checked) {
            if (!iconShown)
                outcome.actions.append(Action::ShowIcon);
        } else {
            if (iconShown)
                outcome.actions.append(Action::RemoveIcon);
            outcome.actions.append(Action::UncheckHideToSystray);
        }
    } else if (list == OtherSettings && index == HideToSystray) {
        // Hiding to the tray needs the tray: checking it turns systray support on as if the
        // user had checked that entry too.
        if (checked && !marks.at(OtherSettings, SystraySupport)) {
            // Example: checking hide-to-systray while systray support is unchecked and no icon
            // shows gives CheckSystray and then ShowIcon. If systray support is already checked,
            // nothing is added.
            outcome.actions.append(Action::CheckSystray);
            if (!iconShown)
                outcome.actions.append(Action::ShowIcon);
        }
    }
    return outcome;
}

QList<Action> exitEffects(const CheckMarks &marks, const LiveState &live)
{
    QList<Action> actions;
    // Example: systray checked with no icon, and the popup unchecked but visible, gives ShowIcon
    // and then HidePopupMenu. A matching autostart adds nothing.
    const bool systray = marks.at(OtherSettings, SystraySupport);
    if (systray && !live.iconShown)
        actions.append(Action::ShowIcon);
    if (!systray && live.iconShown)
        actions.append(Action::RemoveIcon);
    const bool popup = marks.at(OtherSettings, PopupMenuForNoMouse);
    if (popup != live.popupMenuVisible)
        actions.append(popup ? Action::ShowPopupMenu : Action::HidePopupMenu);
    const bool autostart = marks.at(StartupOptions, StartWithSystem);
    if (autostart != live.autostartPresent)
        actions.append(autostart ? Action::WriteAutostart : Action::RemoveAutostart);
    return actions;
}

QString autostartProgram()
{
    // The path of the running executable, as Qt reports it.
    return QCoreApplication::applicationFilePath();
}

bool autostartPresent()
{
    // Present means only that the value can be read; the stored path is not compared with the
    // current executable.
    return modRegistry::ReadRegistryString(modRegistry::Root::LocalMachine, modRegistry::kRunKey,
                                           RunValue)
        .has_value();
}

void writeAutostart()
{
    // Overwrites any value of the same name with the current executable path.
    modRegistry::WriteRegistryString(modRegistry::Root::LocalMachine, modRegistry::kRunKey,
                                     RunValue, autostartProgram());
}

void removeAutostart()
{
    // Removes only this program's value name and leaves other values under the key alone.
    modRegistry::DeleteRegistryValue(modRegistry::Root::LocalMachine, modRegistry::kRunKey,
                                     RunValue);
}

} // namespace OptionSettings
