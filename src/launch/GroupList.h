#pragma once

#include <QColor>
#include <QPalette>
#include <QString>

class frmMain;

// The group list of the main window: loads the current group's addresses into the thirty
// boxes, stores each box as soon as it changes, switches groups and colours each box by its
// slot's enabled flag. Failures are logged under frmMain and the next step runs.
class GroupList final
{
public:
    explicit GroupList(frmMain &form) : m_form(form) {}

    // Fills the thirty boxes from the current group's file and colours them.
    void LoadURLs();
    // Writes the address of one slot index (an empty box as one blank) / of all thirty.
    void SaveURLs(int slot);
    void SaveURLs();
    // The group selector's Click: switches to the selected group while the window is shown.
    void Combo1_Click();
    // Disables (true) or enables again the menus, the group selector and "Start".
    void LockMenus(bool locked);
    // "URL 07" for slot index 6 in the URL label, changed only when it differs.
    void ShowURLLabel(int slot);

    // Colours box slot for its enabled flag.
    void paintSlot(int slot, bool enabled);
    // Sets the tray menu's group captions from Gn0..Gn4 and checks the current group only.
    void updateTrayGroups();

    // The colours of a slot box: button face / button text when enabled; a light inactive
    // background with grey text (RGB 144, 144, 144) when not.
    static QColor background(const QPalette &palette, bool enabled);
    static QColor foreground(const QPalette &palette, bool enabled);

private:
    // True when the group file with suffix already holds text under key.
    static bool fileHolds(const QString &suffix, const QString &key, const QString &text);

    frmMain &m_form;
};
