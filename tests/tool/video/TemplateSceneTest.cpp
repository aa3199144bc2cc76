#include "TemplateFixtures.h"
#include "VideoFixtures.h"

#include "video/layers/TrackTextLayer.h"
#include "video/layers/WindowLayer.h"
#include "video/templates/PopLayout.h"
#include "video/templates/PosterLayout.h"
#include "video/templates/Template.h"
#include "video/templates/TracklistLayout.h"

#include <gtest/gtest.h>
#include <set>

using namespace elvane::video;
using namespace videotest;

namespace
{
// The track on screen at this time has settled (track changes every four seconds).
constexpr double settledOnSecond = 5.2;

/** Whether a template shows the cover through the window layer with its window off (poster paints it whole). */
bool coverInWindowLayer (const std::string& templ) { return templ != "poster"; }
} // namespace

TEST (TemplateScene, EveryTemplateDrawsEveryKindInItsOwnWay)
{
    TempDir dir;
    writeCover (dir.path / "cover.jpg", 640, 640);
    const SoundFrame sound = busySound();
    for (const auto& k : kindCases())
    {
        std::set<std::uint64_t> pictures;
        for (const auto& templ : templateNames())
        {
            SCOPED_TRACE (templ + " " + k.label());
            const SceneInput in = templateInput (templ, k, dir.path / "cover.jpg");
            Scene scene;
            std::vector<std::string> warnings;
            ASSERT_TRUE (scene.build (in, warnings));
            EXPECT_TRUE (warnings.empty()) << warnings.front();
            int w = 0, h = 0;
            outputSize (formatForKind (k.outputKind(), k.square), 1, w, h);
            EXPECT_EQ (scene.width(), w);
            EXPECT_EQ (scene.height(), h);
            EXPECT_EQ (scene.palette().ink.r,
                       templateNamed (elvane::protocol::named<elvane::protocol::VideoTemplate> (templ.c_str()))
                           .palette (scene.palette())
                           .ink.r)
                << "the scene's colours are the template's";

            // What the After Effects export reads: the track text in every video, the window where the cover is.
            if (k.video())
            {
                ASSERT_NE (scene.trackText(), nullptr);
                EXPECT_EQ (scene.trackText()->count(), in.tracks.size());
            }
            else
                EXPECT_EQ (scene.trackText(), nullptr);
            EXPECT_EQ (scene.window() != nullptr, coverInWindowLayer (templ));

            const Surface frame = drawAt (scene, settledOnSecond, sound, timelineFor (in));
            ASSERT_TRUE (frame);
            pictures.insert (pixelHash (frame.get()));
        }
        EXPECT_EQ (pictures.size(), templateNames().size()) << "two templates drew the same " << k.label();
    }
}

class EachTemplate : public testing::TestWithParam<std::string>
{
};

TEST_P (EachTemplate, TheLogoWindowShapesTheCover)
{
    TempDir dir;
    writeCover (dir.path / "cover.jpg", 640, 640);
    const std::string& templ = GetParam();
    for (const auto& k : { KindCase { "elvane" }, KindCase { "thumb" } })
    {
        SCOPED_TRACE (templ + " " + k.label());
        std::set<std::uint64_t> masks, pictures;
        for (const char* mode : { "none", "glass", "reveal" })
        {
            SceneInput in = templateInput (templ, k, dir.path / "cover.jpg");
            in.settings.logoBg = elvane::protocol::named<elvane::protocol::LogoWindow> (mode);
            Scene scene;
            std::vector<std::string> warnings;
            ASSERT_TRUE (scene.build (in, warnings));
            const bool window = std::string (mode) != "none";
            ASSERT_EQ (scene.window() != nullptr, window || coverInWindowLayer (templ)) << mode;
            if (scene.window() != nullptr)
                masks.insert (pixelHash (scene.window()->maskImage().get()));
            pictures.insert (pixelHash (drawAt (scene, settledOnSecond, {}, timelineFor (in)).get()));
        }
        EXPECT_EQ (pictures.size(), 3u) << "each window mode draws its own picture";
        // Glass and the soft edge share the logo's shape; the plain tile is a rectangle.
        EXPECT_EQ (masks.size(), coverInWindowLayer (templ) ? 2u : 1u);
    }
}

