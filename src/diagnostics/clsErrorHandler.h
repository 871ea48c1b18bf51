#pragma once

#include <QString>

#include <functional>

// The program's one record of run-time failures: four-line records appended to
// "VMRA_ERROR.log", each written once per file (compared without regard to case).
class clsErrorHandler final
{
public:
    // Shows the logger's own failures to the user: (title, text). The GUI installs a
    // critical message box; without one the text goes to standard error.
    using FailureReporter = std::function<void(const QString &title, const QString &text)>;

    // LogFile becomes the log in programFolder (folder rule of ProgramFolder::path).
    explicit clsErrorHandler(const QString &programFolder);

    void Log(const QString &ErrorModuleName, const QString &ErrorRoutineName, long LineNumber,
             long ErrNumber, const QString &ErrDescription) noexcept;

    const QString &LogFile() const noexcept { return m_logFile; }
    void setLogFile(const QString &path) { m_logFile = path; }

    // The four lines of a record, each ended by CR LF.
    static QByteArray recordText(const QString &module, const QString &routine, long line,
                                 long number, const QString &description);

    static void setFailureReporter(FailureReporter reporter);

private:
    void reportOwnFailure(const QString &routineTitle, const QString &description,
                          int line) const noexcept;

    QString m_logFile;
};

// The program-wide logger, made by the main window at the start of its loading.
namespace ErrorLog {
// Installs the logger; the caller keeps ownership. nullptr uninstalls it.
void install(clsErrorHandler *handler) noexcept;
clsErrorHandler *current() noexcept;
// Records through the installed logger; without one the record goes to standard error.
void record(const QString &module, const QString &routine, long line, long number,
            const QString &description) noexcept;
} // namespace ErrorLog
