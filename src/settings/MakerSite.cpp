/*
 * Builds the site addresses from an environment override, or from the built-in address when the
 * override is not a valid URL with a host. root keeps only scheme, host and port, dropping any
 * path or query in the override.
 */
#include "settings/MakerSite.h"

#include <QUrl>

namespace MakerSite {

namespace {
QUrl configured()
{
    QUrl url(qEnvironmentVariable("VELMORA_SITE", QStringLiteral("http://www.velmora.example")));
    if (!url.isValid() || url.host().isEmpty())
        url = QUrl(QStringLiteral("http://www.velmora.example"));
    return url;
}
} // namespace

QString authority()
{
    const QUrl url = configured();
    return url.port() > 0 ? url.host() + QLatin1Char(':') + QString::number(url.port())
                          : url.host();
}

QString root()
{
    return configured().scheme() + QStringLiteral("://") + authority() + QLatin1Char('/');
}

QString address(const QString &path)
{
    return root() + path;
}

} // namespace MakerSite
