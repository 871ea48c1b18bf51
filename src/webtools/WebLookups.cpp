/*
 * Keeps one table row per web lookup and builds both the menu entry and the service address from
 * it. A lookup's object name, caption, log routine and address therefore all come from the same
 * row.
 */
#include "webtools/WebLookups.h"

#include "settings/MakerSite.h"

namespace WebLookups {

namespace {

struct Service
{
    const char16_t *objectName;
    const char16_t *captionStart; // then the site name and ")"
    const char16_t *siteName;
    const char16_t *host;
    const char16_t *pathAndQuery;
};

const Service &service(Lookup lookup)
{
    // Indexed by the enum's value, so the rows must stay in the order GoogleSimilar, LinkedBy,
    // Uptime, ViewArchive, and each new Lookup needs a row here.
    static const Service services[] = {
        {u"mnuPopup_GoogleSimilar", u"* &Similar pages (", u"Google.com", u"www.google.com",
         u"/search?hl=en&num=10&q=related:"},
        {u"mnuPopup_LinkedBy", u"* Sites &that link this page (", u"Google.com", u"www.google.com",
         u"/search?hl=en&q=link%3A"},
        {u"mnuPopup_Uptime", u"* &Uptime and OS info (", u"Netcraft.com", u"uptime.netcraft.com",
         u"/up/graph?site="},
        {u"mnuPopup_ViewArchive", u"* &View past versions of this page (", u"Archive.org",
         u"web.archive.org", u"/web/*/"},
    };
    return services[static_cast<int>(lookup)];
}

} // namespace

MenuEntry menuEntry(Lookup lookup)
{
    const Service &s = service(lookup);
    const QString name = QString::fromUtf16(s.objectName);
    // For Uptime this gives "mnuPopup_Uptime", "* &Uptime and OS info (Netcraft.com)" and
    // "mnuPopup_Uptime_Click".
    return {name,
            QString::fromUtf16(s.captionStart) + QString::fromUtf16(s.siteName) + QLatin1Char(')'),
            name + QStringLiteral("_Click")};
}

QString serviceAddress(Lookup lookup, const QString &hostPart)
{
    const Service &s = service(lookup);
    return QStringLiteral("http://") + QString::fromUtf16(s.host) +
           QString::fromUtf16(s.pathAndQuery) + hostPart;
}

QString helpContentsAddress()
{
    return MakerSite::address(QStringLiteral("Help/"));
}

QString makerSiteAddress()
{
    return MakerSite::root();
}

} // namespace WebLookups
