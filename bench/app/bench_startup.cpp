// Start-up to the main window shown, and the peak memory at that moment, of the program with a
// settings archive of five full groups, against a bare Qt window with thirty line edits.
// Each sample is a fresh process (this program started again with "--child <kind>"), so
// both peers pay the same process start and library loading; the ratios compare the rest.
// Goals: at most 1.3 times the bare window's time and 1.2 times its memory.
#include "app/Application.h"
#include "app/frmMain.h"
#include "archive/mod357File.h"
#include "settings/DefaultFiles.h"
#include "settings/FileApi.h"
#include "settings/ProgramFolder.h"
#include "settings/SettingsKeys.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

QElapsedTimer g_sinceMain;

// The process's peak resident memory in kB.
long peakKilobytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toLong();
    return -1;
}

// Reports once the window has been shown and the event loop has run.
void reportShown()
{
    std::printf("shown %lld %ld\n", static_cast<long long>(g_sinceMain.nsecsElapsed()),
                peakKilobytes());
    std::fflush(stdout);
}

int childProgram()
{
    return Application::run([](frmMain &form) {
        QTimer::singleShot(0, &form, [&form] {
            reportShown();
            form.Form_Unload(); // packs again, so the next sample starts alike
        });
    });
}

int childBare()
{
    QWidget window;
    window.setWindowTitle(QStringLiteral("Velmora"));
    window.setFixedSize(633, 217);
    for (int i = 0; i < 30; ++i)
        (new QLineEdit(&window))->setGeometry(8 + 208 * (i / 10), 16 + 16 * (i % 10), 201, 19);
    window.show();
    QTimer::singleShot(0, &window, [] {
        reportShown();
        QApplication::quit();
    });
    return QApplication::exec();
}

void writeFullGroups(const QString &folder)
{
    ProgramFolder::set(folder);
    DefaultFiles::CreateNewINIFile(folder, [] { return QStringLiteral("30"); });
    for (int g = 0; g < SettingsKeys::GroupCount; ++g)
        for (int i = 0; i < SettingsKeys::SlotCount; ++i)
            modFileAPI::WriteINIFile(
                SettingsKeys::slotKey(u'U', i),
                QStringLiteral("http://www.site-%1-%2.example/a/rather/long/path/index.html?q=%3")
                    .arg(g)
                    .arg(i)
                    .arg(g * 100 + i),
                SettingsKeys::groupSuffix(g));
    mod357File::Close357File(folder);
}

struct Sample
{
    double ms = 0;
    long kb = 0;
};

bool sample(const QString &kind, const QString &folder, Sample &out)
{
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("VELMORA_PROGRAM_FOLDER"), folder);
    child.setProcessEnvironment(env);
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--child"), kind});
    if (!child.waitForFinished(120000) || child.exitCode() != 0)
        return false;
    const QList<QByteArray> parts = child.readAllStandardOutput().trimmed().split(' ');
    if (parts.size() != 3 || parts[0] != "shown")
        return false;
    out.ms = parts[1].toDouble() / 1e6;
    out.kb = parts[2].toLong();
    return true;
}

template <class T> T median(std::vector<T> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char *argv[])
{
    g_sinceMain.start();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Velmora"));
    if (argc == 3 && qstrcmp(argv[1], "--child") == 0)
        return qstrcmp(argv[2], "program") == 0 ? childProgram() : childBare();

    // The program folder on the disk of TEMP, and in memory where /dev/shm exists: the
    // difference is what syncing the settings files to disk costs.
    struct Place
    {
        const char *name;
        QString root;
    };
    std::vector<Place> places = {{"disk", QDir::tempPath()}};
    if (QFileInfo(QStringLiteral("/dev/shm")).isWritable())
        places.push_back({"memory", QStringLiteral("/dev/shm")});

    const int rounds = 11;
    for (const Place &place : places) {
        QTemporaryDir folder(place.root + QStringLiteral("/velmora-bench-XXXXXX"));
        writeFullGroups(folder.path());
        std::vector<double> programMs, bareMs;
        std::vector<long> programKb, bareKb;
        for (int round = 0; round < rounds; ++round) {
            Sample p, b;
            if (!sample(QStringLiteral("program"), folder.path(), p) ||
                !sample(QStringLiteral("bare"), folder.path(), b)) {
                std::fprintf(stderr, "a sample failed\n");
                return 1;
            }
            programMs.push_back(p.ms);
            programKb.push_back(p.kb);
            bareMs.push_back(b.ms);
            bareKb.push_back(b.kb);
        }
        const double pm = median(programMs), bm = median(bareMs);
        const long pk = median(programKb), bk = median(bareKb);
        std::printf("start-up to window shown, program folder on %s (median of %d, from main):\n",
                    place.name, rounds);
        std::printf("  program, five full groups  %8.2f ms  peak %7ld kB\n", pm, pk);
        std::printf("  bare window, 30 line edits %8.2f ms  peak %7ld kB\n", bm, bk);
        std::printf("  time ratio   %.2f (goal <= 1.30)\n", pm / bm);
        std::printf("  memory ratio %.2f (goal <= 1.20)\n", double(pk) / double(bk));
    }
    return 0;
}
