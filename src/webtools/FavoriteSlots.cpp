/*
 * Keeps only a start position; the slot text itself is read and written through the two callbacks.
 * add searches circularly from the start and moves the start to the slot it fills. remove scans
 * from slot 0 and leaves the start where it is.
 */
#include "webtools/FavoriteSlots.h"

#include <utility>

FavoriteSlots::FavoriteSlots(Reader text, Writer setText, int startSlot)
    : m_text(std::move(text)), m_setText(std::move(setText)),
      m_start(startSlot >= 0 && startSlot < SlotCount ? startSlot : 0)
{}

void FavoriteSlots::setStartSlot(int slot)
{
    if (slot >= 0 && slot < SlotCount)
        m_start = slot;
}

int FavoriteSlots::nextEmptySlot() const
{
    for (int i = 0; i < SlotCount; ++i) {
        // With a start of 28 the order is 28, 29, 0, 1 and so on up to 27.
        const int slot = (m_start + i) % SlotCount;
        if (m_text(slot).isEmpty())
            return slot;
    }
    return -1;
}

int FavoriteSlots::add(const std::function<QString()> &address)
{
    const int slot = nextEmptySlot();
    if (slot < 0)
        return -1;
    m_setText(slot, address());
    m_start = slot;
    return slot;
}

int FavoriteSlots::remove(const QString &address)
{
    if (address.isEmpty()) // an empty box holds nothing to remove
        return -1;
    for (int slot = 0; slot < SlotCount; ++slot) {
        if (m_text(slot) == address) {
            m_setText(slot, QString());
            return slot;
        }
    }
    return -1;
}
