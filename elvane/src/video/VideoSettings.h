#pragma once

#include <string>

namespace elvane::video
{
/** The `video` group of the configuration, with the defaults the app's panel shows (read by SettingsReader). */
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
};
} // namespace elvane::video
