/*
 * Reads a slot's E, D and W keys from the group file with the given suffix and turns each into the
 * form the URL popup menu shows, with a fallback per key when a value does not parse.
 */
#include "mainwindow/SlotSettings.h"

#include "mainwindow/SlotTexts.h"
#include "settings/Conversions.h"
#include "settings/FileApi.h"
#include "settings/SettingsKeys.h"

using SettingsKeys::slotKey;

SlotSettings SlotSettings::read(int slot, const QString &suffix)
{
    SlotSettings s;
    const QString e = modFileAPI::ReadINIFile(slotKey(u'E', slot), suffix);
    const QString d = modFileAPI::ReadINIFile(slotKey(u'D', slot), suffix);
    const QString w = modFileAPI::ReadINIFile(slotKey(u'W', slot), suffix);
    s.enabled = Conversions::tryBool(e).value_or(false);
    // A delay that parses is rewritten by QString::number; any other text is kept verbatim.
    if (const auto delay = Conversions::tryInt16(d))
        s.delay = QString::number(*delay);
    else
        s.delay = d;
    // A code outside 0 to 4 leaves style empty, so prepare leaves the marks as they are.
    if (const auto code = Conversions::tryInt16(w);
        code && *code >= SlotTexts::Maximized && *code <= SlotTexts::Hidden)
        s.style = *code;
    return s;
}
