#pragma once

#include "video/Layout.h"
#include "video/SceneContext.h"
#include "video/Surface.h"
#include "video/layers/TrackTextLayer.h"

#include <vector>

namespace elvane::video
{
/** The whole track list with the current track on a bar of the accent colour. At a track change the bar slides
    from the row it was on to the next one, the words under it turning to the bar's text colour as it passes.
    A list too long for its box is shown a page at a time, the page holding the current track. */
class TracklistLayer : public TrackTextLayer
{
public:
    struct Look
    {
        Rect box;           // where the list goes
        double maxRow = 76; // px a row may take at most...
        double minRow = 46; // ...and at least, before the list takes a second column or pages
        int maxColumns = 2;
        bool artists = true; // the artist at the right end of each row, when the row is wide enough
        /** A list of up to this many tracks fills its box: each row as tall as the box allows, its title on up
            to two lines with the artist under it, a single track's without a number (the heading names it). */
        int tallUpTo = 3;
    };

    TracklistLayer (const SceneContext& ctx, const std::vector<TrackInfo>& tracks, const Look& look);
    void draw (cairo_t* cr, const FrameContext& f) const override;
    void drawTrack (cairo_t* cr, size_t index, double alpha, double dy) const override;
    size_t count() const override { return rows.size(); }

    static constexpr double slide = 0.55; // seconds the bar takes from one row to the next

    /** How a list of n tracks is laid out in a box of that height: columns, rows a column, row height, and how
        many tracks a page holds when they do not all fit at once. */
    struct Grid
    {
        int columns = 1, rowsPerColumn = 1;
        double rowHeight = 0;
        int perPage = 1; // tracks on a page; pages share the tracks evenly
    };
    static Grid gridFor (int n, double boxHeight, double minRow, double maxRow, int maxColumns);
    /** The grid of a list, tall rows included. */
    static Grid gridFor (int n, const Look& look);
    /** Whether a list of n tracks has tall rows. */
    static bool tall (int n, const Look& look) { return n >= 1 && n <= look.tallUpTo; }

private:
    struct Row
    {
        Rect at; // on the canvas
        int page = 0;
        Sprite lit; // the words in the bar's colours
    };
    void paint (cairo_t* cr, int page, const Rect& bar, double alpha) const;

    std::vector<Row> rows;
    std::vector<Sprite> pages; // every page's rows in their plain colours, with the rules between them
    Colour barColour;
    double radius = 12;
};
} // namespace elvane::video
