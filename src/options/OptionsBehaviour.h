#pragma once

#include "options/OptionSettings.h"

#include <QObject>

class frmMain;
class frmOptions;

// What the options dialog does: opening it from the main window, the list clicks with their
// help texts and effects, the help texts of the other controls, "Apply this delay to ALL
// URLs", "Disable Groups", "Restore Defaults", and "EXIT" or the close box saving the settings
// and refreshing the group selector and the tray's group entries. Failing steps are logged
// under frmOptions (the opening under frmMain) and the next step runs.
class OptionsBehaviour final : public QObject
{
    Q_OBJECT

public:
    OptionsBehaviour(frmMain &form, frmOptions &dialog);

    // Tools > Options: check marks, slider and delay box refreshed from the settings, the main
    // window hidden, the dialog shown in front at the main window's place.
    void mnuToolsOptions_Click();
    // A click on the current entry of a list: its help text, then its effect.
    void List1_Click(int list);
    void Command3_Click(); // "Apply this delay to ALL URLs"
    void Command2_Click(); // "Restore Defaults"
    void Command1_Click(); // "EXIT"
    void Check1_Click();   // "Disable Groups"
    // Closing the dialog's window: while it shows, saved as "EXIT" and kept loaded; while the
    // program ends, closed.
    void Form_QueryUnload(bool &cancel);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void run(OptionSettings::Action action);
    void help(const QString &text);

    frmMain &m_form;
    frmOptions &m_dialog;
};
