/*
 * Connects to the X display named by DISPLAY and takes the root window of the first screen in the
 * setup. It then starts openbox and waits up to 20 seconds until the root window carries both EWMH
 * properties that show a running manager. netWmState reads a window's _NET_WM_STATE atoms and
 * resolves each to its name with one round trip per atom. start must succeed first, since it sets
 * m_connection and m_root. The destructor ends openbox before dropping the connection.
 */
#include "platform/X11Desktop.h"

#include <QDeadlineTimer>
#include <QTest>

#include <cstdlib>
#include <cstring>

X11Desktop::~X11Desktop()
{
    m_windowManager.terminate();
    // Waits at most 10 seconds for openbox to exit.
    m_windowManager.waitForFinished(10000);
    // A connection that failed in start is still non-null here and is released the same way.
    if (m_connection)
        xcb_disconnect(m_connection);
}

bool X11Desktop::start()
{
    m_connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(m_connection))
        return false;
    m_root = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data->root;

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Points openbox at /etc/xdg for its system configuration.
    env.insert(QStringLiteral("XDG_CONFIG_DIRS"), QStringLiteral("/etc/xdg"));
    m_windowManager.setProcessEnvironment(env);
    // --sm-disable keeps openbox from connecting to a session manager.
    m_windowManager.start(QStringLiteral("openbox"), {QStringLiteral("--sm-disable")});
    if (!m_windowManager.waitForStarted())
        return false;
    // qWaitFor keeps processing events between checks until the property test passes or the 20000
    // ms elapse.
    return QTest::qWaitFor([this] { return windowManagerRunning(); }, 20000);
}

xcb_atom_t X11Desktop::atom(const char *name)
{
    xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(
        m_connection, xcb_intern_atom(m_connection, 0, uint16_t(std::strlen(name)), name), nullptr);
    // A failed request gives no reply, and the atom is then 0.
    const xcb_atom_t a = reply ? reply->atom : 0;
    std::free(reply);
    return a;
}

QStringList X11Desktop::netWmState(quint32 window)
{
    QStringList names;
    xcb_get_property_reply_t *reply = xcb_get_property_reply(
        m_connection,
        xcb_get_property(m_connection, 0, window, atom("_NET_WM_STATE"), XCB_ATOM_ATOM, 0, 64),
        nullptr);
    if (!reply)
        return names;
    const auto *atoms = static_cast<const xcb_atom_t *>(xcb_get_property_value(reply));
    // The value length is in bytes, so dividing by 4 gives the atom count; for example, 8 bytes
    // give 2 atoms.
    const int count = xcb_get_property_value_length(reply) / int(sizeof(xcb_atom_t));
    for (int i = 0; i < count; ++i) {
        xcb_get_atom_name_reply_t *name = xcb_get_atom_name_reply(
            m_connection, xcb_get_atom_name(m_connection, atoms[i]), nullptr);
        if (name) {
            names.append(QString::fromLatin1(xcb_get_atom_name_name(name),
                                             xcb_get_atom_name_name_length(name)));
            std::free(name);
        }
    }
    std::free(reply);
    return names;
}

bool X11Desktop::windowManagerRunning()
{
    // The supporting-window check is set as the manager takes the screen over; the client
    // list only once it manages windows. A window mapped in between is never listed.
    const auto hasProperty = [this](const char *name, xcb_atom_t type, int minimumLength) {
        xcb_get_property_reply_t *reply = xcb_get_property_reply(
            m_connection, xcb_get_property(m_connection, 0, m_root, atom(name), type, 0, 1),
            nullptr);
        const bool present =
            reply && reply->type == type && xcb_get_property_value_length(reply) >= minimumLength;
        std::free(reply);
        return present;
    };
    return hasProperty("_NET_SUPPORTING_WM_CHECK", XCB_ATOM_WINDOW, 4) &&
           hasProperty("_NET_CLIENT_LIST", XCB_ATOM_WINDOW, 0);
}
