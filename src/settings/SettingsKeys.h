#pragma once

#include <QString>

// Keys and file suffixes of the settings files.
namespace SettingsKeys {

inline constexpr int GroupCount = 5;
inline constexpr int SlotCount = 30;

// "U01".."U30": the letter, then the slot number (index + 1) in two digits.
inline QString slotKey(QChar letter, int slotIndex)
{
    return QString(letter) + QStringLiteral("%1").arg(slotIndex + 1, 2, 10, QLatin1Char('0'));
}

// "_U1".."_U5" for group indexes 0..4.
inline QString groupSuffix(int groupIndex)
{
    return QStringLiteral("_U") + QString::number(groupIndex + 1);
}

// "VMRA_U1.ini".."VMRA_U5.ini"
inline QString groupFileName(int groupIndex)
{
    return QStringLiteral("VMRA") + groupSuffix(groupIndex) + QStringLiteral(".ini");
}

inline const QString SettingsFileName = QStringLiteral("VMRA.ini");

} // namespace SettingsKeys
