#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// The desktop's system-information tool: the first of a short list of known tools that is
// found on PATH.
namespace SystemInfoTool {

struct Command
{
    QString program; // a name looked up on PATH, or after find() the full path
    QStringList arguments;
};

// The tools looked for, in order of preference.
const QList<Command> &candidates();

// The first candidate found on PATH, with its program resolved to the full path.
std::optional<Command> find();

// Starts the first tool found, detached from this program. False when there is none or it
// cannot be started.
bool start();

} // namespace SystemInfoTool
