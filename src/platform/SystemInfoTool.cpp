/*
 * Finds the first installed system-information tool from a fixed preference list by searching
 * PATH, and launches it detached.
 */
#include "platform/SystemInfoTool.h"

#include <QProcess>
#include <QStandardPaths>

namespace SystemInfoTool {

const QList<Command> &candidates()
{
    static const QList<Command> tools = {
        {QStringLiteral("kinfocenter"), {}},
        {QStringLiteral("hardinfo2"), {}},
        {QStringLiteral("hardinfo"), {}},
        {QStringLiteral("xfce4-about"), {}},
        {QStringLiteral("gnome-control-center"), {QStringLiteral("info-overview")}},
        {QStringLiteral("lshw-gtk"), {}},
    };
    return tools;
}

std::optional<Command> find()
{
    for (const Command &tool : candidates()) {
        // An empty result means the name is not on PATH and the next candidate is tried; a found
        // path replaces the bare name in the returned command.
        const QString path = QStandardPaths::findExecutable(tool.program);
        if (!path.isEmpty())
            return Command{path, tool.arguments};
    }
    return std::nullopt;
}

bool start()
{
    const std::optional<Command> tool = find();
    return tool && QProcess::startDetached(tool->program, tool->arguments);
}

} // namespace SystemInfoTool
