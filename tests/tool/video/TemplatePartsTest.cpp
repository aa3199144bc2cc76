/*
 * Checks the building blocks of the video templates one at a time, mostly without building a whole
 * scene: template lookup, thumbnail words, track list paging, the clock's text, track progress,
 * palette contrast and title shrinking. The tests are mainly tables of inputs and expected results
 * run through a single loop, with a trace or message to tell which row failed. They share no
 * state, so they can run in any order. A new template has to be added to the name lists in both
 * the lookup test and the colour test, which are written out separately.
 */
#include "../support/ProtocolPrint.h"
#include "video/Fonts.h"
#include "video/Palette.h"
#include "video/TextRenderer.h"
#include "video/layers/ClockLayer.h"
#include "video/layers/ProgressLayer.h"
#include "video/layers/TracklistLayer.h"
#include "video/templates/Template.h"

#include <gtest/gtest.h>

using namespace elvane::video;
namespace protocol = elvane::protocol;
using protocol::named;

TEST (TemplateParts, EveryTemplateIsFoundByNameAndNamesItsCardTransition)
{
    for (const char* name : { "glass", "tracklist", "cinema", "hud", "poster", "pop" })
    {
        const Template& t = templateNamed (named<protocol::VideoTemplate> (name));
        EXPECT_EQ (t.name(), name);
        const auto tr = t.autoTransition();
        using protocol::Transition;
        // The automatic choice has to resolve to one of these three concrete transitions; a
        // template that returns any other value fails here.
        EXPECT_TRUE (tr == Transition::fade || tr == Transition::slide || tr == Transition::glitch)
            << name << " " << tr;
    }
    // Names are exact, as the settings reader reads them: anything else is the first look.
    const auto& looks = protocol::values::videoTemplate;
    EXPECT_EQ (templateNamed (looks.fromName ("")).name(), "glass");
    EXPECT_EQ (templateNamed (looks.fromName ("Cinema")).name(), "glass");
}

