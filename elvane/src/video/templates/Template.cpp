/*
 * Chooses a thumbnail's words from the settings and the tracks, and maps a template kind to its
 * one shared object. The templates are built on the first call and live until the program ends, so
 * callers may keep the reference.
 */
#include "video/templates/Template.h"

#include "video/templates/CinemaTemplate.h"
#include "video/templates/GlassTemplate.h"
#include "video/templates/HudTemplate.h"
#include "video/templates/PopTemplate.h"
#include "video/templates/PosterTemplate.h"
#include "video/templates/TracklistTemplate.h"

#include <algorithm>
#include <cctype>
#include <string_view>

namespace elvane::video
{
namespace
{
/** What an album's thumbnail says it is. */
constexpr std::string_view demoTag = "Crossfade Demo";

/** Equal but for the case of Latin letters. */
bool sameLetters (std::string_view a, std::string_view b)
{
    // The sizes are compared first because std::equal reads as many letters from b as a has.
    return a.size() == b.size()
           && std::equal (a.begin(),
                          a.end(),
                          b.begin(),
                          [] (char x, char y)
                          { return std::tolower ((unsigned char) x) == std::tolower ((unsigned char) y); });
}
} // namespace

ThumbWords ThumbWords::of (const VideoSettings& settings, const TemplateInput& in)
{
    ThumbWords w;
    w.artist = in.artist;
    if (in.kind == protocol::OutputKind::thumb)
    {
        w.tag = std::string (demoTag);
        // A subtitle that already says the tag, in whatever case, is not repeated after it.
        if (!settings.subtitle.empty() && !sameLetters (settings.subtitle, demoTag))
            w.tag += " \u00b7 " + settings.subtitle;
        w.big = settings.album;
        return w;
    }
    w.tag = settings.subtitle;
    w.big = in.tracks.empty() ? settings.album : in.tracks.front().title;
    // The first track's artist stands in only when the settings name no album artist.
    if (!in.tracks.empty() && settings.artist.empty())
        w.artist = in.tracks.front().artist;
    return w;
}

const Template& templateNamed (protocol::VideoTemplate kind)
{
    static const GlassTemplate glass;
    static const TracklistTemplate tracklist;
    static const CinemaTemplate cinema;
    static const HudTemplate hud;
    static const PosterTemplate poster;
    static const PopTemplate pop;
    for (const Template* t : std::initializer_list<const Template*> { &tracklist, &cinema, &hud, &poster, &pop })
        if (t->id() == kind)
            return *t;
    // Glass is also the answer for a kind that matches none of the list, so a new template has to
    // be added there.
    return glass;
}
} // namespace elvane::video
