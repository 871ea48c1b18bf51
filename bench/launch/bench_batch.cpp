// A batch launch of thirty enabled kSlots, delay 0, Hidden style, against pages on loopback.
// Its floor is thirty times one and a half seconds: the one-second wait after each slot plus
// the half-second pause the Hidden style itself makes while opening (30 s of waits alone).
// Measured: wall time and this process's CPU time. Peer in the same run: the same thirty page loads
// back to back without any wait, which is the CPU the page loading itself costs. The batch's own
// cost is what it spends beyond that peer.
//
// Goals: wall time within 2 % of the floor (45 s); CPU outside page loading below 2 % of wall.
#include "app/frmMain.h"
#include "diagnostics/clsErrorHandler.h"
#include "platform/EmbeddedBrowser.h"
#include "platform/LoopbackHttpServer.h"
#include "settings/DefaultFiles.h"
#include "settings/FileApi.h"
#include "settings/Pause.h"
#include "settings/SettingsKeys.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTemporaryDir>

#include <cstdio>
#include <sys/resource.h>

namespace {

double cpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

struct Sample
{
    double wall = 0;
    double cpu = 0;
};

template <class Work> Sample measure(Work &&work)
{
    QElapsedTimer clock;
    const double cpu = cpuSeconds();
    clock.start();
    work();
    return {double(clock.nsecsElapsed()) / 1e9, cpuSeconds() - cpu};
}

} // namespace

int main(int argc, char *argv[])
{
    qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);

    QTemporaryDir home;
    qputenv("HOME", QFile::encodeName(home.path()));
    qputenv("XDG_DATA_HOME", QFile::encodeName(home.path() + QStringLiteral("/data")));
    qputenv("XDG_CACHE_HOME", QFile::encodeName(home.path() + QStringLiteral("/cache")));
    qputenv("TEMP", QFile::encodeName(home.path()));
    QTemporaryDir folder;
    clsErrorHandler log(folder.path());
    ErrorLog::install(&log);
    DefaultFiles::CreateNewINIFile(folder.path(), [] { return QStringLiteral("0"); });

    LoopbackHttpServer server;
    constexpr int kSlots = 30;
    for (int i = 0; i < kSlots; ++i)
        server.setTitledPage(QStringLiteral("/page%1").arg(i), QStringLiteral("Page %1").arg(i));

    frmMain form;
    form.setTag(folder.path());
    form.hooks().endProcess = [](int) {};
    form.show();
    for (int i = 0; i < kSlots; ++i) {
        const QString suffix = form.groupSuffix();
        modFileAPI::WriteINIFile(SettingsKeys::slotKey(u'E', i), QStringLiteral("True"), suffix);
        modFileAPI::WriteINIFile(SettingsKeys::slotKey(u'D', i), QStringLiteral("0"), suffix);
        modFileAPI::WriteINIFile(SettingsKeys::slotKey(u'W', i), QStringLiteral("4"), suffix);
        form.txtURL0(i)->setText(server.url(QStringLiteral("/page%1").arg(i)));
    }

    // The engine's start is paid once, before either measurement.
    EmbeddedBrowser *browser = form.WebBrowser1();
    auto loadAndWait = [&](const QString &address) {
        browser->Navigate(address);
        while (browser->Busy())
            Pause(10);
    };
    loadAndWait(server.url(QStringLiteral("/page0")));

    const Sample loads = measure([&] {
        for (int i = 0; i < kSlots; ++i)
            loadAndWait(server.url(QStringLiteral("/page%1").arg(i)));
    });
    const Sample batch = measure([&] { form.Command1_Click(); });

    const double floor = kSlots * 1.5;
    const double own = batch.cpu - loads.cpu;
    std::printf("peer: 30 page loads back to back   wall %7.3f s  cpu %6.3f s\n", loads.wall,
                loads.cpu);
    std::printf("batch: 30 hidden slots, delay 0    wall %7.3f s  cpu %6.3f s\n", batch.wall,
                batch.cpu);
    std::printf("wall / floor (30 x (1 s + 0.5 s))   %7.4f   (goal <= 1.02)\n", batch.wall / floor);
    std::printf("batch cpu / wall                    %7.2f %%\n", 100.0 * batch.cpu / batch.wall);
    std::printf("cpu beyond page loading / wall      %7.2f %%  (goal < 2 %%)\n",
                100.0 * own / batch.wall);
    std::printf("batch cpu / peer cpu                %7.3f\n",
                loads.cpu > 0 ? batch.cpu / loads.cpu : 0.0);
    ErrorLog::install(nullptr);
    const bool met = batch.wall / floor <= 1.02 && own / batch.wall < 0.02;
    return met ? 0 : 1;
}
