#pragma once

#include <QIcon>

// The program's icon in every size it ships, for the windows and the tray.
QIcon appIcon();
