/*
 * Finds the top-level X11 window of a process or one of its descendants and asks the window
 * manager to maximize or iconify it, watching property changes through a socket notifier on the
 * XCB connection. apply() opens the connection, loads EWMH atoms and returns a self-deleting
 * watcher, or nullptr when there is no display or setup fails. The watcher scans _NET_CLIENT_LIST
 * at once and on each change, then repeats the request every 250 ms until _NET_WM_STATE shows the
 * state, 20 requests are spent, or the overall timeout fires. finish() emits finished once and
 * schedules deletion. Without XCB support apply() always returns nullptr.
 */
#include "platform/X11WindowState.h"

#include <QFile>
#include <QSocketNotifier>
#include <QTimer>

#ifdef VELMORA_HAVE_XCB
#include <xcb/xcb.h>
#include <xcb/xcb_ewmh.h>

#include <cstdlib>
#include <cstring>
#endif

#ifdef VELMORA_HAVE_XCB

namespace {

// The parent of a process, from /proc; 0 when unknown.
qint64 parentOf(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray line = stat.readAll();
    // "pid (name) state ppid ...": the name may hold blanks and parentheses.
    const qsizetype close = line.lastIndexOf(')');
    if (close < 0)
        return 0;
    const QList<QByteArray> fields = line.mid(close + 2).split(' ');
    return fields.size() > 1 ? fields[1].toLongLong() : 0;
}

bool belongsTo(qint64 windowPid, qint64 pid)
{
    // Walks up at most 16 ancestors, stopping at pid 1 or an unknown parent (0), so a window of a
    // child or grandchild counts as the process's own.
    for (int depth = 0; windowPid > 1 && depth < 16; ++depth) {
        if (windowPid == pid)
            return true;
        windowPid = parentOf(windowPid);
    }
    return false;
}

} // namespace

struct X11WindowState::Private
{
    xcb_connection_t *connection = nullptr;
    xcb_ewmh_connection_t ewmh{};
    // Set only after the atom replies succeeded, so the destructor wipes only an initialised ewmh.
    bool ewmhReady = false;
    int screen = 0;
    xcb_window_t root = 0;
    xcb_atom_t wmChangeState = XCB_NONE;
    xcb_window_t window = XCB_NONE; // the process's window, once found
    // Counts requests; the first is made in scan(), and each retry tick adds one, so the 21st
    // count gives up after about five seconds.
    int attempts = 1;
    QSocketNotifier *notifier = nullptr;
    QTimer *retry = nullptr;

    ~Private()
    {
        delete retry;
        // The notifier goes before xcb_disconnect closes the descriptor it watches.
        delete notifier;
        if (ewmhReady)
            xcb_ewmh_connection_wipe(&ewmh);
        if (connection)
            xcb_disconnect(connection);
    }
};

X11WindowState *X11WindowState::apply(qint64 pid, State state, int timeoutMs)
{
    if (pid <= 0 || qEnvironmentVariableIsEmpty("DISPLAY"))
        return nullptr;
    auto d = std::make_unique<Private>();
    d->connection = xcb_connect(nullptr, &d->screen);
    // xcb_connect returns a connection object even on failure; returning here lets Private's
    // destructor disconnect it.
    if (xcb_connection_has_error(d->connection))
        return nullptr;
    xcb_intern_atom_cookie_t *cookies = xcb_ewmh_init_atoms(d->connection, &d->ewmh);
    if (!xcb_ewmh_init_atoms_replies(&d->ewmh, cookies, nullptr))
        return nullptr;
    d->ewmhReady = true;
    // The screen index is checked before it indexes the EWMH screen array.
    if (d->screen < 0 || d->screen >= d->ewmh.nb_screens)
        return nullptr;
    d->root = d->ewmh.screens[d->screen]->root;
    static const char changeState[] = "WM_CHANGE_STATE";
    // WM_CHANGE_STATE is not among the EWMH atoms, so it is interned separately; when the reply
    // fails it stays XCB_NONE.
    if (xcb_intern_atom_reply_t *atom = xcb_intern_atom_reply(
            d->connection, xcb_intern_atom(d->connection, 0, sizeof changeState - 1, changeState),
            nullptr)) {
        d->wmChangeState = atom->atom;
        std::free(atom);
    }

    auto *watcher = new X11WindowState(std::move(d), pid, state);
    watcher->start(timeoutMs);
    return watcher;
}

