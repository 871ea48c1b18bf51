#pragma once

#include <QList>
#include <QString>

#include <array>

// How "Paste" spreads the clipboard text over the thirty URL boxes. Text without CR LF
// replaces the current box's text. Text with CR LF is cut into lines (a final CR LF is
// implied), which go in order into the empty boxes from the current slot to the last box,
// then from the first box up to and including the current slot; a box holding text is
// skipped, an empty line fills a box with nothing, and lines left over are dropped.
namespace PasteDistribution {

inline constexpr int SlotCount = 30;

struct Placement
{
    int slot = 0;
    QString text;

    friend bool operator==(const Placement &, const Placement &) = default;
};

// The box texts to set, in order; empty when the clipboard text is empty.
// boxTexts holds the boxes' texts before pasting.
QList<Placement> plan(const QString &clipboard, int currentSlot,
                      const std::array<QString, SlotCount> &boxTexts);

} // namespace PasteDistribution