TEST (TemplateParts, TheThumbnailsWordsNameTheAlbumOrTheTrack)
{
    struct Case
    {
        const char* kind;
        const char* subtitle;
        const char* artist; // the video's artist setting
        const char* tag;
        const char* big;
        const char* byline;
    };
    // The artist setting decides whose name is the byline, but its own text is not what comes out.
    // A single-track thumbnail with no artist set takes the track's artist; once "Set Artist" is
    // given, the byline is the artist passed in the input, "Album Artist". The subtitle is
    // compared with the tag without regard to case.
    const Case cases[] = {
        { "thumb", "", "", "Crossfade Demo", "Night Bus", "Album Artist" },
        { "thumb", "Winter Fair", "", "Crossfade Demo \u00b7 Winter Fair", "Night Bus", "Album Artist" },
        // A subtitle that says what the tag says is not said twice.
        { "thumb", "crossfade demo", "", "Crossfade Demo", "Night Bus", "Album Artist" },
        { "thumb_single", "Winter Fair", "", "Winter Fair", "夜明けの街", "Track Artist" },
        { "thumb_single", "", "Set Artist", "", "夜明けの街", "Album Artist" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (std::string (c.kind) + " '" + c.subtitle + "'");
        elvane::VideoSettings s;
        s.album = "Night Bus";
        s.subtitle = c.subtitle;
        s.artist = c.artist;
        TemplateInput in {
            named<protocol::OutputKind> (c.kind), { { 3, "夜明けの街", "Track Artist" } }, "", "Album Artist"
        };
        const ThumbWords w = ThumbWords::of (s, in);
        EXPECT_EQ (w.tag, c.tag);
        EXPECT_EQ (w.big, c.big);
        EXPECT_EQ (w.artist, c.byline);
    }
}

TEST (TemplateParts, TheTrackListFitsItsBoxInColumnsAndEvenPages)
{
    struct Case
    {
        int tracks;
        double height, minRow, maxRow;
        int columns;
        int rows, perPage;
    };
    // Rows per column come from the height over the smallest row: 660 / 46 gives 14, so two
    // columns hold 28. Thirty tracks then need two pages, and sharing them evenly gives 15 a page
    // in 8 rows. For 99 tracks at height 336, 7 rows in two columns hold 14, which means 8 pages,
    // and 99 / 8 rounded up is 13 a page.
    const Case cases[] = {
        { 1, 660, 46, 76, 1, 1, 1 },    // one row, no taller than the largest
        { 6, 660, 46, 76, 1, 6, 6 },    // a short album in one column
        { 14, 660, 46, 76, 1, 14, 14 }, // as many as fit at the smallest row
        { 15, 660, 46, 76, 2, 8, 15 },  // one more takes a second column
        { 28, 660, 46, 76, 2, 14, 28 }, // both columns full
        { 30, 660, 46, 76, 2, 8, 15 },  // two pages of fifteen, not 28 and 2
        { 30, 336, 46, 64, 2, 5, 10 },  // three pages of ten
        { 99, 336, 46, 64, 2, 7, 13 },  // eight pages of 13 (the last 8), never 14s and a stray one
        { 0, 336, 46, 64, 1, 1, 1 },    // nothing to list
        { 5, 20, 46, 64, 2, 1, 2 },     // a box lower than a row still holds a row a column
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << c.tracks << " tracks in " << c.height);
        const auto g = TracklistLayer::gridFor (c.tracks, c.height, c.minRow, c.maxRow, 2);
        EXPECT_EQ (g.columns, c.columns);
        EXPECT_EQ (g.rowsPerColumn, c.rows);
        EXPECT_EQ (g.perPage, c.perPage);
        EXPECT_LE (g.rowHeight, c.maxRow);
        // A page may leave cells free: 15 tracks in two columns of 8 rows use 15 of 16.
        EXPECT_LE (g.perPage, g.columns * g.rowsPerColumn);
        if (c.tracks > g.perPage)
        {
            // Division rounded up: 99 tracks at 13 a page are 8 pages, and the last holds 99 - 7 *
            // 13 = 8, above the required 13 / 2 = 6.
            const int pages = (c.tracks + g.perPage - 1) / g.perPage;
            EXPECT_GE (c.tracks - (pages - 1) * g.perPage, g.perPage / 2) << "the last page is not a stray row";
        }
    }
}

TEST (TemplateParts, TheClockReadsMinutesSecondsAndHundredths)
{
    // Hundredths are cut off, not rounded, so 59.999 stays at 59.99 and does not jump to the next
    // minute. Minutes run on past 60 with no hours field, and a negative time reads as zero.
    const std::pair<double, const char*> cases[] = {
        { 0, "00:00.00" },       { 1.2, "00:01.20" }, { 59.999, "00:59.99" },        { 61.5, "01:01.50" },
        { 4503.25, "75:03.25" }, { -3, "00:00.00" },  { 1.0 / 30 * 37, "00:01.23" },
    };
    for (const auto& [t, text] : cases)
        EXPECT_EQ (ClockLayer::readout (t), text) << t;
}

TEST (TemplateParts, ProgressRunsFromEachTrackChangeToTheNext)
{
    Timeline tl;
    // Each mark is a start time and a track. The share is measured from the latest mark to the
    // next, or to the length after the last one: at 20 it is (20 - 10) / (30 - 10) = 0.5, at 35 it
    // is (35 - 30) / (40 - 30) = 0.5. A time exactly on a mark belongs to the new track, and past
    // the end the share holds at 1.
    tl.marks = { { 0, 0 }, { 10, 1 }, { 30, 2 } };
    tl.length = 40;
    const std::pair<double, double> cases[] = { { 0, 0 }, { 5, 0.5 }, { 10, 0 }, { 20, 0.5 }, { 35, 0.5 }, { 45, 1 } };
    for (const auto& [t, share] : cases)
        EXPECT_NEAR (ProgressLayer::share (tl, t), share, 1e-9) << t;
    // With no marks there is no span to divide by, and the result must still be exactly 0.
    Timeline empty;
    EXPECT_EQ (ProgressLayer::share (empty, 3), 0.0);
}