TEST_P (EachTemplate, WordsOfAnyLengthStayOnTheCanvas)
{
    TempDir dir;
    writeCover (dir.path / "cover.jpg", 400, 400);
    const SoundFrame sound = busySound();
    const std::string& templ = GetParam();
    // Nothing that depends on the words comes this close to an edge.
    constexpr double edge = 16;
    for (const auto& k : kindCases())
    {
        if (k.kind == "single_v")
            continue; // drawn as the Short is, with one track
        SCOPED_TRACE (templ + " " + k.label());
        SceneInput longer = templateInput (templ, k, dir.path / "cover.jpg");
        SceneInput none = longer;
        makeWordsLong (longer);
        makeWordsEmpty (none);
        Scene a, b;
        std::vector<std::string> warnings;
        ASSERT_TRUE (a.build (longer, warnings));
        ASSERT_TRUE (b.build (none, warnings));
        const Timeline tl = timelineFor (longer);
        const Surface with = drawAt (a, settledOnSecond, sound, tl), without = drawAt (b, settledOnSecond, sound, tl);
        const Rect words = changedBox (with.get(), without.get());
        ASSERT_GT (words.w, 0) << "the words show";
        const Rect inside { edge, edge, a.width() - 2 * edge, a.height() - 2 * edge };
        EXPECT_TRUE (inside.contains (words))
            << "words reach " << words.x << "," << words.y << " to " << words.right() << "," << words.bottom();
        // Phones lay their own controls over the lowest part of a vertical video.
        if (k.vertical())
        {
            EXPECT_LE (words.bottom(), a.height() * 0.85);
        }
    }
}

TEST_P (EachTemplate, TrackNamesOfAnyLengthStayOffTheCover)
{
    const std::string& templ = GetParam();
    if (!coverInWindowLayer (templ))
        GTEST_SKIP() << "the cover is the whole picture";
    TempDir dir;
    writeCover (dir.path / "cover.jpg", 400, 400);
    for (const auto& k : kindCases())
    {
        if (!k.video())
            continue;
        SCOPED_TRACE (templ + " " + k.label());
        SceneInput longer = templateInput (templ, k, dir.path / "cover.jpg");
        makeWordsLong (longer);
        // Only the tracks' names change between the two pictures.
        SceneInput none = longer;
        for (auto& t : none.tracks)
        {
            t.title.clear();
            t.artist.clear();
        }
        Scene a, b;
        std::vector<std::string> warnings;
        ASSERT_TRUE (a.build (longer, warnings));
        ASSERT_TRUE (b.build (none, warnings));
        const Timeline tl = timelineFor (longer);
        const Surface with = drawAt (a, settledOnSecond, {}, tl), without = drawAt (b, settledOnSecond, {}, tl);
        ASSERT_NE (a.window(), nullptr);
        // The cover's own edge may take a little of a nearby shadow.
        constexpr int inset = 4;
        EXPECT_EQ (changedPixelsUnder (with.get(), without.get(), a.window()->maskImage().get(), inset), 0)
            << "the names run over the cover";
    }
}

