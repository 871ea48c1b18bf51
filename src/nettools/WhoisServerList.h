#pragma once

#include <QString>
#include <QStringList>

// The WHOIS dialog's server list and its keys in the settings file: WSc the number of
// entries (the three fixed ones included), WSi the selected position, WS4, WS5, ... the
// added servers in list order.
class WhoisServerList final
{
public:
    static constexpr int FixedCount = 3;
    // More added entries than any list could hold mean a damaged count; reading stops there.
    static constexpr int MaxEntries = 999;

    WhoisServerList(); // the fixed servers only

    // Adds the stored servers; failures are ignored.
    void load();
    const QStringList &servers() const { return m_servers; }
    // The stored selection (WSi), 0 when it is not a position of the list.
    int storedSelection() const { return m_storedSelection; }

    // Adds server at the end, whatever it holds, and stores it with the new count.
    void add(const QString &server);
    // Removes an added server (position FixedCount or more) and stores the remaining
    // entries from WS4 on with their count. Returns false for a fixed server.
    bool remove(int index);
    // Stores the selection and the count (on closing).
    void store(int selection) const;

    static QString entryKey(int index) { return QStringLiteral("WS") + QString::number(index + 1); }

private:
    QStringList m_servers;
    int m_storedSelection = 0;
};