TEST (TemplateParts, EveryTemplatesColoursReadOnEveryCover)
{
    // Covers of one strong colour each, a pale one, a dark one, and grey (the monochrome look).
    const Colour covers[] = { { 0.9, 0.1, 0.1 },  { 0.95, 0.55, 0.1 }, { 0.95, 0.9, 0.2 }, { 0.1, 0.7, 0.2 },
                              { 0.1, 0.8, 0.85 }, { 0.15, 0.2, 0.9 },  { 0.8, 0.2, 0.8 },  { 0.95, 0.85, 0.9 },
                              { 0.3, 0.18, 0.1 }, { 0.5, 0.5, 0.5 } };
    for (const auto& c : covers)
    {
        Surface img = makeImageSurface (64, 64);
        cairo_t* cr = cairo_create (img.get());
        c.apply (cr);
        cairo_paint (cr);
        // The left half is repainted at 60% of the colour, so the cover has two tones of one hue
        // for the palette to work from.
        cairo_set_source_rgb (cr, c.r * 0.6, c.g * 0.6, c.b * 0.6);
        cairo_rectangle (cr, 0, 0, 32, 64);
        cairo_fill (cr);
        cairo_destroy (cr);
        const Palette fromCover = Palette::fromImage (img.get());
        for (const char* name : { "glass", "tracklist", "cinema", "hud", "poster", "pop" })
        {
            SCOPED_TRACE (testing::Message() << name << " on " << c.r << "," << c.g << "," << c.b);
            const Palette p = templateNamed (named<protocol::VideoTemplate> (name)).palette (fromCover);
            EXPECT_GE (contrast (p.ink, p.paper), 7.0) << "text on the background";
            EXPECT_GE (contrast (p.muted, p.paper), 3.0) << "quiet text on the background";
            EXPECT_GE (contrast (p.accent, p.paper), 2.5) << "the accent on the background";
            // Badge lettering is checked through inkOn, the pairing being tested, since the
            // palette's normal ink need not suit a badge filled with an accent.
            EXPECT_GE (contrast (inkOn (p.accent, p), p.accent), 3.0) << "words on an accent badge";
            EXPECT_GE (contrast (inkOn (p.accent2, p), p.accent2), 3.0) << "words on a second-colour badge";
        }
    }
}

TEST (TemplateParts, TitlesShrinkToFitBeforeTheyAreCut)
{
    TextRenderer text;
    TextStyle st;
    st.families = fonts::familiesFor (elvane::protocol::VideoFont::outfit);
    st.size = 80;
    st.maxWidth = 600;
    st.maxLines = 2;
    struct Case
    {
        std::string words;
        bool fitsAtFullSize, fitsWhenShrunk;
    };
    // Both limits count, 600 wide and two lines. The 300 letters have no space to break at and
    // would need about 4 px each to fit, far below the floor of 40.
    const Case cases[] = {
        { "Short", true, true },
        { "A title that needs a couple of lines 夜明けの街", false, true },
        { std::string (300, 'W'), false, false }, // no size would do: cut at the smallest
        { "", true, true },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.words);
        EXPECT_EQ (text.fits (c.words, st), c.fitsAtFullSize);
        const TextStyle s = text.shrunk (c.words, st, 40);
        EXPECT_EQ (text.fits (c.words, s), c.fitsWhenShrunk);
        EXPECT_GE (s.size, 40);
        EXPECT_LE (s.size, 80);
        // Words that already fit must come back at exactly 80, so shrinking never touches a title
        // that has room.
        if (c.fitsAtFullSize)
        {
            EXPECT_EQ (s.size, 80);
        }
        if (!c.fitsWhenShrunk)
        {
            EXPECT_EQ (s.size, 40);
        }
    }
}
