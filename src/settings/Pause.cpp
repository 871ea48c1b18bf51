/*
 * Keeps one shared State holding a replaceable tick source, a terminator and the event loops of
 * running pauses. Pause runs a nested loop until enough ticks have passed. shutDownComplete quits
 * every such loop and the main loop, and each pause then ends the process instead of returning.
 */
#include "settings/Pause.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QList>
#include <QPointer>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {

struct State
{
    std::function<quint32()> tickSource;
    std::function<void(int)> terminator;
    QList<QPointer<QEventLoop>> loops;
    bool shutDown = false;
    int exitCode = 0;
};

State &state()
{
    static State s;
    return s;
}

} // namespace

namespace Ticks {

quint32 now()
{
    if (state().tickSource)
        return state().tickSource();
    // The clock starts on first use, so ticks count from the first call made without a source.
    static QElapsedTimer clock = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return static_cast<quint32>(clock.elapsed());
}

void setSource(std::function<quint32()> source)
{
    state().tickSource = std::move(source);
}

} // namespace Ticks

namespace ProgramEnd {

void shutDownComplete(int code)
{
    State &s = state();
    s.shutDown = true;
    s.exitCode = code;
    // QPointer skips loops that have already been destroyed.
    for (const QPointer<QEventLoop> &loop : std::as_const(s.loops)) {
        if (loop)
            loop->quit();
    }
    QCoreApplication::exit(code);
}

bool hasShutDown()
{
    return state().shutDown;
}

void setTerminator(std::function<void(int)> terminator)
{
    state().terminator = std::move(terminator);
}

} // namespace ProgramEnd

void Pause(int milliseconds)
{
    State &s = state();
    const quint32 start = Ticks::now();
    const quint32 wanted = milliseconds > 0 ? quint32(milliseconds) : 0u;

    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    timer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
    s.loops.append(&loop);
    // Pending events are processed at least once, however late this call runs.
    quint32 elapsed = 0;
    do {
        // The timer is set only for the time still missing. After a stray wake-up at 40 of 100 ms,
        // it is restarted for 60.
        timer.start(int(wanted - std::min(elapsed, wanted)));
        loop.exec();
        // Unsigned subtraction keeps elapsed correct across the wrap: start 4294967290 and now 10
        // give 16.
        elapsed = Ticks::elapsed(start, Ticks::now());
    } while (!s.shutDown && elapsed < wanted);
    s.loops.removeAll(&loop);

    if (s.shutDown) {
        // Buffered output is flushed before the process is ended from inside the pause.
        std::fflush(nullptr);
        if (s.terminator)
            s.terminator(s.exitCode);
        else
            std::exit(s.exitCode);
    }
}
