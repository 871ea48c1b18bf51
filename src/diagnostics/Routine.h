#pragma once

#include "diagnostics/clsErrorHandler.h"
#include "diagnostics/RuntimeError.h"

#include <QString>

#include <exception>
#include <new>
#include <utility>

// The failure convention: a routine runs its numbered steps guarded; a failing step is
// recorded in the error log with the routine's module, name and line, and the routine
// goes on with its next step. Nothing escapes a step.
//
//     Routine r{u"frmMain", u"LoadURLs"};
//     r(100, [&] { ... });
//     r(110, [&] { ... });
class Routine
{
public:
    Routine(QStringView module, QStringView name)
        : m_module(module.toString()), m_name(name.toString())
    {}

    // Runs one step; returns true when it completed without a failure.
    template <class Step> bool operator()(long line, Step &&step) noexcept
    {
        m_line = line;
        try {
            std::forward<Step>(step)();
            return true;
        } catch (const RuntimeError &e) {
            fail(e.number(), e.description());
        } catch (const std::bad_alloc &) {
            fail(ErrorNumber::OutOfMemory, ErrorNumber::describe(ErrorNumber::OutOfMemory));
        } catch (const std::exception &e) {
            fail(ErrorNumber::InvalidArgument, QString::fromLocal8Bit(e.what()));
        } catch (...) {
            fail(ErrorNumber::InvalidArgument, ErrorNumber::describe(ErrorNumber::InvalidArgument));
        }
        return false;
    }

    // A stretch whose failures are skipped without any record.
    template <class Step> static bool quietly(Step &&step) noexcept
    {
        try {
            std::forward<Step>(step)();
            return true;
        } catch (...) {
            return false;
        }
    }

    long failures() const noexcept { return m_failures; }
    long lastLine() const noexcept { return m_line; }
    const QString &module() const noexcept { return m_module; }
    const QString &name() const noexcept { return m_name; }

private:
    void fail(long number, const QString &description) noexcept
    {
        ++m_failures;
        ErrorLog::record(m_module, m_name, m_line, number, description);
    }

    QString m_module;
    QString m_name;
    long m_line = 0;
    long m_failures = 0;
};
