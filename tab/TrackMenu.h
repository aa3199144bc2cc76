#pragma once

#include "base/Juce.h"

namespace elvane
{
/** The entries of a track row's menu, by the id they carry. */
enum class TrackMenuId
{
    rename = 1,
    resetName = 2,
    skip = 3,
    remove = 4,
    reveal = 5,
};

/** The menu of a right-clicked track row, built from the row and the selection it acts on. */
struct TrackMenu
{
    struct State
    {
        int rows = 1; // how many rows the menu acts on
        bool busy = false, album = true, renamed = false, skipped = false;
    };

    static juce::PopupMenu build (const State& s);
};
} // namespace elvane
