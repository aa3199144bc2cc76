#pragma once

#include "../support/ProtocolPrint.h"
#include "video/Layout.h"
#include "video/Scene.h"
#include "video/SoundFrame.h"
#include "video/Surface.h"
#include "video/Timeline.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace videotest
{
namespace fs = std::filesystem;

/** The six looks, glass first. */
const std::vector<std::string>& templateNames();

/** The picture kinds a template draws, with the aspect that changes the landscape ones. */
struct KindCase
{
    std::string kind;
    bool square = false;
    bool video() const { return kind != "thumb" && kind != "thumb_single"; }
    bool vertical() const { return kind == "shorts" || kind == "single_v"; }
    std::string label() const { return kind + (square ? " 1:1" : ""); }
    elvane::protocol::OutputKind outputKind() const
    {
        return elvane::protocol::named<elvane::protocol::OutputKind> (kind.c_str());
    }
};
const std::vector<KindCase>& kindCases();

/** A scene of one template and kind over a small album whose names mix Latin, Japanese and Korean; the cover is
    left out when the path is empty. */
elvane::video::SceneInput templateInput (const std::string& templ, const KindCase& kind, const fs::path& cover);

/** The same with every word as long as users make them (names, subtitle, date). */
void makeWordsLong (elvane::video::SceneInput& in);

/** The same with every word taken away. */
void makeWordsEmpty (elvane::video::SceneInput& in);

/** Track changes every four seconds over the input's tracks. */
elvane::video::Timeline timelineFor (const elvane::video::SceneInput& in);

/** A loud, busy moment of sound, the same every time. */
elvane::video::SoundFrame busySound();

/** One frame of a built scene. */
elvane::video::Surface drawAt (const elvane::video::Scene& scene,
                               double t,
                               const elvane::video::SoundFrame& sound,
                               const elvane::video::Timeline& timeline);

/** A hash of the pixels (FNV-1a). */
std::uint64_t pixelHash (cairo_surface_t* s);

/** The box of pixels that differ between two pictures of one size (empty when none do). */
elvane::video::Rect changedBox (cairo_surface_t* a, cairo_surface_t* b);

/** The lines of text that differ between two pictures of one size: each band of rows with a difference, apart
    from the next by at least `gap` rows without one, as the box its differences cover. */
std::vector<elvane::video::Rect> changedLines (cairo_surface_t* a, cairo_surface_t* b, int gap = 3);

/** How many pixels differ between two pictures of one size where a mask of that size is opaque, keeping `inset`
    pixels from the mask's edge. */
long changedPixelsUnder (cairo_surface_t* a, cairo_surface_t* b, cairo_surface_t* mask, int inset);
} // namespace videotest
