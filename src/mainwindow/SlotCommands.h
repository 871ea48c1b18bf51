#pragma once

#include <QObject>
#include <QPointer>

class QAction;
class frmCustomPopup;
class frmMain;

// The per-URL commands of the URL popup menu: "Enabled", the custom delay and the five
// window styles. Each acts on the current URL slot of the current group and writes its
// setting into the group file at once. Also keeps the eight slot commands' enabled state
// and reads the Window Style check marks back.
class SlotCommands final : public QObject
{
    Q_OBJECT

public:
    explicit SlotCommands(frmMain &form);
    ~SlotCommands() override;

    // Enables or disables together the eight commands that need an address in the box.
    void EnableSlotCommands(bool enabled);
    // The code of the checked Window Style entry, from Hidden down; 0 when none is.
    int CheckedWindowStyle() const;
    // Checks the entry of style and unchecks the other four; any other code changes nothing.
    void checkWindowStyle(int style);

    // "Enabled": flips the check mark as shown, repaints the box, writes E.
    void mnuPopup_Options_Enabled_Click();
    // The custom delay: asks for the slot's delay and writes D; Cancel changes nothing.
    void mnuPopup_Options_CustomDelay_Click();
    // A Window Style entry: writes W, moves the check mark; Custom Popup opens its dialog.
    void windowStyleClick(int style);

    // The custom popup dialog while it is open, else nullptr.
    frmCustomPopup *customPopup() const;

private:
    QAction *styleEntry(int style) const;
    void showCustomPopup();

    frmMain &m_form;
    QPointer<frmCustomPopup> m_customPopup;
};
