/*
 * Builds the default content of the main settings file and of the group files, and writes
 * whichever of them is missing from a folder. CreateNewINIFile looks each file up without regard
 * to case through ProgramFolder::resolve and writes it with modFileAPI::SaveFile. Each file is
 * written in its own numbered step of the Routine, so a failure on one file does not stop the
 * rest.
 */
#include "settings/DefaultFiles.h"

#include "diagnostics/Routine.h"
#include "settings/FileApi.h"
#include "settings/ProgramFolder.h"
#include "settings/SettingsKeys.h"

#include <QFileInfo>
#include <QStringList>

namespace DefaultFiles {

QString settingsFileText()
{
    static const char *const lines[] = {
        "[Settings]",  "C=0",         "D=30",        "Gi=0",        "GU=0",      "Gn0=Group 1",
        "Gn1=Group 2", "Gn2=Group 3", "Gn3=Group 4", "Gn4=Group 5", "ML=20",     "MT=20",
        "Sl1=1",       "St0=False",   "St1=False",   "Sh0=False",   "Ot0=False", "Ot1=False",
        "Ot2=True",    "Ot3=True",    "WSi=0",       "WSc=3"};
    QString text;
    for (const char *line : lines) {
        text += QLatin1String(line);
        // Every line gets CR LF, the last one included.
        text += QLatin1String("\r\n");
    }
    return text;
}

QString groupFileText(const QString &delayText)
{
    using SettingsKeys::slotKey;
    // The group text begins with a blank line. Each of the letters C, D, E, U and W then gets one
    // key per slot, SlotCount keys in a row before the next letter.
    QString text = QStringLiteral("\r\n[Settings]\r\n");
    const struct
    {
        char letter;
        QString value;
    } blocks[] = {{'C', QStringLiteral("1:1:1:1:1:1:640:420:0:0")},
                  {'D', delayText},
                  {'E', QStringLiteral("True")},
                  {'U', QStringLiteral("    ")},
                  {'W', QStringLiteral("3")}};
    for (const auto &block : blocks) {
        for (int i = 0; i < SettingsKeys::SlotCount; ++i)
            text += slotKey(QLatin1Char(block.letter), i) + QLatin1Char('=') + block.value +
                    QStringLiteral("\r\n");
    }
    return text;
}

std::optional<QString> delayForSlider(int position)
{
    switch (position) {
    case 1:
        return QStringLiteral("30");
    case 2:
        return QStringLiteral("20");
    case 3:
        return QStringLiteral("10");
    case 4:
        return QStringLiteral("5");
    default:
        return std::nullopt;
    }
}

void CreateNewINIFile(const QString &folder, const std::function<QString()> &delayText)
{
    Routine r{u"frmMain", u"CreateNewINIFile"};
    const auto missing = [&](const QString &name) {
        return !QFileInfo::exists(ProgramFolder::resolve(folder, name));
    };
    r(100, [&] {
        if (missing(SettingsKeys::SettingsFileName))
            modFileAPI::SaveFile(ProgramFolder::join(folder, SettingsKeys::SettingsFileName),
                                 settingsFileText());
    });
    for (int g = 0; g < SettingsKeys::GroupCount; ++g) {
        // Step numbers run 110, 120 and so on, one per group, so a logged failure identifies the
        // group. delayText is called only when that group file is actually written, and an empty
        // function gives empty D values.
        r(110 + 10 * g, [&] {
            const QString name = SettingsKeys::groupFileName(g);
            if (missing(name))
                modFileAPI::SaveFile(ProgramFolder::join(folder, name),
                                     groupFileText(delayText ? delayText() : QString()));
        });
    }
}

} // namespace DefaultFiles
