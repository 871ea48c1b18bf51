#pragma once

#include <QString>

#include <optional>

// What a page asks of a new browser window through window.open's third argument.
struct BrowserWindowFeatures
{
    bool locationBar = true;
    bool menuBar = true;
    bool toolBar = true;
    bool statusBar = true;
    bool scrollBars = true;
    bool resizable = true;
    std::optional<int> width;  // of the page area, in pixels
    std::optional<int> height; // of the page area, in pixels
    std::optional<int> left;   // of the window on the screen
    std::optional<int> top;

    // An empty text asks for an ordinary window with every bar shown. Otherwise the text
    // lists "name=value" pairs separated by commas; a bar or resizing that is not listed
    // is off. A value of "yes", "1" (any non-zero number) or no value at all switches a
    // feature on; "no" and "0" switch it off. "status" and "statusbar" both name the
    // status bar; "innerWidth", "innerHeight", "screenX" and "screenY" are taken as
    // width, height, left and top. Unknown names are ignored.
    static BrowserWindowFeatures parse(const QString &features);
};
