#pragma once

#include "app/PathKind.h"
#include "base/AppSettings.h"

#include <vector>

namespace elvane
{
/** The tab list kept for an in-app restart: the shell's timer stores it whenever it changes, and the
    next start reads it back once. */
class SessionTabs
{
public:
    struct Entry
    {
        juce::File file;
        PathKind::Restore kind = PathKind::Restore::skip;
    };

    /** The tabs to reopen, in order: the "tabs" lines, else "lastAlbum" alone; relative paths and
        paths that open nothing are left out. */
    static std::vector<Entry> toRestore (const AppSettings& settings);
    /** The stored active tab, clamped to the `count` tabs reopened. */
    static int activeToRestore (const AppSettings& settings, int count);

    /** Stores the tab sources and the active index when either differs from what was stored last;
        true when it wrote. */
    bool remember (AppSettings settings, const juce::StringArray& sources, int active);

private:
    juce::StringArray savedSources;
    int savedActive = -2; // nothing stored yet
};
} // namespace elvane
