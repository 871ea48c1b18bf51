/*
 * Keeps the WHOIS server list in memory and writes every change to the settings file at once.
 * Positions below FixedCount hold the fixed servers given by the constructor and are never stored.
 * An added server at position i is stored under entryKey(i), so position 3 is WS4. load must run
 * once on the fresh list before add or remove, because it appends after the fixed entries.
 */
#include "nettools/WhoisServerList.h"

#include "diagnostics/Routine.h"
#include "nettools/WhoisRules.h"
#include "settings/Conversions.h"
#include "settings/FileApi.h"

using modFileAPI::ReadINIFile;
using modFileAPI::WriteINIFile;

WhoisServerList::WhoisServerList() : m_servers(WhoisRules::fixedServers()) {}

void WhoisServerList::load()
{
    int count = 0;
    Routine::quietly([&] { count = Conversions::toInt32(ReadINIFile(QStringLiteral("WSc"))); });
    // The clamp stops a damaged count from reading thousands of keys. A count of 3 or less, or a
    // failed read that leaves 0, reads no entry at all. With WSc at 5 the loop reads WS4 and WS5.
    count = qMin(count, FixedCount + MaxEntries);
    for (int i = FixedCount; i < count; ++i)
        Routine::quietly([&] { m_servers.append(ReadINIFile(entryKey(i))); });

    int selection = 0;
    Routine::quietly([&] { selection = Conversions::toInt32(ReadINIFile(QStringLiteral("WSi"))); });
    // A selection past the loaded list falls back to 0; for example, 7 with five servers.
    m_storedSelection = selection >= 0 && selection < m_servers.size() ? selection : 0;
}

void WhoisServerList::add(const QString &server)
{
    // The key comes from the size before appending: with four servers, the new one is written as
    // WS5 at position 4.
    Routine::quietly([&] { WriteINIFile(entryKey(int(m_servers.size())), server); });
    m_servers.append(server);
    // The count is stored at once, so the entry is not lost if the dialog never closes.
    Routine::quietly(
        [&] { WriteINIFile(QStringLiteral("WSc"), QString::number(m_servers.size())); });
}

bool WhoisServerList::remove(int index)
{
    if (index < FixedCount || index >= m_servers.size())
        return false;
    m_servers.removeAt(index);
    // Every entry after the removed one moves down one key, so the keys stay in list order.
    for (int i = index; i < m_servers.size(); ++i)
        Routine::quietly([&] { WriteINIFile(entryKey(i), m_servers.at(i)); });
    Routine::quietly(
        [&] { WriteINIFile(QStringLiteral("WSc"), QString::number(m_servers.size())); });
    return true;
}

void WhoisServerList::store(int selection) const
{
    Routine::quietly(
        [&] { WriteINIFile(QStringLiteral("WSi"), QString::number(qMax(0, selection))); });
    Routine::quietly(
        [&] { WriteINIFile(QStringLiteral("WSc"), QString::number(m_servers.size())); });
}
