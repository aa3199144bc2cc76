#pragma once

#include "video/Palette.h"
#include "video/Surface.h"
#include "video/TextRuns.h"

#include <cairo.h>
#include <vector>

namespace elvane::video
{
/** The rule that every word of a picture reads: measured against the pixels actually behind it, a run of text
    reaches a contrast of 4.5:1, or 3:1 at display size. */
namespace legibility
{
/** The contrast a run's text needs: 3:1 at display size, 4.5:1 below it (WCAG 2's two levels). */
inline constexpr double bodyContrast = 4.5, displayContrast = 3.0;

/** Display size: letters at least this share of the picture's shorter side (43.2 px in a 1080-line frame,
    28.8 px in the 720-line thumbnail). A frame watched full screen on a 1080-line display then has its display
    words well above WCAG's large text (24 CSS px), and a thumbnail shown at a third of its size in a list still
    has them near 10 px, where lighter words would blur into the picture. */
inline constexpr double displayShare = 0.04;

/** Of the per-pixel contrasts behind a run, the one that 95 % of its ground pixels reach (the 5th percentile):
    a few stray pixels of a busy picture do not fail a run, a part of it that vanishes does. */
inline constexpr double groundPercentile = 0.05;

/** What a run must reach on the frames measured, above what is needed: the visuals that move with the music
    (lines, waves, blobs) pass behind words on frames between those measured, and a run kept or mended only to
    the line would fall under it there. */
inline constexpr double aimAbove = 1.2;

bool isDisplay (double sizePx, int width, int height);
double required (double sizePx, int width, int height);

/** WCAG 2 contrast of an ink, laid over a ground pixel at the ink's alpha, against that pixel. */
double contrastOn (const Colour& ink, const Colour& ground);

/** The contrast that the given share of the ground pixels reach (see groundPercentile); 21 with no ground. */
double reach (const Colour& ink, const std::vector<Colour>& ground, double percentile = groundPercentile);

/** How far around its glyphs a run's ground is measured, px: what the eye compares the letters with. */
double zoneRadius (double sizePx);

/** The glyphs' coverage grown by the zone's radius, as an A8 surface of the run's glyph pixels. */
Surface zoneOf (const textruns::Run& run);

/** The ground pixels behind one placement of a run (colours, unpremultiplied), at most about `budget` of them,
    added to `out`. On a picture drawn with its words, `ink` (an A8 surface of the picture's size, opaque where
    any glyph is) keeps the glyphs themselves out, and the ground is what surrounds them. */
void sampleGround (cairo_surface_t* ground,
                   const textruns::Run& run,
                   cairo_surface_t* zone,
                   const textruns::Placement& at,
                   std::vector<Colour>& out,
                   cairo_surface_t* ink = nullptr,
                   int budget = 2000);

/** Marks where a placed run's glyphs (grown by a pixel, for their soft edges) are on an A8 surface of the
    picture's size. */
void markGlyphs (cairo_surface_t* ink, const textruns::Run& run, const textruns::Placement& at);

/** The run's size as it lands on the picture: its rendered size times the placement's scale. */
double placedSize (const textruns::Run& run, const textruns::Placement& at);

/** How a run is mended: another ink, and a halo of the template's shade behind its glyphs. */
struct Mend
{
    Colour ink;
    Colour halo { 0, 0, 0, 0 }; // alpha 0: none
    double reached = 0;         // the contrast the mended run reaches on the measured ground
};

/** The least change that makes the ink reach `need` on the ground: the ink itself when it does; else the ink
    moved towards white or black in the smallest steps that get there, keeping its hue as long as it can; else
    a halo of the template's dark or light shade (opposite the ink) strong enough, with the ink moved as well if
    the halo alone does not do it. */
Mend mend (const Colour& ink, const std::vector<Colour>& ground, double need, const Colour& dark, const Colour& light);

/** The same for a run seen on several grounds (the frames it is shown in): it has to read on every one. */
Mend mend (const Colour& ink,
           const std::vector<std::vector<Colour>>& grounds,
           double need,
           const Colour& dark,
           const Colour& light);
} // namespace legibility
} // namespace elvane::video
