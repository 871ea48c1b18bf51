// velmora-site-server: a small stand-in for the maker's web site.
//
//   velmora-site-server [--listen ADDRESS] [--port N] [--current-version DIGITS]
//                       [--reports FOLDER] [--download FILE] [--record FILE]
//                       [--reject-reports]
//
// Prints "listening on http://ADDRESS:PORT/" once it accepts connections; --port 0 picks
// a free port.

#include "SiteServer.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QHostAddress>

#include <cstdio>

int main(int argc, char *argv[])
{
    // The application must exist before parser.process, which may print help or version text and
    // exit.
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("velmora-site-server"));
    QCoreApplication::setApplicationVersion(QStringLiteral(VELMORA_VERSION));

    // The three numbers are joined without separators. Major 4, minor 1 and patch 2 give "412",
    // the default for --current-version.
    const QString ownVersion = QString::number(VELMORA_VERSION_MAJOR) +
                               QString::number(VELMORA_VERSION_MINOR) +
                               QString::number(VELMORA_VERSION_PATCH);

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("A stand-in for the maker's web site."));
    parser.addHelpOption();
    parser.addVersionOption();
    const QCommandLineOption listen(QStringLiteral("listen"),
                                    QStringLiteral("Address to listen on (127.0.0.1)."),
                                    QStringLiteral("address"), QStringLiteral("127.0.0.1"));
    const QCommandLineOption port(QStringLiteral("port"),
                                  QStringLiteral("Port to listen on; 0 picks a free one (8080)."),
                                  QStringLiteral("n"), QStringLiteral("8080"));
    const QCommandLineOption current(
        QStringLiteral("current-version"),
        QStringLiteral("Version digits the update answer carries (%1).").arg(ownVersion),
        QStringLiteral("digits"), ownVersion);
    const QCommandLineOption reports(QStringLiteral("reports"),
                                     QStringLiteral("Folder for received error reports (reports)."),
                                     QStringLiteral("folder"), QStringLiteral("reports"));
    const QCommandLineOption download(QStringLiteral("download"),
                                      QStringLiteral("File offered on the download page."),
                                      QStringLiteral("file"));
    const QCommandLineOption recordOption(QStringLiteral("record"),
                                          QStringLiteral("Append every request line to file."),
                                          QStringLiteral("file"));
    const QCommandLineOption reject(QStringLiteral("reject-reports"),
                                    QStringLiteral("Answer error reports with an error page."));
    parser.addOptions({listen, port, current, reports, download, recordOption, reject});
    // process ends the program on --help, --version or an unknown option.
    parser.process(app);

    bool portOk = false;
    // "8080" parses; "abc" or "-1" leave portOk false, and 70000 fails the range check. 0 is
    // accepted and lets the system choose a port.
    const uint portNumber = parser.value(port).toUInt(&portOk);
    const QHostAddress address(parser.value(listen));
    // Bad arguments exit with 2, which keeps them apart from a listen failure, which exits with 1.
    if (!portOk || portNumber > 65535 || address.isNull()) {
        std::fprintf(stderr, "velmora-site-server: bad --listen or --port\n");
        return 2;
    }

    SiteServer::Options options;
    options.currentVersion = parser.value(current);
    options.reportsFolder = parser.value(reports);
    options.downloadFile = parser.value(download);
    options.recordFile = parser.value(recordOption);
    // --reject-reports takes no value, so only its presence counts.
    options.rejectReports = parser.isSet(reject);

    SiteServer server(options);
    if (!server.listen(address, quint16(portNumber))) {
        std::fprintf(stderr, "velmora-site-server: %s\n", qPrintable(server.errorString()));
        return 1;
    }
    const QString host = address.protocol() == QAbstractSocket::IPv6Protocol
                             ? QLatin1Char('[') + address.toString() + QLatin1Char(']')
                             : address.toString();
    // server.port() reports the bound port, which differs from the requested one when 0 was given.
    // The flush lets a process reading stdout through a pipe see the line before exec blocks.
    std::printf("listening on http://%s:%u/\n", qPrintable(host), unsigned(server.port()));
    std::fflush(stdout);
    return app.exec();
}
