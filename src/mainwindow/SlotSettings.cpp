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
    try {
        s.enabled = Conversions::toBool(e);
    } catch (...) {
        s.enabled = false;
    }
    try {
        s.delay = QString::number(Conversions::toInt16(d));
    } catch (...) {
        s.delay = d;
    }
    try {
        const int code = Conversions::toInt16(w);
        if (code >= SlotTexts::Maximized && code <= SlotTexts::Hidden)
            s.style = code;
    } catch (...) {
    }
    return s;
}
