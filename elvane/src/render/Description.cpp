#include "render/Description.h"

#include "core/Messages.h"

#include <algorithm>
#include <map>
#include <vector>

namespace elvane::render
{
namespace
{
std::string trimmed (const std::string& s)
{
    const char* ws = " \t\r\n";
    const auto b = s.find_first_not_of (ws);
    if (b == std::string::npos)
        return {};
    return s.substr (b, s.find_last_not_of (ws) - b + 1);
}

std::string field (const Json& config, const char* group, const char* key)
{
    if (!config.is_object() || !config.contains (group))
        return {};
    return getString (config[group], key);
}

std::vector<std::string> trackArtists (const Json& config)
{
    std::vector<std::string> out;
    if (!config.is_object() || !config.contains ("tracks") || !config["tracks"].is_array())
        return out;
    for (const auto& t : config["tracks"])
        if (t.is_object() && !getBool (t, "skip", false))
            out.push_back (trimmed (getString (t, "artist")));
    return out;
}

std::vector<std::string> distinct (const std::vector<std::string>& names)
{
    std::vector<std::string> out;
    for (const auto& n : names)
        if (!n.empty() && std::find (out.begin(), out.end(), n) == out.end())
            out.push_back (n);
    return out;
}

std::string joined (const std::vector<std::string>& parts, const std::string& sep)
{
    std::string s;
    for (const auto& p : parts)
        s += (s.empty() ? "" : sep) + p;
    return s;
}
} // namespace

std::string albumArtist (const Json& config)
{
    if (auto a = trimmed (field (config, "video", "artist")); !a.empty())
        return a;
    const auto artists = trackArtists (config);
    std::map<std::string, size_t> count;
    for (const auto& a : artists)
        if (!a.empty())
            ++count[a];
    for (const auto& a : distinct (artists))
        if (count[a] * 2 >= artists.size())
            return a;
    return joined (distinct (artists), ", ");
}

Description describe (const Json& config, const std::string& album, const std::string& chapters)
{
    Description d;
    const auto artist = albumArtist (config);
    const auto event = trimmed (field (config, "youtube", "event"));
    // A single track's video is not an Elvane: the event alone tags it.
    const bool single = config.is_object() && getString (config, "mode") == "single";
    const std::string tag = single ? (event.empty() ? std::string() : "[" + event + "] ")
                                   : (event.empty() ? std::string ("[Elvane] ") : "[" + event + " Elvane] ");
    d.title = tag + (artist.empty() ? album : artist + " - " + album);

    std::vector<std::string> blocks;
    blocks.push_back (trimmed (field (config, "youtube", "links")));

    auto about = trimmed (field (config, "youtube", "about"));
    if (about.empty())
    {
        about = (artist.empty() ? std::string() : artist + " - ") + "「" + album + "」";
        if (auto sub = trimmed (field (config, "video", "subtitle")); !sub.empty())
            about += "\n" + sub;
    }
    blocks.push_back (about);
    blocks.push_back (trimmed (chapters));

    auto credits = trimmed (field (config, "youtube", "credits"));
    if (credits.empty())
    {
        const auto composers = distinct (trackArtists (config));
        if (!composers.empty())
            credits = tr ("Composer") + ": " + joined (composers, ", ");
    }
    blocks.push_back (credits);
    blocks.push_back (trimmed (field (config, "youtube", "tags")));

    for (const auto& b : blocks)
        if (!b.empty())
            d.description += (d.description.empty() ? "" : "\n\n") + b;
    return d;
}
} // namespace elvane::render
