#pragma once

#include <QString>

// The program's version, from the build's project version (the one place it is set).
namespace Version {
inline constexpr int Major = VELMORA_VERSION_MAJOR;
inline constexpr int Minor = VELMORA_VERSION_MINOR;
inline constexpr int Patch = VELMORA_VERSION_PATCH;

// "4.1.2"
inline QString text()
{
    return QString::number(Major) + QLatin1Char('.') + QString::number(Minor) + QLatin1Char('.') +
           QString::number(Patch);
}

// The three numbers written one after another: "412". The update server answers in this
// form, and error reports carry it.
inline QString digits()
{
    return QString::number(Major) + QString::number(Minor) + QString::number(Patch);
}
} // namespace Version
