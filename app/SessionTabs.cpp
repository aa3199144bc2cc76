/*
 * Reads the stored tab list back at startup and writes it again when tabs change, comparing with
 * the last stored values to avoid needless writes.
 */
#include "app/SessionTabs.h"

namespace elvane
{
std::vector<SessionTabs::Entry> SessionTabs::toRestore (const AppSettings& settings)
{
    auto lines = settings.tabs();
    if (lines.isEmpty() && settings.lastAlbum().isNotEmpty())
        lines.add (settings.lastAlbum());

    std::vector<Entry> entries;
    for (const auto& line : lines)
    {
        // Checked before the File is built, since juce::File expects an absolute path.
        if (!juce::File::isAbsolutePath (line))
            continue;
        const juce::File f (line);
        const auto kind = PathKind::forRestore (f);
        if (kind != PathKind::Restore::skip)
            entries.push_back ({ f, kind });
    }
    return entries;
}

int SessionTabs::activeToRestore (const AppSettings& settings, int count)
{
    // With 3 tabs a stored 7 becomes 2; with none, the inner jmax keeps the range valid and gives
    // 0.
    return juce::jlimit (0, juce::jmax (0, count - 1), settings.tabActive());
}

bool SessionTabs::remember (AppSettings settings, const juce::StringArray& sources, int active)
{
    if (sources == savedSources && active == savedActive)
        return false;
    settings.setTabs (sources);
    settings.setTabActive (active);
    savedSources = sources;
    savedActive = active;
    return true;
}
} // namespace elvane
