#pragma once

#include <QString>

#include <array>

// The addresses the web tools open: outside lookups about a slot's site, the page a slot
// loads, and the maker's help pages.
namespace WebLookups {

enum class Lookup
{
    GoogleSimilar,
    LinkedBy,
    Uptime,
    ViewArchive
};
inline constexpr std::array<Lookup, 4> AllLookups = {Lookup::GoogleSimilar, Lookup::LinkedBy,
                                                     Lookup::Uptime, Lookup::ViewArchive};

// The menu entry of a lookup: its object name ("mnuPopup_Uptime"), its caption and the
// routine name its failures are logged under ("mnuPopup_Uptime_Click").
struct MenuEntry
{
    QString objectName;
    QString caption;
    QString routineName;
};
MenuEntry menuEntry(Lookup lookup);

// "http://", the service's host, its path and query, then hostPart as it stands (nothing
// escaped).
QString serviceAddress(Lookup lookup, const QString &hostPart);

// The maker's help pages ("http://<site>/Help/") and site root ("http://<site>/").
QString helpContentsAddress();
QString makerSiteAddress();

} // namespace WebLookups
