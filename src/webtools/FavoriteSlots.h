#pragma once

#include <QString>

#include <functional>

// Copies favorites' addresses into the thirty URL slots of the current group: Add fills
// the first empty slot from the start slot on, wrapping to slot 0, and makes it the new
// start slot; Remove empties the lowest slot holding an address.
class FavoriteSlots final
{
public:
    using Reader = std::function<QString(int slot)>;
    using Writer = std::function<void(int slot, const QString &text)>;

    static constexpr int SlotCount = 30;

    // startSlot outside 0..29 starts at 0.
    FavoriteSlots(Reader text, Writer setText, int startSlot);

    int startSlot() const noexcept { return m_start; }
    // A slot outside 0..29 is ignored.
    void setStartSlot(int slot);

    // The slot Add would fill, or -1 when every slot holds text.
    int nextEmptySlot() const;
    // Fills the next empty slot with address() (read only when there is one) and makes
    // it the start slot. Returns the slot, or -1 when every slot holds text.
    int add(const std::function<QString()> &address);
    // Empties the lowest slot whose text equals address exactly; the start slot stays.
    // Returns the slot, or -1 when none holds it.
    int remove(const QString &address);

private:
    Reader m_text;
    Writer m_setText;
    int m_start;
};
