#include "video/templates/Template.h"

#include "video/templates/CinemaTemplate.h"
#include "video/templates/GlassTemplate.h"
#include "video/templates/HudTemplate.h"
#include "video/templates/PopTemplate.h"
#include "video/templates/PosterTemplate.h"
#include "video/templates/TracklistTemplate.h"

namespace elvane::video
{
ThumbWords ThumbWords::of (const VideoSettings& settings, const TemplateInput& in)
{
    ThumbWords w;
    w.artist = in.artist;
    if (in.kind == "thumb")
    {
        w.tag = "Crossfade Demo";
        if (!settings.subtitle.empty())
            w.tag += " \u00b7 " + settings.subtitle;
        w.big = settings.album;
        return w;
    }
    w.tag = settings.subtitle;
    w.big = in.tracks.empty() ? settings.album : in.tracks.front().title;
    if (!in.tracks.empty() && settings.artist.empty())
        w.artist = in.tracks.front().artist;
    return w;
}

const Template& templateNamed (const std::string& name)
{
    static const GlassTemplate glass;
    static const TracklistTemplate tracklist;
    static const CinemaTemplate cinema;
    static const HudTemplate hud;
    static const PosterTemplate poster;
    static const PopTemplate pop;
    for (const Template* t : std::initializer_list<const Template*> { &tracklist, &cinema, &hud, &poster, &pop })
        if (t->name() == name)
            return *t;
    return glass;
}
} // namespace elvane::video
