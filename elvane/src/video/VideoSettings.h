#pragma once

#include "core/Json.h"
#include <string>

namespace elvane::video
{
/** The `video` group of the configuration, read with the defaults the app's panel shows. */
struct VideoSettings
{
    std::string album, artist, subtitle, date;
    std::string templ = "glass";
    std::string font = "outfit";
    std::string style = "spectrum";
    std::string background = "terrain";
    std::string logoBg = "glass"; // the window mode in force for the chosen template
    std::string aspect = "16:9";
    int resolution = 1080;
    int fps = 30;
    std::string logo, bgLogo, cover;

    bool square() const { return aspect == "1:1"; }
    int scale() const { return resolution == 2160 ? 2 : 1; }

    /** Reads `album` and the `video` object of a whole configuration; unknown values read as defaults. */
    static VideoSettings fromConfig (const Json& config);
};
} // namespace elvane::video
