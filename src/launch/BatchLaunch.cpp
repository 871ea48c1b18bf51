#include "launch/BatchLaunch.h"

#include "app/frmMain.h"
#include "diagnostics/Routine.h"
#include "launch/frmSelfClosing.h"
#include "options/frmOptions.h"
#include "settings/Conversions.h"
#include "settings/FileApi.h"
#include "settings/Pause.h"
#include "settings/SettingsKeys.h"

#include <QLineEdit>
#include <QTimer>

using modFileAPI::ReadINIFile;
using SettingsKeys::slotKey;

void BatchLaunch::Command1_Click()
{
    Routine r{u"frmMain", u"Command1_Click"};
    // A value that cannot be taken leaves the one of the slot before (at first: not
    // enabled, no delay, Maximized).
    bool enabled = false;
    int delay = 0;
    int style = 0;
    for (int i = 0; i < frmMain::SlotCount; ++i) {
        const int n = i + 1;
        QString text;
        r(10, [&] { text = m_form.txtURL0(i)->text(); });
        r(20, [&] { m_form.setWindowTitle(QStringLiteral("Velmora - loading URL %1").arg(n)); });
        if (text.isEmpty())
            continue;
        r(30, [&] {
            enabled = Conversions::toBool(ReadINIFile(slotKey(u'E', i), m_form.groupSuffix()));
        });
        if (!enabled)
            continue;
        r(40, [&] {
            delay = Conversions::toInt16(ReadINIFile(slotKey(u'D', i), m_form.groupSuffix()));
        });
        r(50, [&] {
            style = Conversions::toInt16(ReadINIFile(slotKey(u'W', i), m_form.groupSuffix()));
        });
        r(60, [&] { m_form.OpenURL(text, style, i); });
        r(70,
          [&] { m_form.setWindowTitle(QStringLiteral("Velmora - waiting for URL %1").arg(n)); });
        // d + 1 seconds for a delay of d; none for a negative delay.
        for (int k = 0; k <= delay; ++k)
            r(80, [&] { Pause(1000); });
    }
    r(90, [&] { m_form.setWindowTitle(QStringLiteral("Velmora")); });
    r(100, [&] {
        if (m_form.options()->isChecked(frmOptions::ExitOptions, frmOptions::CloseAfterBatch))
            showCountdown();
    });
}

void BatchLaunch::AutoLoad_Timer()
{
    m_form.AutoLoad()->stop();
    Command1_Click();
}

void BatchLaunch::showCountdown()
{
    m_form.hide();
    // A countdown still open from an earlier batch gives way to the new one.
    if (m_countdown)
        m_countdown->close();
    m_countdown = new frmSelfClosing(m_form);
    m_countdown->AutoClose()->start();
    // Kept above other windows (the window flag is set at construction).
    m_countdown->show();
}

frmSelfClosing *BatchLaunch::countdown() const
{
    return m_countdown;
}
