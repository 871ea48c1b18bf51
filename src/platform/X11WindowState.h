#pragma once

#include <QObject>

#include <memory>

// Brings the first top-level window of a newly started process into a window state on an
// X11 desktop, through the window manager's EWMH requests. Elsewhere it does nothing.
class X11WindowState final : public QObject
{
    Q_OBJECT
public:
    enum class State
    {
        Maximized,
        Minimized
    };

    // Watches for the first window in the window manager's client list that belongs to
    // process pid (or to a process it started) and maximizes and activates it, or iconifies
    // it. Gives up after timeoutMs. Returns the watcher, which emits finished and deletes
    // itself, or nullptr when there is no X11 display to work on.
    static X11WindowState *apply(qint64 pid, State state, int timeoutMs = 30000);

    ~X11WindowState() override;

Q_SIGNALS:
    // applied is false when no window of the process appeared in time.
    void finished(bool applied);

private:
    struct Private;
    X11WindowState(std::unique_ptr<Private> d, qint64 pid, State state);
    void start(int timeoutMs);
    void readEvents();
    bool scan();
    void request();
    bool reached();
    void finish(bool applied);

    std::unique_ptr<Private> d;
    qint64 m_pid;
    State m_state;
    bool m_done = false;
};
