#pragma once

#include <QObject>
#include <QString>

class frmMain;

namespace PortableCopy {
struct Message;
struct Question;
} // namespace PortableCopy

// The Actions menu's import of version-2 settings and its two floppy commands, acting on
// the main window. The work is done by Version2Import and PortableCopy; this class asks,
// shows and updates the controls.
class frmMainArchiveMenu final : public QObject
{
    Q_OBJECT

public:
    // Connects the three menu entries of form; owned by form.
    explicit frmMainArchiveMenu(frmMain &form);

    void mnuActionsImport_Click();
    void mnuActionsMakeFloppy_Click();
    void mnuActionsReadFloppy_Click();

private:
    // The folder the user enters; empty when the answer is empty or the box is cancelled.
    QString askForFolder(const PortableCopy::Question &question);
    void show(const PortableCopy::Message &message);

    frmMain &m_form;
};
