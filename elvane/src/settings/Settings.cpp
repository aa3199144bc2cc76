#include "settings/Settings.h"

#include "core/OneLine.h"

#include <filesystem>

namespace elvane
{
std::string TrackSetting::shownTitle() const
{
    // A file name may hold a line break as well (titles are made one line as they are read).
    return title.empty() ? oneLine (std::filesystem::path (file).stem().string()) : title;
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
