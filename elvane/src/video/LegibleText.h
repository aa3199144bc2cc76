#pragma once

#include "video/Legibility.h"
#include "video/TextRenderer.h"
#include "video/TextRuns.h"

#include <cairo.h>
#include <map>
#include <mutex>
#include <vector>

namespace elvane::video
{
/** Reads the grounds a picture's words stand on and says which runs must be mended, and how, to reach the
    legibility rule. The grounds are drawn with their words while a recording is on; the pixels of every placed
    glyph are kept out of what is read, so what is read is what surrounds the words. A run seen on several
    grounds (a track's title over every frame it is shown in, a number on any of the tracks' moments) has to read
    on each of them. */
class LegibleText
{
public:
    /** `dark` and `light` are the template's shades for halos. */
    LegibleText (const textruns::Recording& recording, int width, int height, const Colour& dark, const Colour& light);

    /** Adds the runs placed on this ground (drawn while the recording was on). Safe to call from several
        threads at once. */
    void read (cairo_surface_t* ground);

    /** The runs that do not read as they are, with their mended ink and halo. */
    std::map<int, TextRenderer::Mend> mends() const;

private:
    struct Seen
    {
        Colour ink;
        double size = 0;
        std::vector<std::vector<Colour>> grounds; // one per picture it is seen in
    };
    const textruns::Recording& rec;
    int width, height;
    Colour dark, light;
    std::map<int, Surface> zones; // made up front, read by every thread
    std::mutex lock;
    std::map<int, Seen> seen;
};
} // namespace elvane::video
