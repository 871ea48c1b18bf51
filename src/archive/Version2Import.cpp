#include "archive/Version2Import.h"

#include "diagnostics/Routine.h"
#include "settings/Conversions.h"
#include "settings/FileApi.h"
#include "settings/SettingsKeys.h"

#include <QSettings>
#include <QStringList>

#include <limits>

namespace Version2Import {

namespace {

const QString kApplication = QStringLiteral("Brantle");

// Groups of version 2 are named by letters; the first carries none in the slot keys.
const QString kLetters = QStringLiteral("ABCDE");

// A value as version 2 stored it. An unquoted text with commas comes back from the INI
// reader as a list; it is joined again so an address keeps its commas.
QString storedValue(const QSettings &store, const QString &section, const QString &key,
                    const QString &fallback)
{
    const QVariant value = store.value(section + QLatin1Char('/') + key);
    if (!value.isValid())
        return fallback;
    if (value.typeId() == QMetaType::QStringList)
        return value.toStringList().join(QLatin1Char(','));
    return value.toString();
}

QString addressKey(int group, int slot)
{
    const QString letter = group == 0 ? QString() : QString(kLetters[group]);
    return QStringLiteral("CustomURL") + letter +
           QStringLiteral("%1").arg(slot, 2, 10, QLatin1Char('0'));
}

QString delayKey(int group, int slot)
{
    const QString letter = group == 0 ? QString() : QString(kLetters[group]);
    return QStringLiteral("WindowDelay") + letter + QString::number(slot - 1);
}

} // namespace

QString storeFileName()
{
    return QSettings(QSettings::IniFormat, QSettings::UserScope, kApplication, kApplication)
        .fileName();
}

Result run(int selectedGroup)
{
    using namespace modFileAPI;
    using SettingsKeys::GroupCount;

    Routine r{u"frmMain", u"mnuActionsImport_Click"};
    Result result;
    QSettings store(QSettings::IniFormat, QSettings::UserScope, kApplication, kApplication);
    const QString settings = QStringLiteral("Settings");

    // Group names, then the current group; 5 keeps the one selected now.
    for (int g = 0; g < GroupCount; ++g) {
        r(10, [&] {
            result.groupNames[g] =
                storedValue(store, settings, QStringLiteral("Group") + kLetters[g],
                            QStringLiteral("Group ") + QString::number(g + 1));
        });
    }
    for (int g = 0; g < GroupCount; ++g)
        r(20,
          [&] { WriteINIFile(QStringLiteral("Gn") + QString::number(g), result.groupNames[g]); });

    int index = 0;
    r(30, [&] {
        index = Conversions::toInt16(
            storedValue(store, settings, QStringLiteral("GroupIndex"), QStringLiteral("5")));
    });
    if (index == GroupCount)
        index = selectedGroup;
    r(40, [&] {
        // An index that names no group would leave the settings pointing at a missing file.
        if (index < 0 || index >= GroupCount)
            throw RuntimeError(380, QStringLiteral("Invalid property value"));
        WriteINIFile(QStringLiteral("Gi"), QString::number(index));
        result.groupIndex = index;
    });
    if (result.groupIndex < 0)
        result.groupIndex = selectedGroup >= 0 && selectedGroup < GroupCount ? selectedGroup : -1;

    // The start count of version 2 is taken over once.
    qint32 loads = 0;
    r(50, [&] {
        loads = Conversions::toInt32(
            storedValue(store, settings, QStringLiteral("NumberOfLoads"), QStringLiteral("0")));
    });
    if (loads >= 1) {
        qint64 sum = -1;
        r(60, [&] {
            qint32 stored = 0;
            Routine::quietly(
                [&] { stored = Conversions::toInt32(ReadINIFile(QStringLiteral("C"))); });
            // Checked before anything is written, so an overflow loses no count.
            if (qint64(stored) + loads > std::numeric_limits<qint32>::max())
                throw RuntimeError(ErrorNumber::Overflow);
            sum = qint64(stored) + loads;
        });
        if (sum >= 0) {
            r(70, [&] {
                store.setValue(settings + QStringLiteral("/NumberOfLoads"), QStringLiteral("0"));
                store.sync();
                if (store.status() != QSettings::NoError)
                    throw RuntimeError(ErrorNumber::PermissionDenied);
            });
            r(80, [&] { WriteINIFile(QStringLiteral("C"), QString::number(sum)); });
            result.addedStarts = loads;
        }
    }

    // The four options; a value that is no truth value counts as False.
    const auto truth = [&](long line, const QString &section, const QString &key, bool &target) {
        r(line, [&] {
            target = Conversions::toBool(storedValue(store, section, key, QStringLiteral("False")));
        });
    };
    truth(90, settings, QStringLiteral("NoHotMouse"), result.disableMouseTracking);
    truth(100, settings, QStringLiteral("OnLoad"), result.launchOnStartup);
    truth(110, settings, QStringLiteral("StartWithWin"), result.startWithWindows);
    truth(120, QStringLiteral("Setting"), QStringLiteral("WhenDone"), result.closeAfterBatch);

    // Addresses and their delays into slots 1 to 24; an empty address leaves its slot alone.
    for (int g = 0; g < GroupCount; ++g) {
        const QString suffix = SettingsKeys::groupSuffix(g);
        for (int s = 1; s <= SlotCount; ++s) {
            QString address;
            r(130, [&] { address = storedValue(store, settings, addressKey(g, s), {}); });
            if (address.isEmpty())
                continue;
            r(140, [&] { WriteINIFile(SettingsKeys::slotKey(u'U', s - 1), address, suffix); });
            if (g == result.groupIndex)
                result.shownAddresses[s - 1] = address;
            r(150, [&] {
                const QString delay =
                    storedValue(store, QStringLiteral("Advanced"), delayKey(g, s), {});
                if (!delay.isEmpty())
                    WriteINIFile(SettingsKeys::slotKey(u'D', s - 1), delay, suffix);
            });
        }
    }
    return result;
}

} // namespace Version2Import
