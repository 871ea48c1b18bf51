#pragma once

class frmMain;
class PageCommands;

// Connects the web tools to the main window: the page commands and web lookups of the URL
// popup menu, the Help menu's web pages and the favorites import.
namespace WebTools {
// The page commands are a child of form.
PageCommands *connect(frmMain &form);
} // namespace WebTools
