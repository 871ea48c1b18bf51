/*
 * Keeps the main window's thirty address boxes in step with the current group's settings file.
 * Combo1_Click records the chosen group under Gi, refreshes the tray's group captions, then
 * reloads the boxes. LoadURLs sets each box from its U key and colours it from its E key; a box
 * change calls SaveURLs, which writes only when the file holds a different text. Each step runs as
 * a numbered Routine step, so its failure is logged and the following steps still run.
 */
#include "launch/GroupList.h"

#include "app/frmMain.h"
#include "diagnostics/Routine.h"
#include "settings/Conversions.h"
#include "settings/FileApi.h"
#include "settings/IniFile.h"
#include "settings/SettingsKeys.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

using SettingsKeys::slotKey;

void GroupList::LoadURLs()
{
    Routine r{u"frmMain", u"LoadURLs"};
    // The suffix is read once, so all thirty boxes come from the same group even if the group
    // changes during the loop.
    const QString suffix = m_form.groupSuffix();
    for (int i = 0; i < frmMain::SlotCount; ++i) {
        // A text that differs raises the box's change, which stores it straight back.
        r(100,
          [&] { m_form.txtURL0(i)->setText(modFileAPI::ReadINIFile(slotKey(u'U', i), suffix)); });
        r(110, [&] {
            bool enabled = false;
            // A failing read leaves enabled false, so the box is still painted, as disabled.
            Routine::quietly([&] {
                enabled = Conversions::toBool(modFileAPI::ReadINIFile(slotKey(u'E', i), suffix));
            });
            paintSlot(i, enabled);
        });
    }
}

void GroupList::SaveURLs(int slot)
{
    Routine r{u"frmMain", u"SaveURLs"};
    QString text;
    r(100, [&] {
        text = m_form.txtURL0(slot)->text();
        // An empty box is stored as one blank, so the key stays in the file.
        if (text.isEmpty())
            text = QStringLiteral(" ");
    });
    r(110, [&] {
        const QString key = slotKey(u'U', slot);
        const QString suffix = m_form.groupSuffix();
        // Writing only on a difference keeps LoadURLs' change-driven saves from rewriting the file
        // thirty times.
        if (!fileHolds(suffix, key, text))
            modFileAPI::WriteINIFile(key, text, suffix);
    });
}

bool GroupList::fileHolds(const QString &suffix, const QString &key, const QString &text)
{
    // Loading a group sets every box from its file, and each change stores the box again:
    // a value the file already holds is not written a second time (every write is a
    // synced replacement of the whole file).
    std::optional<QString> stored;
    Routine::quietly(
        [&] { stored = IniFile::load(modFileAPI::settingsPath(suffix)).value(u"Settings", key); });
    // Surrounding blanks are ignored, so a stored " " matches an empty box; a missing key or a
    // failed load leads to a write.
    return stored && stored->trimmed() == text.trimmed();
}

void GroupList::SaveURLs()
{
    for (int i = 0; i < frmMain::SlotCount; ++i)
        SaveURLs(i);
}

void GroupList::Combo1_Click()
{
    Routine r{u"frmMain", u"Combo1_Click"};
    // Changes to the selector while the window is hidden do not switch groups.
    if (!m_form.isVisible())
        return;
    const int selected = m_form.Combo1()->currentIndex();
    // The range check also rejects -1, the selector's index while it has no selection.
    if (selected < 0 || selected >= frmMain::GroupCount)
        return; // the selector is being refilled
    r(100, [&] {
        // The group is set before LoadURLs, which takes its file suffix from the current group.
        m_form.setCurrentGroup(selected);
        modFileAPI::WriteINIFile(QStringLiteral("Gi"), QString::number(selected));
    });
    r(110, [&] { updateTrayGroups(); });
    r(120, [&] { LoadURLs(); });
}

void GroupList::updateTrayGroups()
{
    // Failures here are logged under Combo1_Click, the routine that calls this.
    Routine r{u"frmMain", u"Combo1_Click"};
    const auto &groups = m_form.menus().mnuSysTrayGroup;
    for (int g = 0; g < frmMain::GroupCount; ++g) {
        // Every group is unchecked first, so after the step at 220 only the current group is
        // checked.
        r(200, [&] { groups[std::size_t(g)]->setChecked(false); });
        r(210, [&] {
            groups[std::size_t(g)]->setText(
                modFileAPI::ReadINIFile(QStringLiteral("Gn") + QString::number(g)));
        });
    }
    r(220, [&] {
        const int current = m_form.currentGroup();
        if (current >= 0 && current < frmMain::GroupCount)
            groups[std::size_t(current)]->setChecked(true);
    });
}

void GroupList::LockMenus(bool locked)
{
    const frmMainMenus &m = m_form.menus();
    for (QMenu *menu : {m.mnuActions, m.mnuTools, m.mnuHelp, m.mnuPopup})
        menu->menuAction()->setEnabled(!locked);
    m_form.Combo1()->setEnabled(!locked);
    m_form.Command1()->setEnabled(!locked);
}

void GroupList::ShowURLLabel(int slot)
{
    // The slot number is zero-padded to two digits: slot 6 gives "URL 07", slot 29 "URL 30".
    const QString caption = QStringLiteral("URL %1").arg(slot + 1, 2, 10, QLatin1Char('0'));
    if (m_form.Label1()->text() != caption)
        m_form.Label1()->setText(caption);
}

void GroupList::paintSlot(int slot, bool enabled)
{
    QLineEdit *box = m_form.txtURL0(slot);
    QPalette palette = box->palette();
    const QPalette &reference = m_form.palette();
    // Both the Active and Inactive groups are set, so the colour holds whether or not the window
    // has focus; the Disabled group is left as it was.
    for (auto group : {QPalette::Active, QPalette::Inactive}) {
        palette.setColor(group, QPalette::Base, background(reference, enabled));
        palette.setColor(group, QPalette::Text, foreground(reference, enabled));
    }
    box->setPalette(palette);
}

QColor GroupList::background(const QPalette &palette, bool enabled)
{
    // An enabled slot looks like a button face, so enabled boxes stand out from disabled ones.
    if (enabled)
        return palette.color(QPalette::Active, QPalette::Button);
    return palette.color(QPalette::Inactive, QPalette::Base);
}

QColor GroupList::foreground(const QPalette &palette, bool enabled)
{
    if (enabled)
        return palette.color(QPalette::Active, QPalette::ButtonText);
    return QColor(144, 144, 144);
}
