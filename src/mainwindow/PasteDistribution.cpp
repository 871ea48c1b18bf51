#include "mainwindow/PasteDistribution.h"

#include <QStringList>

namespace PasteDistribution {

QList<Placement> plan(const QString &clipboard, int currentSlot,
                      const std::array<QString, SlotCount> &boxTexts)
{
    QList<Placement> placements;
    if (clipboard.isEmpty() || currentSlot < 0 || currentSlot >= SlotCount)
        return placements;

    const QLatin1String crlf("\r\n");
    if (!clipboard.contains(crlf)) {
        placements.append({currentSlot, clipboard});
        return placements;
    }

    QString text = clipboard;
    if (!text.endsWith(crlf))
        text += crlf;
    QStringList lines = text.split(crlf);
    lines.removeLast(); // the empty text after the final CR LF

    // The current slot comes twice: once first, once last; a line that left it empty
    // (an empty line) lets the second visit fill it again.
    QList<int> order;
    for (int slot = currentSlot; slot < SlotCount; ++slot)
        order.append(slot);
    for (int slot = 0; slot <= currentSlot; ++slot)
        order.append(slot);

    std::array<QString, SlotCount> texts = boxTexts;
    qsizetype next = 0;
    for (int slot : order) {
        if (next == lines.size())
            break;
        if (!texts[std::size_t(slot)].isEmpty())
            continue;
        texts[std::size_t(slot)] = lines[next];
        placements.append({slot, lines[next]});
        ++next;
    }
    return placements;
}

} // namespace PasteDistribution
