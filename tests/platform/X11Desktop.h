#pragma once

#include <QProcess>
#include <QStringList>

#include <xcb/xcb.h>

// The X server a test runs on (Xvfb) with a window manager (openbox) started for it, and
// what the window manager reports of a window's state.
class X11Desktop final
{
public:
    X11Desktop() = default;
    ~X11Desktop();
    X11Desktop(const X11Desktop &) = delete;
    X11Desktop &operator=(const X11Desktop &) = delete;

    // Connects to the display and starts the window manager; true once it runs.
    bool start();
    // The names of the window's _NET_WM_STATE atoms.
    QStringList netWmState(quint32 window);

private:
    xcb_atom_t atom(const char *name);
    bool windowManagerRunning();

    xcb_connection_t *m_connection = nullptr;
    xcb_window_t m_root = 0;
    QProcess m_windowManager;
};
