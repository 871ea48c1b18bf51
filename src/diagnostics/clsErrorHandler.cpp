/*
 * Writes the program's failure log. The constructor fixes the log path in the program folder. Log
 * formats a record, skips it when the file already contains it (ignoring case), and otherwise
 * appends it followed by a blank line. Failures of the logger itself go to reportOwnFailure, which
 * passes them to a process-wide reporter callback or to standard error and never throws. ErrorLog
 * holds one unowned pointer to the installed handler; record uses that handler or, without one,
 * prints the record to standard error.
 */
#include "diagnostics/clsErrorHandler.h"

#include "diagnostics/RuntimeError.h"
#include "settings/FileApi.h"
#include "settings/ProgramFolder.h"
#include "settings/TextCodec.h"

#include <QFile>

#include <cerrno>
#include <cstdio>

namespace {

// Function-local static made on first use and shared by every handler, so setFailureReporter
// changes it for all of them.
clsErrorHandler::FailureReporter &reporter()
{
    static clsErrorHandler::FailureReporter r;
    return r;
}

// Not owned; the caller must install nullptr before destroying the installed handler.
clsErrorHandler *g_current = nullptr;

} // namespace

clsErrorHandler::clsErrorHandler(const QString &programFolder)
{
    try {
        m_logFile = ProgramFolder::join(programFolder, QStringLiteral("VMRA_ERROR.log"));
    } catch (const std::exception &e) {
        reportOwnFailure(QStringLiteral("Class clsErrorHandler Sub Class_Initialize"),
                         QString::fromLocal8Bit(e.what()), 100);
    }
}

QByteArray clsErrorHandler::recordText(const QString &module, const QString &routine, long line,
                                       long number, const QString &description)
{
    // Example: number 5, description "x", module "M" gives "Error Number 5 'x'" followed by
    // indented Module, Sub / Function and Line lines, each ended by CR LF.
    const QString text = QStringLiteral("Error Number ") + QString::number(number) +
                         QStringLiteral(" '") + description + QStringLiteral("'\r\n") +
                         QStringLiteral("     Module: ") + module + QStringLiteral("\r\n") +
                         QStringLiteral("     Sub / Function: ") + routine +
                         QStringLiteral("\r\n") + QStringLiteral("     Line: ") +
                         QString::number(line) + QStringLiteral("\r\n");
    return TextCodec::encode(text);
}

void clsErrorHandler::Log(const QString &ErrorModuleName, const QString &ErrorRoutineName,
                          long LineNumber, long ErrNumber, const QString &ErrDescription) noexcept
{
    static const QString title = QStringLiteral("Class clsErrorHandler Sub Log()");
    QByteArray record;
    try {
        record =
            recordText(ErrorModuleName, ErrorRoutineName, LineNumber, ErrNumber, ErrDescription);
    } catch (const std::exception &e) {
        reportOwnFailure(title, QString::fromLocal8Bit(e.what()), 100);
        return;
    }

    // A record already in the file (letters compared without case) is not written again.
    QString existing;
    {
        QFile in(m_logFile);
        // A missing log leaves existing empty, so the first record is always written.
        if (in.exists()) {
            if (in.open(QIODevice::ReadOnly)) {
                existing = TextCodec::decode(in.readAll());
            } else {
                // An existing log that cannot be read is reported, but the append below is still
                // attempted, so that record may be written a second time.
                reportOwnFailure(title, RuntimeError::fromFile(in, errno).description(), 110);
            }
        }
    }
    // The record is decoded with the same codec as the file, so whole four-line records are
    // compared as text.
    if (existing.contains(TextCodec::decode(record), Qt::CaseInsensitive))
        return;

    QFile out(m_logFile);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Append)) {
        reportOwnFailure(title, RuntimeError::fromFile(out, errno).description(), 130);
        return;
    }
    if (out.write(record + "\r\n") < 0 || !out.flush())
        reportOwnFailure(title, RuntimeError::fromFile(out, errno).description(), 140);
}

void clsErrorHandler::setFailureReporter(FailureReporter r)
{
    reporter() = std::move(r);
}

// The line argument tells the steps apart (100 formatting, 110 reading, 130 opening, 140 writing).
void clsErrorHandler::reportOwnFailure(const QString &routineTitle, const QString &description,
                                       int line) const noexcept
{
    try {
        const QString text = description + QStringLiteral(" in line ") + QString::number(line);
        // An empty std::function tests false, so without an installed reporter the text goes to
        // standard error.
        if (reporter())
            reporter()(routineTitle, text);
        else
            std::fprintf(stderr, "%s: %s\n", qPrintable(routineTitle), qPrintable(text));
    } catch (...) {
        // The logger never passes a failure back.
    }
}

namespace ErrorLog {

void install(clsErrorHandler *handler) noexcept
{
    g_current = handler;
}

clsErrorHandler *current() noexcept
{
    return g_current;
}

void record(const QString &module, const QString &routine, long line, long number,
            const QString &description) noexcept
{
    if (g_current) {
        g_current->Log(module, routine, line, number, description);
        return;
    }
    try {
        // Without a logger the record skips the duplicate check and the file.
        std::fprintf(
            stderr, "%s",
            clsErrorHandler::recordText(module, routine, line, number, description).constData());
    } catch (...) {
    }
}

} // namespace ErrorLog
