/*
 * Turns loosely typed JSON into a VideoSettings whose choice fields hold known values. Each text
 * value goes through a lookup that gives an empty string for a missing or non-string entry, then
 * is trimmed, matched against a list or kept as it stands. Bad input therefore ends in a default,
 * not an error.
 */
#include "video/VideoSettings.h"

#include <algorithm>
#include <initializer_list>

namespace elvane::video
{
namespace
{
std::string str (const Json& o, const char* key)
{
    if (o.is_object())
        if (auto it = o.find (key); it != o.end() && it->is_string())
            return it->get<std::string>();
    return {};
}

std::string trimmed (std::string s)
{
    const auto notSpace = [] (unsigned char c) { return !std::isspace (c); };
    s.erase (s.begin(), std::find_if (s.begin(), s.end(), notSpace));
    // base() lies just past the last non-space character; a string of spaces is already empty by
    // now.
    s.erase (std::find_if (s.rbegin(), s.rend(), notSpace).base(), s.end());
    return s;
}

std::string oneOf (const std::string& v, std::initializer_list<const char*> allowed, const char* fallback)
{
    for (auto* a : allowed)
        if (v == a)
            return v;
    return fallback;
}
} // namespace

VideoSettings VideoSettings::fromConfig (const Json& config)
{
    VideoSettings s;
    // Must outlive v, a reference that binds to it when the group is missing or not an object.
    const Json empty = Json::object();
    const auto& v =
        config.is_object() && config.contains ("video") && config["video"].is_object() ? config["video"] : empty;

    s.album = str (config, "album");
    s.artist = trimmed (str (v, "artist"));
    s.subtitle = trimmed (str (v, "subtitle"));
    s.date = trimmed (str (v, "date"));
    s.templ = oneOf (str (v, "template"), { "glass", "tracklist", "cinema", "hud", "poster", "pop" }, "glass");
    s.font = oneOf (str (v, "font"), { "outfit", "grotesk", "serif", "system" }, "outfit");
    s.style = oneOf (str (v, "style"), { "bars", "wave", "spectrum", "scope", "dots", "mirror", "none" }, "spectrum");
    s.background = oneOf (str (v, "background"), { "terrain", "ripple", "contour", "blobs", "none" }, "terrain");
    // Tests the checked template, so an unknown name counts as glass and reads logo_bg.
    if (s.templ == "glass")
        s.logoBg = oneOf (str (v, "logo_bg"), { "glass", "reveal", "none" }, "glass");
    else
        s.logoBg = oneOf (str (v, "tpl_logo_bg"), { "glass", "reveal", "none" }, "none");
    s.aspect = str (v, "aspect") == "1:1" ? "1:1" : "16:9";
    s.resolution = str (v, "resolution") == "2160" ? 2160 : 1080;
    // Takes a JSON number only: 24 gives 30, 50 gives 60, and the string "60" leaves 30.
    if (v.contains ("fps") && v["fps"].is_number())
        s.fps = v["fps"].get<double>() > 30 ? 60 : 30;
    s.logo = str (v, "logo");
    s.bgLogo = str (v, "bg_logo");
    s.cover = str (v, "cover");
    return s;
}
} // namespace elvane::video
