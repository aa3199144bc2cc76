#include "app/update/UpdateCheck.h"

namespace elvane
{
UpdateCheck::Plan UpdateCheck::atStart (const Start& s)
{
    Plan p;
    // A run that keeps no settings (an --album run) asks only a feed it was pointed at.
    if (!s.persistent && !s.feedOverridden)
        return p;
    p.showStored = s.persistent;
    if (!s.checksOn || s.checksOff)
        return p;
    p.check = !s.persistent || s.nowMs - s.lastCheckMs >= intervalMs;
    return p;
}

std::pair<juce::String, juce::String> UpdateCheck::storedChip (const AppSettings& settings)
{
    const auto latest = settings.updateLatest().trim();
    if (update::compare (latest, update::currentVersion()) <= 0)
        return {};
    return { latest, update::webAddressOnly (settings.updatePage().trim()) };
}

bool UpdateCheck::begin()
{
    if (running)
        return false;
    running = true;
    return true;
}

juce::String UpdateCheck::finish (const update::Info& info, AppSettings settings, bool persistent, juce::int64 nowMs)
{
    running = false;
    ++count;
    ok = info.ok;
    if (!info.ok)
        return {}; // a failed check leaves the last check's time alone, so the next start tries again
    if (persistent)
    {
        settings.setUpdateLatest (info.version);
        settings.setUpdatePage (info.url);
        settings.setUpdateLastCheck (nowMs); // saves the store
    }
    return update::compare (info.version, update::currentVersion()) > 0 ? info.version : juce::String();
}
} // namespace elvane
