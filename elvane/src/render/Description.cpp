/*
 * Composes a video's title and description from the settings, the album name and the chapter text.
 * The title is a tag followed by artist and album. The description is gathered as a list of
 * trimmed blocks in display order, with fallbacks for the intro and the credits, and joined at the
 * end, so a block left empty costs no blank lines.
 */
#include "render/Description.h"

#include "core/Messages.h"
#include "core/OneLine.h"

#include <algorithm>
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

std::vector<std::string> trackArtists (const Settings& s)
{
    std::vector<std::string> out;
    for (const auto& t : s.tracks)
        if (!t.skip)
            out.push_back (t.artist);
    return out;
}

std::vector<std::string> distinct (const std::vector<std::string>& names)
{
    std::vector<std::string> out;
    // Keeps first appearances in order, so the composers are listed as their tracks play; names
    // must match exactly to count as duplicates.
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
    // The separator depends on the text so far, so an empty first part would get none after it;
    // distinct has already dropped empty names.
    return s;
}
} // namespace

Description describe (const Settings& s, const std::string& album, const std::string& chapters)
{
    Description d;
    const auto artist = s.albumArtist();
    // The event goes into the title, which is one line.
    const auto event = oneLine (s.youtube.event);
    // A single track's video is not an Elvane: the event alone tags it.
    const bool single = s.single;
    // With event "X", artist "A" and album "B" the title is "[X Elvane] A - B", or "[X] A - B" for
    // a single; a single without an event has no tag.
    const std::string tag = single ? (event.empty() ? std::string() : "[" + event + "] ")
                                   : (event.empty() ? std::string ("[Elvane] ") : "[" + event + " Elvane] ");
    d.title = tag + (artist.empty() ? album : artist + " - " + album);

    std::vector<std::string> blocks;
    blocks.push_back (trimmed (s.youtube.links));

    auto about = trimmed (s.youtube.about);
    if (about.empty())
    {
        about = (artist.empty() ? std::string() : artist + " - ") + "「" + album + "」";
        if (const auto& sub = s.video.subtitle; !sub.empty())
            about += "\n" + sub;
    }
    blocks.push_back (about);
    blocks.push_back (trimmed (chapters));

    auto credits = trimmed (s.youtube.credits);
    if (credits.empty())
    {
        const auto composers = distinct (trackArtists (s));
        if (!composers.empty())
            credits = tr ("Composer") + ": " + joined (composers, ", ");
    }
    blocks.push_back (credits);
    blocks.push_back (trimmed (s.youtube.tags));

    for (const auto& b : blocks)
        if (!b.empty())
            d.description += (d.description.empty() ? "" : "\n\n") + b;
    return d;
}
} // namespace elvane::render