void X11WindowState::start(int timeoutMs)
{
    const uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE;
    // Selecting property changes on the root delivers the _NET_CLIENT_LIST updates that trigger a
    // rescan.
    xcb_change_window_attributes(d->connection, d->root, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(d->connection);
    d->notifier =
        new QSocketNotifier(xcb_get_file_descriptor(d->connection), QSocketNotifier::Read);
    connect(d->notifier, &QSocketNotifier::activated, this, &X11WindowState::readEvents);
    // The overall deadline; finish() ignores it when the watcher already finished.
    QTimer::singleShot(timeoutMs, this, [this] { finish(false); });
    // The window may be there already; then no change of the client list announces it.
    QTimer::singleShot(0, this, [this] {
        if (scan())
            finish(true);
    });
}

void X11WindowState::readEvents()
{
    bool listChanged = false;
    bool stateChanged = false;
    while (xcb_generic_event_t *event = xcb_poll_for_event(d->connection)) {
        // The top bit marks events sent by another client, so it is masked off before the type is
        // compared.
        if ((event->response_type & 0x7f) == XCB_PROPERTY_NOTIFY) {
            auto *property = reinterpret_cast<xcb_property_notify_event_t *>(event);
            if (property->window == d->root && property->atom == d->ewmh._NET_CLIENT_LIST)
                listChanged = true;
            if (d->window != XCB_NONE && property->window == d->window &&
                property->atom == d->ewmh._NET_WM_STATE)
                stateChanged = true;
        }
        std::free(event);
    }
    // After a connection error no further events arrive, so the watcher reports failure.
    if (xcb_connection_has_error(d->connection)) {
        finish(false);
        return;
    }
    // A scan runs only on a client-list change, and the state is queried only when the found
    // window's _NET_WM_STATE changed.
    if ((listChanged && scan()) || (stateChanged && reached()))
        finish(true);
}

bool X11WindowState::scan()
{
    // Scanning stops once a window is found or the watcher finished, so later client-list changes
    // are ignored.
    if (m_done || d->window != XCB_NONE)
        return false;
    xcb_ewmh_get_windows_reply_t clients;
    if (!xcb_ewmh_get_client_list_reply(&d->ewmh, xcb_ewmh_get_client_list(&d->ewmh, d->screen),
                                        &clients, nullptr))
        return false;
    xcb_window_t found = XCB_NONE;
    for (uint32_t i = 0; i < clients.windows_len && found == XCB_NONE; ++i) {
        uint32_t windowPid = 0;
        // Windows without _NET_WM_PID fail the reply and are skipped.
        if (xcb_ewmh_get_wm_pid_reply(&d->ewmh, xcb_ewmh_get_wm_pid(&d->ewmh, clients.windows[i]),
                                      &windowPid, nullptr) &&
            belongsTo(windowPid, m_pid))
            found = clients.windows[i];
    }
    xcb_ewmh_get_windows_reply_wipe(&clients);
    if (found == XCB_NONE)
        return false;

    d->window = found;
    const uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_change_window_attributes(d->connection, found, XCB_CW_EVENT_MASK, &mask);
    request();
    // A window manager still taking the window over may drop a request: ask again until
    // the state shows.
    d->retry = new QTimer(this);
    connect(d->retry, &QTimer::timeout, this, [this] {
        if (reached()) {
            finish(true);
        } else if (++d->attempts > 20) {
            finish(false);
        } else {
            request();
        }
    });
    d->retry->start(250);
    // Returns true when the window manager already shows the state, letting the caller finish at
    // once.
    return reached();
}

void X11WindowState::request()
{
    const xcb_window_t window = d->window;
    // Maximizing adds both maximized atoms in one message and also asks to activate the window.
    if (m_state == State::Maximized) {
        xcb_ewmh_request_change_wm_state(&d->ewmh, d->screen, window, XCB_EWMH_WM_STATE_ADD,
                                         d->ewmh._NET_WM_STATE_MAXIMIZED_VERT,
                                         d->ewmh._NET_WM_STATE_MAXIMIZED_HORZ,
                                         XCB_EWMH_CLIENT_SOURCE_TYPE_OTHER);
        xcb_ewmh_request_change_active_window(&d->ewmh, d->screen, window,
                                              XCB_EWMH_CLIENT_SOURCE_TYPE_OTHER, XCB_CURRENT_TIME,
                                              XCB_NONE);
    } else {
        // ICCCM: a client asks to be iconified with WM_CHANGE_STATE / IconicState.
        xcb_client_message_event_t message;
        std::memset(&message, 0, sizeof message);
        message.response_type = XCB_CLIENT_MESSAGE;
        message.format = 32;
        message.window = window;
        message.type = d->wmChangeState;
        message.data.data32[0] = 3; // IconicState
        // Sent to the root with the substructure masks so that the window manager, which redirects
        // the root, receives it.
        xcb_send_event(d->connection, 0, d->root,
                       XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                       reinterpret_cast<const char *>(&message));
    }
    xcb_flush(d->connection);
}

bool X11WindowState::reached()
{
    xcb_ewmh_get_atoms_reply_t states;
    if (!xcb_ewmh_get_wm_state_reply(&d->ewmh, xcb_ewmh_get_wm_state(&d->ewmh, d->window), &states,
                                     nullptr))
        return false;
    bool vertical = false;
    bool horizontal = false;
    bool hidden = false;
    for (uint32_t i = 0; i < states.atoms_len; ++i) {
        vertical |= states.atoms[i] == d->ewmh._NET_WM_STATE_MAXIMIZED_VERT;
        horizontal |= states.atoms[i] == d->ewmh._NET_WM_STATE_MAXIMIZED_HORZ;
        hidden |= states.atoms[i] == d->ewmh._NET_WM_STATE_HIDDEN;
    }
    xcb_ewmh_get_atoms_reply_wipe(&states);
    // Success is both maximized atoms for Maximized, otherwise _NET_WM_STATE_HIDDEN.
    return m_state == State::Maximized ? vertical && horizontal : hidden;
}

#else

struct X11WindowState::Private
{
};

X11WindowState *X11WindowState::apply(qint64, State, int)
{
    return nullptr;
}

void X11WindowState::start(int) {}
void X11WindowState::readEvents() {}
bool X11WindowState::scan()
{
    return false;
}
void X11WindowState::request() {}
bool X11WindowState::reached()
{
    return false;
}

#endif

X11WindowState::X11WindowState(std::unique_ptr<Private> d, qint64 pid, State state)
    : d(std::move(d)), m_pid(pid), m_state(state)
{}

X11WindowState::~X11WindowState() = default;

void X11WindowState::finish(bool applied)
{
    // The timeout, the retry timer and events can all call finish; only the first one counts.
    if (m_done)
        return;
    m_done = true;
    Q_EMIT finished(applied);
    // Deletion is deferred so that a timer lambda or slot that called finish() returns before the
    // object goes away.
    deleteLater();
}