TEST_P (EachTemplate, TrackNumbersStayOffTheCover)
{
    const std::string& templ = GetParam();
    if (!coverInWindowLayer (templ))
        GTEST_SKIP() << "the cover is the whole picture";
    TempDir dir;
    writeCover (dir.path / "cover.jpg", 400, 400);
    for (const auto& k : kindCases())
    {
        if (!k.video())
            continue;
        SCOPED_TRACE (templ + " " + k.label());
        // Only the numbers change between the two pictures: two digits that share no stroke.
        SceneInput one = templateInput (templ, k, dir.path / "cover.jpg");
        SceneInput other = one;
        for (auto& t : other.tracks)
            t.number = 88;
        for (auto& t : one.tracks)
            t.number = 11;
        Scene a, b;
        std::vector<std::string> warnings;
        ASSERT_TRUE (a.build (one, warnings));
        ASSERT_TRUE (b.build (other, warnings));
        const Timeline tl = timelineFor (one);
        const Surface x = drawAt (a, settledOnSecond, {}, tl), y = drawAt (b, settledOnSecond, {}, tl);
        ASSERT_GT (changedBox (x.get(), y.get()).w, 0) << "the number shows";
        ASSERT_NE (a.window(), nullptr);
        constexpr int inset = 4;
        EXPECT_EQ (changedPixelsUnder (x.get(), y.get(), a.window()->maskImage().get(), inset), 0)
            << "the number runs over the cover";
    }
}

INSTANTIATE_TEST_SUITE_P (TemplateScene,
                          EachTemplate,
                          testing::ValuesIn (templateNames()),
                          [] (const testing::TestParamInfo<std::string>& i) { return i.param; });

TEST (TemplateScene, AnAlbumNameThatFitsTheShortsHeaderStaysOnOneLine)
{
    TempDir dir;
    writeCover (dir.path / "cover.jpg", 400, 400);
    constexpr double headerSize = 24; // the cinema Short's header lettering
    SceneInput named = templateInput ("cinema", { "shorts" }, dir.path / "cover.jpg");
    named.settings.album = "Night Bus Sessions";
    named.settings.subtitle.clear();
    SceneInput unnamed = named;
    unnamed.settings.album.clear();
    Scene a, b;
    std::vector<std::string> warnings;
    ASSERT_TRUE (a.build (named, warnings));
    ASSERT_TRUE (b.build (unnamed, warnings));
    const Timeline tl = timelineFor (named);
    const Rect name = changedBox (drawAt (a, settledOnSecond, {}, tl).get(), drawAt (b, settledOnSecond, {}, tl).get());
    ASSERT_GT (name.h, 0);
    EXPECT_LT (name.h, 1.5 * headerSize) << "the name was wrapped in a box narrower than the header";
}

// A name of 40 characters has room on every picture that shows the album: it may wrap or be set smaller, but
// its last word shows (the pictures with "Vol. 02" and "Vol. 03" differ).
TEST (TemplateScene, AFortyCharacterAlbumNameShowsToItsLastWord)
{
    TempDir dir;
    writeCover (dir.path / "cover.jpg", 400, 400);
    const std::string name = "Chronicles of the Hidden Realms, Vol. 0";
    for (const auto& templ : templateNames())
        for (const auto& k : kindCases())
        {
            if (k.kind == "thumb_single")
                continue; // names the track
            SCOPED_TRACE (templ + " " + k.label());
            SceneInput two = templateInput (templ, k, dir.path / "cover.jpg");
            two.settings.album = name + "2";
            ASSERT_EQ (two.settings.album.size(), 40u);
            SceneInput three = two;
            three.settings.album = name + "3";
            Scene a, b;
            std::vector<std::string> warnings;
            ASSERT_TRUE (a.build (two, warnings));
            ASSERT_TRUE (b.build (three, warnings));
            const Timeline tl = timelineFor (two);
            const Rect last =
                changedBox (drawAt (a, settledOnSecond, {}, tl).get(), drawAt (b, settledOnSecond, {}, tl).get());
            EXPECT_GT (last.w, 0) << "the name is cut before its last character";
        }
}

