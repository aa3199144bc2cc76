/*
 * Supplies made-up scenes for drawing tests and measures what was drawn. A scene input is built
 * for a template and a kind, optionally has its words stretched or emptied, and gives a timeline;
 * a built scene is then drawn at one moment with a fixed sound. The resulting surfaces are reduced
 * to a hash, or compared in pairs for where and how much they differ. The comparisons walk both
 * surfaces with the first one's size and stride, so a pair must share the same layout.
 */
#include "TemplateFixtures.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace videotest
{
using namespace elvane::video;
namespace protocol = elvane::protocol;

const std::vector<std::string>& templateNames()
{
    static const std::vector<std::string> names { "glass", "tracklist", "cinema", "hud", "poster", "pop" };
    return names;
}

// The elvane kind is listed twice, the second time with its flag set, so a loop over the list
// covers both forms.
const std::vector<KindCase>& kindCases()
{
    static const std::vector<KindCase> kinds {
        { "elvane" }, { "elvane", true }, { "shorts" }, { "single_v" }, { "thumb" }, { "thumb_single" },
    };
    return kinds;
}

SceneInput templateInput (const std::string& templ, const KindCase& kind, const fs::path& cover)
{
    SceneInput in;
    in.kind = kind.outputKind();
    in.settings.templ = protocol::named<protocol::VideoTemplate> (templ.c_str());
    in.settings.aspect = kind.square ? protocol::Aspect::square : protocol::Aspect::wide;
    // As the settings reader has it: glass keeps its window, the other looks start without one.
    in.settings.logoBg = templ == "glass" ? protocol::LogoWindow::glass : protocol::LogoWindow::none;
    in.settings.album = "Midnight Atlas";
    in.settings.subtitle = "Autumn Fair";
    in.settings.date = "2026.12.30";
    in.artist = "Lumen Collective";
    in.dateText = in.settings.date;
    in.coverPath = cover.string();
    in.tracks = { { 1, "Morning Light", "Aria Vale" },
                  { 2, "夜明けの街 Night Walk", "Kenji Mori" },
                  { 3, "새벽의 노래 Dawn", "서윤" },
                  { 4, "Glass Harbour", "Harbour Lights" } };
    // The one track kept is the second, whose title mixes Japanese and Latin script; it keeps its
    // number 2. The braces copy the track before the assignment replaces the list it came from.
    if (kind.kind == "single_v" || kind.kind == "thumb_single")
        in.tracks = { in.tracks[1] };
    return in;
}

// Titles and artists alternate between a long phrase with spaces and 180 letters without a break,
// so each field meets both text that can wrap and text that can't.
void makeWordsLong (SceneInput& in)
{
    const std::string longWords =
        "The Extraordinarily Long Name of a Piece 夜明けの街で君を待つ 새벽의 노래는 끝나지 않는다 "
        "and Then Some More Words Until It Cannot Possibly Fit Anywhere";
    const std::string oneWord (180, 'W');
    in.settings.album = longWords;
    in.settings.subtitle = longWords;
    in.artist = oneWord;
    in.dateText = longWords;
    for (size_t i = 0; i < in.tracks.size(); ++i)
    {
        in.tracks[i].title = i % 2 == 0 ? longWords : oneWord;
        in.tracks[i].artist = i % 2 == 0 ? oneWord : longWords;
    }
}

// The tracks themselves stay, only without words, so a timeline made from the input keeps its
// marks and length.
void makeWordsEmpty (SceneInput& in)
{
    in.settings.album.clear();
    in.settings.subtitle.clear();
    in.artist.clear();
    in.dateText.clear();
    for (auto& t : in.tracks)
    {
        t.title.clear();
        t.artist.clear();
    }
}

// Each track gets four seconds: four tracks start at 0, 4, 8 and 12 and the length is 16. Without
// tracks there are no marks, but the length is still 4 rather than zero.
Timeline timelineFor (const SceneInput& in)
{
    Timeline tl;
    tl.tracks = in.tracks;
    for (size_t i = 0; i < in.tracks.size(); ++i)
        tl.marks.push_back ({ 4.0 * (double) i, (int) i });
    tl.length = 4.0 * (double) std::max<size_t> (1, in.tracks.size());
    return tl;
}

// Depends on nothing but the index, so repeated calls give equal frames. The spectrum stays within
// 0.05 and 0.65, the wave within 0.6 either side of zero.
SoundFrame busySound()
{
    SoundFrame s;
    for (int i = 0; i < SoundFrame::bands; ++i)
        s.spectrum[(size_t) i] = (float) (0.35 + 0.3 * std::sin (i * 0.45));
    for (int i = 0; i < SoundFrame::wavePoints; ++i)
        s.wave[(size_t) i] = (float) (0.6 * std::sin (i * 0.07));
    s.level = 0.7f;
    s.bass = 0.6f;
    s.flow = 3.5f;
    return s;
}

// Gives back an empty surface when the canvas can't be made, so callers check it before reading
// pixels.
Surface drawAt (const Scene& scene, double t, const SoundFrame& sound, const Timeline& timeline)
{
    Surface canvas = makeImageSurface (scene.width(), scene.height());
    if (canvas)
        scene.drawFrame (canvas.get(), t, sound, timeline);
    return canvas;
}

std::uint64_t pixelHash (cairo_surface_t* s)
{
    cairo_surface_flush (s);
    const unsigned char* d = cairo_image_surface_get_data (s);
    const size_t n = (size_t) cairo_image_surface_get_stride (s) * (size_t) cairo_image_surface_get_height (s);
    // Eight bytes at a time (rows of ARGB pixels are always a multiple of four bytes).
    std::uint64_t h = 1469598103934665603ull;
    for (size_t i = 0; i + 8 <= n; i += 8)
    {
        std::uint64_t word;
        std::memcpy (&word, d + i, 8);
        h = (h ^ word) * 1099511628211ull;
    }
    // A size that isn't a multiple of eight leaves a tail: 12 bytes are hashed as one word and
    // then four single bytes.
    for (size_t i = n - n % 8; i < n; ++i)
        h = (h ^ d[i]) * 1099511628211ull;
    return h;
}

// The smallest box around every differing pixel, or a default Rect when there is none. Differences
// at x 10 and x 19 of row 5 alone give x 10, y 5, width 10, height 1.
Rect changedBox (cairo_surface_t* a, cairo_surface_t* b)
{
    const int w = cairo_image_surface_get_width (a), h = cairo_image_surface_get_height (a);
    const int stride = cairo_image_surface_get_stride (a);
    const unsigned char* pa = cairo_image_surface_get_data (a);
    const unsigned char* pb = cairo_image_surface_get_data (b);
    int x0 = w, y0 = h, x1 = -1, y1 = -1;
    for (int y = 0; y < h; ++y)
    {
        const unsigned char* ra = pa + (size_t) y * stride;
        const unsigned char* rb = pb + (size_t) y * stride;
        // Compares only the pixels, not any padding after them, and spares equal rows the search
        // by pixel.
        if (std::memcmp (ra, rb, (size_t) w * 4) == 0)
            continue;
        for (int x = 0; x < w; ++x)
            if (std::memcmp (ra + x * 4, rb + x * 4, 4) != 0)
            {
                x0 = std::min (x0, x);
                x1 = std::max (x1, x);
            }
        y0 = std::min (y0, y);
        y1 = std::max (y1, y);
    }
    if (x1 < 0)
        return {};
    return { (double) x0, (double) y0, (double) (x1 - x0 + 1), (double) (y1 - y0 + 1) };
}

// Groups differing rows into bands from top to bottom, each as wide as its outermost differences.
// With a gap of 3, changes in rows 10, 11 and 14 make one band of height 5, as only two quiet rows
// lie between; a change in row 15 instead of 14 would start a second band.
std::vector<Rect> changedLines (cairo_surface_t* a, cairo_surface_t* b, int gap)
{
    const int w = cairo_image_surface_get_width (a), h = cairo_image_surface_get_height (a);
    const int stride = cairo_image_surface_get_stride (a);
    const unsigned char* pa = cairo_image_surface_get_data (a);
    const unsigned char* pb = cairo_image_surface_get_data (b);
    std::vector<Rect> lines;
    int quiet = gap; // rows without a difference since the last one
    for (int y = 0; y < h; ++y)
    {
        int x0 = w, x1 = -1;
        const unsigned char* ra = pa + (size_t) y * stride;
        const unsigned char* rb = pb + (size_t) y * stride;
        for (int x = 0; x < w; ++x)
            if (std::memcmp (ra + x * 4, rb + x * 4, 4) != 0)
            {
                x0 = std::min (x0, x);
                x1 = x;
            }
        if (x1 < 0)
        {
            ++quiet;
            continue;
        }
        if (quiet >= gap || lines.empty())
            lines.push_back ({ (double) x0, (double) y, (double) (x1 - x0 + 1), 1 });
        else
        {
            Rect& r = lines.back();
            const double left = std::min (r.x, (double) x0), right = std::max (r.right(), (double) x1 + 1);
            // The top stays while the height grows to include this row, taking in the quiet rows
            // passed over.
            r = { left, r.y, right - left, y + 1 - r.y };
        }
        quiet = 0;
    }
    return lines;
}

// Counts differing pixels that lie well inside the mask's opaque area. The mask must cover at
// least the size of the first surface, since it is read at the same coordinates.
long changedPixelsUnder (cairo_surface_t* a, cairo_surface_t* b, cairo_surface_t* mask, int inset)
{
    cairo_surface_flush (mask);
    const int w = cairo_image_surface_get_width (a), h = cairo_image_surface_get_height (a);
    const int stride = cairo_image_surface_get_stride (a), maskStride = cairo_image_surface_get_stride (mask);
    const unsigned char* pa = cairo_image_surface_get_data (a);
    const unsigned char* pb = cairo_image_surface_get_data (b);
    const unsigned char* pm = cairo_image_surface_get_data (mask);
    // Points outside the picture count as not opaque, which keeps the reads in bounds and leaves
    // out pixels closer than the inset to the picture's edge. Partly covered pixels, with alpha
    // below 255, don't count either.
    const auto opaque = [&] (int x, int y)
    { return x >= 0 && y >= 0 && x < w && y < h && pm[(size_t) y * maskStride + (size_t) x * 4 + 3] == 255; };
    long n = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
        {
            const size_t at = (size_t) y * stride + (size_t) x * 4;
            // Only the pixel and four points straight out from it are tested. With an inset of 2,
            // a mask opaque over columns 10 to 19 admits columns 12 to 17.
            if (std::memcmp (pa + at, pb + at, 4) != 0 && opaque (x, y) && opaque (x - inset, y)
                && opaque (x + inset, y) && opaque (x, y - inset) && opaque (x, y + inset))
                ++n;
        }
    return n;
}
} // namespace videotest
