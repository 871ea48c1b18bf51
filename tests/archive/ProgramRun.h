#pragma once

// Runs the real program (the portable driver) as a child process in a program folder of the
// test's own.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStringList>

namespace ProgramRun {

// The program copied into folder, so that folder is its program folder.
inline QString install(const QString &folder)
{
    const QString source = QStringLiteral(VELMORA_PORTABLE_DRIVER);
    const QString target = QDir(folder).filePath(QFileInfo(source).fileName());
    QFile::copy(source, target);
    return target;
}

// Runs program with a script to its end on the offscreen platform; its output lines.
inline QStringList toEnd(const QString &program, const QStringList &script, int *exitCode = nullptr)
{
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    process.setProcessEnvironment(env);
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start(program, script);
    if (!process.waitForFinished(180000)) {
        process.kill();
        process.waitForFinished();
    }
    if (exitCode)
        *exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    return QString::fromUtf8(process.readAllStandardOutput())
        .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// The lines that start with prefix.
inline QStringList linesStarting(const QStringList &lines, const QStringList &prefixes)
{
    QStringList out;
    for (const QString &line : lines) {
        for (const QString &prefix : prefixes) {
            if (line.startsWith(prefix)) {
                out << line;
                break;
            }
        }
    }
    return out;
}

} // namespace ProgramRun
