#pragma once

#include <QString>
#include <QStringList>

// The program takes no options beyond the two every Linux program answers.
namespace CommandLine {

enum class Action
{
    Run,
    PrintVersion,
    PrintHelp,
    Refuse
};

struct Outcome
{
    Action action = Action::Run;
    QString text;     // what to print (version, usage, or the refusal)
    int exitCode = 0; // for everything but Run
};

// arguments without the program name.
Outcome parse(const QStringList &arguments, const QString &programName);

} // namespace CommandLine
