#include "settings/Settings.h"

#include <filesystem>

namespace elvane
{
std::string TrackSetting::shownTitle() const
{
    return title.empty() ? std::filesystem::path (file).stem().string() : title;
}

std::string Settings::albumArtist() const
{
    if (!video.artist.empty())
        return video.artist;
    std::string common;
    for (const auto& t : tracks)
    {
        if (t.skip || t.artist.empty())
            continue;
        if (common.empty())
            common = t.artist;
        else if (common != t.artist)
            return "Various Artists";
    }
    return common;
}
} // namespace elvane
