#pragma once

#include <QString>

class QDialog;
class QWidget;
class frmMain;

// Opening the network tools from the main window's menus.
namespace NetTools {

enum class Tool
{
    HostLookup, // "&DNS Lookup"
    Ping,       // "Pin&g"
    TraceRoute, // "&Trace Route"
    WhoIs       // "&WhoIS Lookup"
};

// Hides mainWindow and shows the tool's dialog, which takes its host from
// dialogSlotAddress (the address in the dialog slot's URL box) and shows mainWindow again
// when it closes. A dialog of that tool that is still open is brought to the front instead.
QDialog *open(Tool tool, QWidget *mainWindow, const QString &dialogSlotAddress);

// Connects the "&Network Tools" entries of the URL popup menu: each opens its tool with the
// address of the form's dialog slot at that moment.
void connect(frmMain &form);

} // namespace NetTools
