/*
 * Wires the URL popup menu's per-slot commands to the main window's menu actions and carries them
 * out on the current URL slot. The constructor connects Enabled, Custom Delay and one action per
 * style code, all found through styleEntry, so codes and actions are paired in a single switch.
 * Each click handler reads currentUrlSlot, runs its work as numbered Routine steps and writes the
 * slot's E, D or W key into the group file named by groupSuffix. checkWindowStyle keeps exactly
 * one style entry checked, and CheckedWindowStyle reads the marks back through
 * SlotTexts::checkedStyle. The custom popup dialog is held through a guarded pointer and rebuilt
 * each time Custom Popup is chosen.
 */
#include "mainwindow/SlotCommands.h"

#include "app/frmMain.h"
#include "diagnostics/Routine.h"
#include "launch/frmCustomPopup.h"
#include "launch/GroupList.h"
#include "mainwindow/DelayInputBox.h"
#include "mainwindow/SlotTexts.h"
#include "settings/Conversions.h"
#include "settings/FileApi.h"
#include "settings/SettingsKeys.h"

#include <QAction>
#include <QLabel>
#include <QMenu>

using SettingsKeys::slotKey;

namespace {

// Gives the routine name a style click is logged under; any code outside Maximized to NormalFocus,
// Hidden included, falls to the Hidden name.
const char16_t *styleRoutine(int style)
{
    switch (style) {
    case SlotTexts::Maximized:
        return u"mnuPopup_Style_Maximized_Click";
    case SlotTexts::Minimized:
        return u"mnuPopup_Style_Minimized_Click";
    case SlotTexts::CustomPopup:
        return u"mnuPopup_Style_CustomPopup_Click";
    case SlotTexts::NormalFocus:
        return u"mnuPopup_Style_NormalFocus_Click";
    default:
        return u"mnuPopup_Style_Hidden_Click";
    }
}

} // namespace

SlotCommands::SlotCommands(frmMain &form) : m_form(form)
{
    const frmMainMenus &m = form.menus();
    connect(m.mnuPopup_Options_Enabled, &QAction::triggered, this,
            [this] { mnuPopup_Options_Enabled_Click(); });
    connect(m.mnuPopup_Options_CustomDelay, &QAction::triggered, this,
            [this] { mnuPopup_Options_CustomDelay_Click(); });
    // Each code from 0 to StyleCount - 1 has an action in styleEntry, and style is captured by
    // value, so each action reports its own code.
    for (int style = 0; style < SlotTexts::StyleCount; ++style)
        connect(styleEntry(style), &QAction::triggered, this,
                [this, style] { windowStyleClick(style); });
}

SlotCommands::~SlotCommands()
{
    // The dialog acts on the main window; it must not outlive this part of it.
    delete m_customPopup;
}

// Returns nullptr for any code outside 0 to 4; checkWindowStyle relies on this to ignore unknown
// codes.
QAction *SlotCommands::styleEntry(int style) const
{
    const frmMainMenus &m = m_form.menus();
    switch (style) {
    case SlotTexts::Maximized:
        return m.mnuPopup_Style_Maximized;
    case SlotTexts::Minimized:
        return m.mnuPopup_Style_Minimized;
    case SlotTexts::CustomPopup:
        return m.mnuPopup_Style_CustomPopup;
    case SlotTexts::NormalFocus:
        return m.mnuPopup_Style_NormalFocus;
    case SlotTexts::Hidden:
        return m.mnuPopup_Style_Hidden;
    default:
        return nullptr;
    }
}

void SlotCommands::EnableSlotCommands(bool enabled)
{
    const frmMainMenus &m = m_form.menus();
    // Disabling a submenu's menuAction greys the whole submenu, so these five submenus and the
    // three actions below make up the eight commands.
    for (QMenu *menu : {m.mnuPopup_Options, m.mnuPopup_Style, m.mnuPopup_NetTools, m.mnuPopup_Other,
                        m.mnuPopup_WebTools})
        menu->menuAction()->setEnabled(enabled);
    for (QAction *action : {m.mnuPopup_Copy, m.mnuPopup_Cut, m.mnuPopup_Delete})
        action->setEnabled(enabled);
}

