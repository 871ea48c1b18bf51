/*
 * This code turns the argument list into an Outcome. No arguments means Run. A single --version/-v
 * or --help/-h returns its text with exit code 0. Anything else is refused with the first argument
 * named, followed by the usage, and exit code 2.
 */
#include "app/CommandLine.h"

namespace CommandLine {

namespace {
QString usage(const QString &programName)
{
    return QStringLiteral("Usage: %1 [--help | --version]\n"
                          "Opens your everyday web sites: start it without arguments.\n")
        .arg(programName);
}
} // namespace

Outcome parse(const QStringList &arguments, const QString &programName)
{
    if (arguments.isEmpty())
        return {};
    const QString &first = arguments.front();
    // A flag only counts when it is the sole argument, so "--help --version" is refused and the
    // message names "--help".
    if (arguments.size() == 1 && (first == u"--version" || first == u"-v"))
        return {Action::PrintVersion,
                QStringLiteral("Velmora %1\n").arg(QStringLiteral(VELMORA_VERSION)), 0};
    if (arguments.size() == 1 && (first == u"--help" || first == u"-h"))
        return {Action::PrintHelp, usage(programName), 0};
    return {Action::Refuse,
            QStringLiteral("%1: unrecognized argument '%2'\n").arg(programName, first) +
                usage(programName),
            2};
}

} // namespace CommandLine
