#pragma once

#include "video/Palette.h"
#include "video/Surface.h"

#include <cairo.h>
#include <string>
#include <vector>

namespace elvane::video
{
/** Where the words of a picture end up. While a recording is on (on this thread), every run of text the text
    renderer makes is listed with its ink and size, and every time a run's sprite, or a sprite that holds it, is
    painted onto another surface, the run's place there is carried along; so after a frame is drawn its runs are
    known in the frame's own pixels, however they were composed, moved or scaled on the way. A recording can also
    leave the runs' glyphs out of everything painted: the picture's ground, with the words' own halos and shadows
    but without the words. Costs nothing while no recording is on. */
namespace textruns
{
/** One run of text as the renderer made it. */
struct Run
{
    int id = 0;
    std::string text;
    Colour ink;                   // the colour its glyphs are drawn in
    double size = 0;              // px, as rendered
    Surface glyphs;               // its glyphs' coverage (alpha) in its own pixels
    int glyphsX = 0, glyphsY = 0; // where the glyphs' pixels start in the run's sprite
};

/** A run painted onto a surface: from the run's sprite pixels to the surface's pixels, how opaque, and the
    part of the surface it could show in (where it was clipped by rectangles; empty: anywhere). */
struct Placement
{
    struct Box
    {
        double x0, y0, x1, y1;
    };
    int run = 0;
    cairo_matrix_t toTarget {};
    double alpha = 1;
    std::vector<Box> clip;
    bool shows (double x, double y) const;
};

/** Turns recording on for this thread while it lives; a recording made inside another takes over until it ends. */
class Recording
{
public:
    explicit Recording (bool leaveGlyphsOut);
    ~Recording();
    Recording (const Recording&) = delete;
    Recording& operator= (const Recording&) = delete;

    /** The runs made while recording, by id (ids count from 0 in each renderer; a recording holds one
        renderer's runs). */
    const std::vector<Run>& runs() const { return made; }
    const Run* run (int id) const;

    /** Where runs were painted onto a surface while recording. */
    static std::vector<Placement> placementsOn (cairo_surface_t* target);

    bool glyphsLeftOut() const { return inkless; }
    void add (Run&& run) { made.push_back (std::move (run)); }

private:
    std::vector<Run> made;
    bool inkless;
    Recording* outer;
};

/** Makes another thread paint into a recording while it lives (its placements land on the surfaces it paints
    on; runs are made on the recording's own thread only). */
class Joined
{
public:
    explicit Joined (const Recording& recording);
    ~Joined();
    Joined (const Joined&) = delete;
    Joined& operator= (const Joined&) = delete;

private:
    Recording* outer;
};

/** Whether this thread records. */
bool recording();

/** Whether this thread leaves the runs' glyphs out of what it paints. */
bool leavesGlyphsOut();

/** The renderer made a run whose glyphs are `sprite` (null when it drew them straight onto a context). */
void noteRun (Run&& run, cairo_surface_t* sprite);

/** Whether a surface is a run's glyphs (and so is left out when glyphs are). */
bool isGlyphs (cairo_surface_t* sprite);

/** A sprite surface is painted through cr with its top-left at the current user origin: the runs it holds
    take their place on cr's target. */
void painted (cairo_t* cr, cairo_surface_t* sprite, double alpha);

/** A run drawn straight onto cr, its sprite pixels at the current user origin. */
void drawnAt (cairo_t* cr, int run, double alpha);

/** Gives `to` (a picture made of `from`'s pixels, of its size) the runs placed on `from`. */
void copyPlacements (cairo_surface_t* from, cairo_surface_t* to);
/** `s` holds no runs any more (a frame about to be drawn over). */
void forgetPlacements (cairo_surface_t* s);
} // namespace textruns
} // namespace elvane::video
