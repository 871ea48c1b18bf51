/*
 * Resolves a Host box text to an IPv4 address without blocking the event loop. start() fills an
 * empty text with the local host name and trims it inside a Routine record. It then runs
 * HostLookup on a detached thread, whose answer comes back through a queued call to lookupDone().
 * Early failures go through finishLater(), so finished() is emitted from the event loop on every
 * path. Each run owns a fresh Pending, and m_pending names the current one: cancel() clears the
 * thread's receiver, and a result whose Pending is no longer current is dropped.
 */
#include "nettools/Resolver.h"

#include "diagnostics/Routine.h"
#include "diagnostics/RuntimeError.h"
#include "platform/HostLookup.h"

#include <QTimer>

#include <mutex>
#include <thread>

// Shared with the worker thread: the receiver is cleared when the lookup is abandoned, so a
// late answer is dropped instead of reaching a resolver that has gone.
struct Resolver::Pending
{
    std::mutex mutex;
    Resolver *receiver = nullptr;
};

namespace {

QString hostNameFailureText(long number)
{
    return QStringLiteral("WSock32 Error ") + QString::number(number);
}

QString lookupFailureText(long number)
{
    return QStringLiteral("Winsock Error ") + QString::number(number);
}

} // namespace

Resolver::Resolver(QString module, QString longTextRoutine, LongText rule, QObject *parent)
    : QObject(parent), m_module(std::move(module)), m_longTextRoutine(std::move(longTextRoutine)),
      m_rule(rule)
{}

Resolver::~Resolver()
{
    cancel();
}

QString Resolver::trimmedHostText(const QString &text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.size() > MaxHostLength)
        throw RuntimeError(
            ErrorNumber::InvalidArgument,
            QStringLiteral("Host name longer than %1 characters").arg(MaxHostLength));
    return trimmed;
}

QString Resolver::dottedText(quint32 address)
{
    return QStringLiteral("%1.%2.%3.%4")
        .arg(address >> 24)
        .arg((address >> 16) & 0xff)
        .arg((address >> 8) & 0xff)
        .arg(address & 0xff);
}

void Resolver::start(const QString &hostText)
{
    cancel();
    QString text = hostText;
    if (text.isEmpty()) {
        long error = 0;
        const QString name = HostLookup::localHostName(&error);
        if (error != 0) {
            Result result;
            result.outcome = Outcome::HostNameFailed;
            result.number = error;
            result.message = hostNameFailureText(error);
            finishLater(result);
            return;
        }
        text = name;
        emit hostTextChanged(text);
    }

    Routine r{m_module, m_longTextRoutine};
    // When the step does not complete, text keeps its untrimmed value. Only the Refuse rule stops
    // here; the other rule resolves the text as typed.
    const bool trimmed = r(10, [&] {
        const QString t = trimmedHostText(text);
        if (t != text) {
            text = t;
            emit hostTextChanged(text);
        }
    });
    if (!trimmed && m_rule == LongText::Refuse) {
        Result result;
        result.outcome = Outcome::Refused;
        finishLater(result);
        return;
    }

    auto pending = std::make_shared<Pending>();
    pending->receiver = this;
    m_pending = pending;
    // The thread copies the name as UTF-8 and shares Pending. It holds the mutex while posting, so
    // cancel() either clears receiver first or waits until the post is queued, and lookupDone()
    // then discards such a stale post by comparing Pending.
    std::thread([pending, name = text.toUtf8()] {
        const HostLookup::Answer answer = HostLookup::lookupIPv4(name);
        const std::lock_guard lock(pending->mutex);
        if (Resolver *receiver = pending->receiver) {
            // The queued call has receiver as its context, so Qt drops it if the resolver is
            // deleted before it runs.
            QMetaObject::invokeMethod(
                receiver,
                [receiver, pending, answer] { receiver->lookupDone(pending.get(), answer); },
                Qt::QueuedConnection);
        }
    }).detach();
}

void Resolver::cancel()
{
    if (m_pending) {
        const std::lock_guard lock(m_pending->mutex);
        m_pending->receiver = nullptr;
    }
    m_pending.reset();
}

void Resolver::lookupDone(const Pending *pending, const HostLookup::Answer &answer)
{
    if (pending != m_pending.get())
        return; // abandoned
    m_pending.reset();
    Result result;
    if (answer.error == 0) {
        result.outcome = Outcome::Resolved;
        result.address = answer.address;
        result.addressText = dottedText(answer.address);
    } else {
        result.outcome = Outcome::LookupFailed;
        result.number = answer.error;
        result.message = lookupFailureText(result.number);
    }
    emit finished(result);
}

void Resolver::finishLater(const Result &result)
{
    // Reported from the event loop like a lookup, so callers see one order of events.
    auto pending = std::make_shared<Pending>();
    pending->receiver = this;
    m_pending = pending;
    // A later start() or cancel() replaces m_pending, and this result is then dropped. Until the
    // timer fires, isBusy() reports true.
    QTimer::singleShot(0, this, [this, pending, result] {
        if (pending != m_pending)
            return;
        m_pending.reset();
        emit finished(result);
    });
}
