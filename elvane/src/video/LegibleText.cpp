#include "video/LegibleText.h"

#include "video/Mask.h"

#include <algorithm>

namespace elvane::video
{
LegibleText::LegibleText (const textruns::Recording& recording,
                          int w,
                          int h,
                          const Colour& darkShade,
                          const Colour& lightShade)
    : rec (recording), width (w), height (h), dark (darkShade), light (lightShade)
{
    for (const auto& run : rec.runs())
        zones.emplace (run.id, legibility::zoneOf (run));
}

void LegibleText::read (cairo_surface_t* ground)
{
    // Words fading in or out are not read until they have settled.
    constexpr double settled = 0.5;
    const auto placed = textruns::Recording::placementsOn (ground);
    if (placed.empty())
        return;
    // The picture has its words: what is around the glyphs, not the glyphs, is their ground.
    Surface ink = mask::makeA8 (cairo_image_surface_get_width (ground), cairo_image_surface_get_height (ground));
    if (!ink)
        return;
    for (const auto& at : placed)
        if (const textruns::Run* run = rec.run (at.run); run != nullptr && at.alpha > 0)
            legibility::markGlyphs (ink.get(), *run, at);
    struct Here
    {
        Colour ink;
        double size = 0;
        std::vector<Colour> ground;
    };
    std::map<int, Here> here;
    for (const auto& at : placed)
    {
        const textruns::Run* run = rec.run (at.run);
        const auto zone = zones.find (at.run);
        if (run == nullptr || zone == zones.end() || at.alpha < settled)
            continue;
        Here& s = here[at.run];
        s.ink = run->ink;
        s.size = std::max (s.size, legibility::placedSize (*run, at));
        // Each picture on its own: a run that reads on most of them still fails on the one it does not.
        legibility::sampleGround (ground, *run, zone->second.get(), at, s.ground, ink.get());
    }
    const std::lock_guard<std::mutex> hold (lock);
    for (auto& [id, h] : here)
    {
        Seen& s = seen[id];
        s.ink = h.ink;
        s.size = std::max (s.size, h.size);
        if (!h.ground.empty())
            s.grounds.push_back (std::move (h.ground));
    }
}

std::map<int, TextRenderer::Mend> LegibleText::mends() const
{
    std::map<int, TextRenderer::Mend> out;
    for (const auto& [id, s] : seen)
    {
        if (s.grounds.empty())
            continue;
        const double need = legibility::required (s.size, width, height);
        const auto m = legibility::mend (s.ink, s.grounds, need, dark, light);
        const bool sameInk = m.ink.r == s.ink.r && m.ink.g == s.ink.g && m.ink.b == s.ink.b && m.ink.a == s.ink.a;
        if (!sameInk || m.halo.a > 0)
            out[id] = { m.ink, m.halo };
    }
    return out;
}
} // namespace elvane::video