int SlotCommands::CheckedWindowStyle() const
{
    // Indexed by style code, as checkedStyle expects; every code here has an action, so styleEntry
    // never returns nullptr in this loop.
    std::array<bool, SlotTexts::StyleCount> checks{};
    for (int style = 0; style < SlotTexts::StyleCount; ++style)
        checks[std::size_t(style)] = styleEntry(style)->isChecked();
    return SlotTexts::checkedStyle(checks);
}

void SlotCommands::checkWindowStyle(int style)
{
    // An unknown code, for example 7, returns before any mark changes, so the current check stays.
    if (!styleEntry(style))
        return;
    for (int other = 0; other < SlotTexts::StyleCount; ++other)
        styleEntry(other)->setChecked(other == style);
}

void SlotCommands::mnuPopup_Options_Enabled_Click()
{
    Routine r{u"frmMain", u"mnuPopup_Options_Enabled_Click"};
    QAction *entry = m_form.menus().mnuPopup_Options_Enabled;
    const int slot = m_form.currentUrlSlot();
    // A checkable entry has already flipped its mark when it is triggered: the new state
    // is the opposite of what the menu showed, whatever the file holds.
    bool enabled = entry->isChecked();
    // Step 100 reads the mark again and repaints the slot's box; if it fails, the value read above
    // still reaches step 110.
    r(100, [&] {
        enabled = entry->isChecked();
        m_form.groupList().paintSlot(slot, enabled);
    });
    r(110, [&] {
        // Written with boolText under this slot's E key, which SlotSettings::read turns back into
        // a truth value with tryBool.
        modFileAPI::WriteINIFile(slotKey(u'E', slot), Conversions::boolText(enabled),
                                 m_form.groupSuffix());
    });
}

void SlotCommands::mnuPopup_Options_CustomDelay_Click()
{
    Routine r{u"frmMain", u"mnuPopup_Options_CustomDelay_Click"};
    const int slot = m_form.currentUrlSlot();
    QString current = QStringLiteral("0");
    std::optional<QString> answer;
    // If the read fails, the box still opens with "0" as its starting text.
    r(100, [&] { current = modFileAPI::ReadINIFile(slotKey(u'D', slot), m_form.groupSuffix()); });
    r(110, [&] {
        answer =
            DelayInputBox::ask(&m_form, QStringLiteral("Window Delay"),
                               QStringLiteral("How many seconds to delay?"), current, m_form.pos());
    });
    // A cancelled or empty answer leaves both the file and Label3 untouched.
    if (!answer || answer->isEmpty())
        return;
    r(120, [&] { modFileAPI::WriteINIFile(slotKey(u'D', slot), *answer, m_form.groupSuffix()); });
    // For the answer "30" the bar shows "Delay = 30".
    r(130, [&] { m_form.Label3()->setText(SlotTexts::delayLabel(*answer)); });
}

void SlotCommands::windowStyleClick(int style)
{
    // The routine name follows the code, so a failure is logged under the entry that was clicked.
    Routine r{u"frmMain", styleRoutine(style)};
    const int slot = m_form.currentUrlSlot();
    r(100, [&] {
        // W holds the code as decimal text, for example "3" for NormalFocus; SlotSettings::read
        // takes back only 0 to 4.
        modFileAPI::WriteINIFile(slotKey(u'W', slot), QString::number(style), m_form.groupSuffix());
    });
    r(110, [&] { checkWindowStyle(style); });
    // The dialog opens only after the file and the marks have changed, so it sees the new style.
    if (style == SlotTexts::CustomPopup)
        r(120, [&] { showCustomPopup(); });
}

frmCustomPopup *SlotCommands::customPopup() const
{
    return m_customPopup;
}

void SlotCommands::showCustomPopup()
{
    // The dialog edits the slot it was loaded for; asked again while it is open, it loads
    // afresh for the slot asked about now rather than keep saving to the earlier one.
    delete m_customPopup;
    m_customPopup = new frmCustomPopup(m_form);
    // Showing, raising and activating bring the new dialog to the front, over the main window.
    m_customPopup->show();
    m_customPopup->raise();
    m_customPopup->activateWindow();
}
