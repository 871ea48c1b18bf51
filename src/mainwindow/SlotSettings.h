#pragma once

#include <QString>

#include <optional>

// A slot's enabled flag, delay and window style as the URL popup menu shows them, read
// from the group file with suffix at the moment they are needed.
struct SlotSettings
{
    // The E key as a truth value; a value that is none counts as not enabled, as the
    // box's colours show it.
    bool enabled = false;
    // The D key as a whole number of seconds; a value that is none is shown as stored,
    // so the user sees what the batch launch will stumble over.
    QString delay;
    // The W key when it is one of the five style codes; nothing otherwise.
    std::optional<int> style;

    static SlotSettings read(int slot, const QString &suffix);
};