TEST (TemplateScene, TheHudsAlbumNameWrapsIntoEvenLines)
{
    TempDir dir;
    writeCover (dir.path / "cover.jpg", 400, 400);
    for (const auto& k : { KindCase { "elvane" }, KindCase { "shorts" } })
    {
        SCOPED_TRACE (k.label());
        SceneInput named = templateInput ("hud", k, dir.path / "cover.jpg");
        named.settings.album = "Chronicles of the Hidden Realms, Vol. 02";
        named.settings.subtitle.clear();
        SceneInput unnamed = named;
        unnamed.settings.album.clear();
        Scene a, b;
        std::vector<std::string> warnings;
        ASSERT_TRUE (a.build (named, warnings));
        ASSERT_TRUE (b.build (unnamed, warnings));
        const Timeline tl = timelineFor (named);
        const Surface with = drawAt (a, settledOnSecond, {}, tl), without = drawAt (b, settledOnSecond, {}, tl);
        // The header's lines, above the cover and the track's words.
        std::vector<Rect> lines;
        for (const Rect& r : changedLines (with.get(), without.get()))
            if (r.bottom() < a.height() * 0.2)
                lines.push_back (r);
        ASSERT_EQ (lines.size(), 2u);
        EXPECT_GT (lines[1].w, lines[0].w * 0.6) << "the last line holds " << lines[1].w << " px of " << lines[0].w;
    }
}

// A track's video, and an album of two or three, list too few tracks to fill the list's room row by row: their
// rows grow until they do.
TEST (TemplateScene, AShortTrackListFillsItsBox)
{
    TempDir dir;
    writeCover (dir.path / "cover.jpg", 400, 400);
    for (const auto& k : { KindCase { "elvane" }, KindCase { "elvane", true }, KindCase { "shorts" } })
        for (const size_t n : { 1u, 2u, 3u })
        {
            SCOPED_TRACE (k.label() + " with " + std::to_string (n));
            SceneInput in = templateInput ("tracklist", k, dir.path / "cover.jpg");
            in.tracks.resize (n);
            Scene scene;
            std::vector<std::string> warnings;
            ASSERT_TRUE (scene.build (in, warnings));
            ASSERT_NE (scene.trackText(), nullptr);
            // The list as the first track's moment shows it: its rows and the bar on the first.
            Surface drawn = makeImageSurface (scene.width(), scene.height());
            cairo_t* cr = cairo_create (drawn.get());
            scene.trackText()->drawTrack (cr, 0, 1.0, 0);
            cairo_destroy (cr);
            const Surface blank = makeImageSurface (scene.width(), scene.height());
            const Rect used = changedBox (drawn.get(), blank.get());
            const Rect box = tracklistLayout (scene.format(), 1.0, false).list;
            EXPECT_TRUE (box.contains (used));
            EXPECT_GT (used.h, box.h * 0.75) << "the rows take " << used.h << " px of " << box.h;
        }
}

