#pragma once

#include <QString>

// A slot's custom popup specification: ten whole numbers joined by ":" (location bar,
// menu bar, resizable, scroll bars, status bar, toolbar as 1 or 0, then width, height,
// top, left in pixels).
struct PopupWindowSettings
{
    int locationBar = 0;
    int menuBar = 0;
    int resizable = 0;
    int scrollBars = 0;
    int statusBar = 0;
    int toolBar = 0;
    int width = 0;
    int height = 0;
    int top = 0;
    int left = 0;

    // Fewer than ten fields give all ten values 0; otherwise each of the first ten fields
    // is taken as a whole number (one that cannot be taken counts as 0) and further
    // fields are ignored.
    static PopupWindowSettings parse(const QString &text);

    friend bool operator==(const PopupWindowSettings &, const PopupWindowSettings &) = default;
};
