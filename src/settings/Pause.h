#pragma once

#include <QtGlobal>

#include <functional>

// Waits while window events, timers and queued calls keep running; the CPU stays idle.
// Returns after at least that many milliseconds of the tick count, also across its wrap
// at 2^32. Once the program has shut down, a pause never returns to its caller's work:
// the process ends there.
void Pause(int milliseconds);

namespace Ticks {
// Milliseconds since an arbitrary start, wrapping at 2^32.
quint32 now();
// The elapsed ticks from start to now, taken modulo 2^32.
constexpr quint32 elapsed(quint32 start, quint32 now)
{
    return now - start;
}
// Replaces the tick source (nullptr restores the monotonic clock); for wrap-around tests.
void setSource(std::function<quint32()> source);
} // namespace Ticks

// The end of the process after the normal shut-down.
namespace ProgramEnd {
// Marks the program as shut down: running pauses stop waiting, and the process ends with
// code instead of returning to their callers; the main event loop is asked to quit.
void shutDownComplete(int code = 0);
bool hasShutDown();
// What ends the process from inside a pause (default std::exit); tests replace it.
void setTerminator(std::function<void(int)> terminator);
} // namespace ProgramEnd