// Lettering near a cover's top or bottom edge survives on the poster: the whole cover is shown, whatever its
// shape and the picture's, and the track's words stand beside it rather than on it.
TEST (TemplateScene, ThePosterShowsTheWholeCoverAndKeepsItsWordsOffIt)
{
    TempDir dir;
    struct Shape
    {
        int w, h;
    };
    for (const Shape shape : { Shape { 400, 400 }, Shape { 300, 450 }, Shape { 480, 270 } })
    {
        // Grey, with a red band along the top and a blue one along the bottom, a tenth of the height each.
        const fs::path cover = dir.path / ("striped_" + std::to_string (shape.w) + ".png");
        {
            Surface img = makeImageSurface (shape.w, shape.h);
            cairo_t* cr = cairo_create (img.get());
            cairo_set_source_rgb (cr, 0.5, 0.5, 0.5);
            cairo_paint (cr);
            cairo_set_source_rgb (cr, 1, 0, 0);
            cairo_rectangle (cr, 0, 0, shape.w, shape.h * 0.1);
            cairo_fill (cr);
            cairo_set_source_rgb (cr, 0, 0, 1);
            cairo_rectangle (cr, 0, shape.h * 0.9, shape.w, shape.h * 0.1);
            cairo_fill (cr);
            cairo_destroy (cr);
            ASSERT_EQ (cairo_surface_write_to_png (img.get(), cover.c_str()), CAIRO_STATUS_SUCCESS);
        }
        const bool square = shape.w == shape.h;
        for (const auto& k : kindCases())
        {
            // Every kind with a square cover; the others where the picture's shape is farthest from theirs.
            if (!square && k.kind != "elvane" && k.kind != "shorts" && k.kind != "thumb")
                continue;
            SCOPED_TRACE (k.label() + " cover " + std::to_string (shape.w) + "x" + std::to_string (shape.h));
            SceneInput in = templateInput ("poster", k, cover);
            makeWordsLong (in);
            Scene a;
            std::vector<std::string> warnings;
            ASSERT_TRUE (a.build (in, warnings));
            const Timeline tl = timelineFor (in);
            const Surface with = drawAt (a, settledOnSecond, {}, tl);

            const PosterLayout p = posterLayout (k.video() ? a.format() : Format::thumbnail, 1.0, false);
            const Rect art = fitInto (p.art, (double) shape.w / shape.h, p.artAlignX, p.artAlignY);
            // Both bands show, each about as large as the cover's scale makes it.
            long red = 0, blue = 0;
            cairo_surface_flush (with.get());
            const unsigned char* px = cairo_image_surface_get_data (with.get());
            const int stride = cairo_image_surface_get_stride (with.get());
            for (int y = 0; y < a.height(); ++y)
                for (int x = 0; x < a.width(); ++x)
                {
                    const unsigned char* q = px + (size_t) y * stride + (size_t) x * 4; // B G R A
                    red += q[2] > 200 && q[1] < 60 && q[0] < 60 ? 1 : 0;
                    blue += q[0] > 200 && q[1] < 60 && q[2] < 60 ? 1 : 0;
                }
            const double band = art.w * art.h * 0.1;
            EXPECT_GT (red, band * 0.8) << "the cover's top is cut";
            EXPECT_GT (blue, band * 0.8) << "the cover's bottom is cut or darkened";
            if (k.video() && square)
            {
                SceneInput none = in;
                for (auto& t : none.tracks)
                    t.title.clear(), t.artist.clear();
                Scene b;
                ASSERT_TRUE (b.build (none, warnings));
                const Rect words = changedBox (with.get(), drawAt (b, settledOnSecond, {}, tl).get());
                ASSERT_GT (words.w, 0);
                EXPECT_FALSE (words.intersects (art)) << "the track's words stand on the cover";
            }
        }
    }
}

TEST (TemplateScene, ThePopTrackCardKeepsToItsBoxWhateverItsWords)
{
    TempDir dir;
    writeCover (dir.path / "cover.jpg", 400, 400);
    // Words that shrink and are cut, and a title that just takes two lines at its full size.
    for (const bool twoLines : { false, true })
        for (const auto& k : kindCases())
        {
            if (!k.video())
                continue;
            SCOPED_TRACE (k.label() + (twoLines ? " two lines" : " long"));
            SceneInput longer = templateInput ("pop", k, dir.path / "cover.jpg");
            makeWordsLong (longer);
            if (twoLines)
                for (auto& t : longer.tracks)
                    t.title = "새벽의 노래 Dawn Song (feat. 夜明けの街) Extended Mix";
            SceneInput none = longer;
            for (auto& t : none.tracks)
                t.title.clear(), t.artist.clear();
            Scene a, b;
            std::vector<std::string> warnings;
            ASSERT_TRUE (a.build (longer, warnings));
            ASSERT_TRUE (b.build (none, warnings));
            const Timeline tl = timelineFor (longer);
            const Rect card =
                changedBox (drawAt (a, settledOnSecond, {}, tl).get(), drawAt (b, settledOnSecond, {}, tl).get());
            const PopLayout p = popLayout (formatForKind (k.outputKind(), k.square), 1.0, false);
            // The number's disc stands half over the card's top edge; the hard shadow falls below and to the right.
            constexpr double shadow = 12;
            const Rect box {
                p.track.x, p.track.y - p.numberSize * 1.1, p.track.w + shadow, p.track.h + p.numberSize * 1.1 + shadow
            };
            EXPECT_TRUE (box.contains (card)) << "the card reaches " << card.y << " above its box at " << p.track.y;
        }
}
