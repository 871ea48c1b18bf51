#pragma once

#include <QDateTime>
#include <QString>

// What the properties dialog shows about a loaded page.
struct PageProperties
{
    QString title;
    QString address;
    QString type;       // the document's MIME type ("text/html")
    qint64 size = -1;   // bytes of the page's body, -1 when unknown
    QDateTime modified; // invalid when unknown

    // The protocol of the address in words ("HyperText Transfer Protocol").
    QString protocolText() const;
    // "1,234 bytes", "1 byte", or "Not available".
    QString sizeText() const;
    // The modification time in the locale's long form, or "Not available".
    QString modifiedText() const;
    // The title, or the address when the page has none.
    QString titleText() const;
};
