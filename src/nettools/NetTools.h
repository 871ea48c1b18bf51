#pragma once

#include <QString>

class QDialog;
class QWidget;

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

} // namespace NetTools
