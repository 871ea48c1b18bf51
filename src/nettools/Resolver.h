#pragma once

#include "platform/HostLookup.h"

#include <QMetaType>
#include <QObject>
#include <QString>

#include <memory>

// Turns the text of a dialog's Host box into one IPv4 address. The calling order is the
// same for every network dialog: the local host name when the box is empty, blanks trimmed
// (written back into the box), then the name service. The lookup runs on a worker thread;
// the caller's event loop keeps running and finished() reports the outcome.
class Resolver final : public QObject
{
    Q_OBJECT

public:
    // A Host text longer than MaxHostLength: the DNS lookup dialog refuses it, ping and trace
    // route log the failure and resolve the text as typed.
    enum class LongText
    {
        Refuse,
        ResolveAsTyped
    };

    enum class Outcome
    {
        Resolved,
        HostNameFailed, // the local host name could not be read: "WSock32 Error n"
        LookupFailed,   // the name service has no address: "Winsock Error n"
        Refused         // the text is too long (logged, nothing shown)
    };

    struct Result
    {
        Outcome outcome = Outcome::LookupFailed;
        long number = 0;     // the socket error number of a failure
        QString message;     // the failure text shown to the user
        quint32 address = 0; // IPv4, host byte order
        QString addressText; // dotted decimal
    };

    static constexpr int MaxHostLength = 64;

    // module and longTextRoutine name the error-log record of a too long Host text.
    Resolver(QString module, QString longTextRoutine, LongText rule, QObject *parent = nullptr);
    ~Resolver() override;

    // Starts with the text of the Host box; a lookup still running is abandoned.
    void start(const QString &hostText);
    // Abandons the running lookup; no finished() follows for it.
    void cancel();
    bool isBusy() const { return bool(m_pending); }

    // The Host text trimmed; throws RuntimeError when it holds more than MaxHostLength
    // characters.
    static QString trimmedHostText(const QString &text);
    // "10.0.0.1" for an address in host byte order.
    static QString dottedText(quint32 address);

signals:
    // The Host box takes this text (the local host name, or the trimmed text).
    void hostTextChanged(const QString &text);
    void finished(const Resolver::Result &result);

private:
    struct Pending;
    void lookupDone(const Pending *pending, const HostLookup::Answer &answer);
    void finishLater(const Result &result);

    QString m_module;
    QString m_longTextRoutine;
    LongText m_rule;
    std::shared_ptr<Pending> m_pending;
};
Q_DECLARE_METATYPE(Resolver::Result)
