// The cards as the engine draws them: a card's still is its video frame, pixel for pixel; images that can't be
// used leave a default and a warning; logo motion videos keep their transparency; the outro's sound follows
// its setting.
#include "../support/ProtocolPrint.h"
#include "VideoFixtures.h"

#include "core/Json.h"
#include "settings/SettingsReader.h"
#include "video/AudioProgram.h"
#include "video/Scene.h"
#include "video/VideoJob.h"
#include "video/VideoPlan.h"
#include "video/cards/CardBackground.h"
#include "video/cards/CardLook.h"
#include "video/cards/CardReel.h"
#include "video/cards/MotionClip.h"

#include <cmath>
#include <cstring>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <map>

using elvane::Json;
using namespace videotest;
using namespace elvane::video;
using elvane::protocol::named;
using elvane::protocol::OutputKind;
namespace protocol = elvane::protocol;

namespace
{
/** A short album with every card on, rendered, and the plan source the video commands would build from it. */
struct CardAlbum
{
    Project p { true, 14.0 };
    // The tests change this or a copy of it to try other settings; the album is not rendered again
    // for that.
    PlanSource src;

    explicit CardAlbum (const std::function<void (Json&)>& edit = {})
    {
        p.apply (
            [&] (Json& c)
            {
                c["album"] = "Scene Album";
                c["defaults"]["seg_sec"] = 4;
                c["defaults"]["fade_sec"] = 1;
                c["tracks"][0]["start"] = 1.0;
                c["tracks"][1]["start"] = 1.0;
                c["video"]["outro"]["end_screen_sec"] = 5;
                c["video"]["outro"]["qr_url"] = "https://example.com/shop";
                c["video"]["outro"]["credits_text"] = "Mix: Eve\nArt: Dee";
                // The caller's edit comes after the values above, so it can override any of them.
                if (edit)
                    edit (c);
            });
        int code = -1;
        // The render must come before reload(), which points the source at the WAV it writes.
        const auto out = p.run ("render --if-exists overwrite", code);
        // A constructor can't use the ASSERT macros, which return from the function, so a failed
        // render is reported and construction goes on.
        EXPECT_EQ (code, 0) << out;
        reload();
    }

    // Rebuilds the source from the stored configuration. It starts from an empty one, so no change
    // a test made to the old source survives.
    void reload()
    {
        src = PlanSource();
        src.settings = elvane::SettingsReader::read (p.config(), false);
        src.folder = p.source;
        src.albumName = "Scene Album";
        // The name must follow the album title set in the constructor, since the rendered demo is
        // looked up by it.
        src.demoWav = (p.out / "Scene Album_ELVANE.wav").string();
        useDemoPlan (src);
    }
};

// The bytes of a picture for exact comparison, flushed first so that all drawing has arrived.
// Padding at the row ends is included, so the pictures must have the same size.
std::string pixels (cairo_surface_t* s)
{
    cairo_surface_flush (s);
    return std::string ((const char*) cairo_image_surface_get_data (s),
                        (size_t) cairo_image_surface_get_stride (s) * cairo_image_surface_get_height (s));
}

/** Root mean square of the plan's sound between two times. */
double rmsBetween (const VideoPlan& plan, double from, double to)
{
    AudioProgram audio (plan.clips, plan.length);
    audio.seek (from);
    std::vector<float> block;
    // The sound runs at 48000 frames a second, so a window of half a second asks for 24000. The
    // mean below is taken over all values in the block, whichever channel they belong to.
    const int frames = (int) std::lround ((to - from) * 48000);
    audio.next (frames, block);
    double sum = 0;
    for (float v : block)
        sum += (double) v * v;
    return block.empty() ? 0 : std::sqrt (sum / block.size());
}

// The floor of 1e-9 turns complete silence into -180 dB, a finite number that the "below -90"
// checks can compare; the logarithm of 0 would be minus infinity.
double db (double rms) { return 20 * std::log10 (std::max (rms, 1e-9)); }
} // namespace

// Builds one scene for the whole video and a separate one for each still, then compares their
// pictures. Anything that depends on which plan the scene came from, such as a time, a transition
// or the sound, would show as a difference.
TEST (CardScene, EachCardsStillIsItsVideoFramePixelForPixelInEveryTransition)
{
    CardAlbum a;
    for (const char* transition : { "fade", "slide", "glitch" })
    {
        // The transition is read when the plan is made, so one rendered album serves all three.
        a.src.settings.cards.outroTransition = named<protocol::Transition> (transition);
        VideoPlan video = planVideo (named<OutputKind> ("elvane"), a.src, 0, false);
        ASSERT_TRUE (video.error.empty()) << video.error;
        Scene vs;
        std::vector<std::string> warnings;
        ASSERT_TRUE (vs.build (video.scene, warnings));
        ASSERT_NE (vs.reel(), nullptr);
        for (const char* kind : { "card_bumper", "card_title", "card_tracklist", "card_credits", "card_release" })
        {
            SCOPED_TRACE (std::string (transition) + " " + kind);
            const VideoPlan still = planVideo (named<OutputKind> (kind), a.src, 0, true);
            Scene ss;
            ASSERT_TRUE (ss.build (still.scene, warnings));
            const Surface picture = drawCardStill (ss, still, 30);
            // The frame as the encoder's drawing threads make it: at its frame's time, with the real sound.
            const double t = cardStillTime (vs, named<OutputKind> (kind), 30);
            // The time comes from the video's scene, where the card has its place in the outro or
            // intro. A time of 0 would mean the video's first frame and not a settled card.
            ASSERT_GT (t, 0);
            // At 30 frames a second, time x 30 has to be a whole number. Between two frames the
            // still would show a moment the video does not contain.
            EXPECT_NEAR (t * 30, std::round (t * 30), 1e-9) << "on a frame of the video";
            auto frame = makeImageSurface (vs.width(), vs.height());
            // The sound at that time is passed in as for encoding, so parts of the picture that
            // react to it have the same input as in the video.
            vs.drawFrame (frame.get(), t, soundAt (video, t, 30), video.timeline);
            EXPECT_TRUE (pixels (picture.get()) == pixels (frame.get()));
        }
    }
}

TEST (CardScene, EveryTemplatesCardsStandOnItsBackgroundInWordsThatRead)
{
    CardAlbum a;
    std::map<std::string, std::string> pictures; // picture: the template and card that drew it
    for (const char* templ : { "glass", "tracklist", "cinema", "hud", "poster", "pop" })
    {
        // Six templates with four cards each give 24 pictures, and the map outside the loops
        // compares every one with all those before it.
        a.src.settings.video.templ = named<protocol::VideoTemplate> (templ);
        a.src.settings.video.logoBg = protocol::LogoWindow::none;
        for (const char* kind : { "card_title", "card_tracklist", "card_credits", "card_release" })
        {
            SCOPED_TRACE (std::string (templ) + " " + kind);
            const VideoPlan still = planVideo (named<OutputKind> (kind), a.src, 0, true);
            Scene scene;
            std::vector<std::string> warnings;
            ASSERT_TRUE (scene.build (still.scene, warnings));
            // The message is only evaluated when the check fails, so front() is not called on an
            // empty list.
            EXPECT_TRUE (warnings.empty()) << warnings.front();
            ASSERT_NE (scene.reel(), nullptr);
            const Surface picture = drawCardStill (scene, still, 30);
            ASSERT_TRUE (picture);
            // Each template letters and dresses its cards its own way, even where two share a paper.
            const auto drawn = pictures.emplace (pixels (picture.get()), std::string (templ) + " " + kind);
            // emplace keeps the older entry when the key is already there, so on a clash
            // drawn.first names the template and card that drew this picture first.
            EXPECT_TRUE (drawn.second) << "drawn as " << drawn.first->second << " draws it";

            // The ink is chosen for this template's ground, wherever on it the words stand.
            cairo_surface_t* ground = scene.reel()->background().picture();
            ASSERT_NE (ground, nullptr);
            const auto& look = scene.reel()->look();
            const double w = scene.width(), h = scene.height();
            // Nine spots, three across by three down, each averaged over a patch 15% of the screen
            // wide and high. One mean for the whole ground could hide a bright corner under light
            // words.
            for (const double x : { 0.1, 0.5, 0.75 })
                for (const double y : { 0.2, 0.5, 0.8 })
                {
                    const double l = cards::meanLuminance (ground, x * w, y * h, w * 0.15, h * 0.15);
                    // contrast() takes colours and not luminances, so the mean is turned back into
                    // a grey: a luminance of 0.2 becomes about 0.48.
                    const double v = std::pow (l, 1 / 2.2); // the grey of that luminance, near enough
                    const Colour grey { v, v, v };
                    EXPECT_GE (contrast (look.ink, grey), 3.0) << "at " << x << "," << y << " (luminance " << l << ")";
                }
        }
    }
}

TEST (CardScene, ACreditsStillWithoutLinesShowsTheEmptyScreenAndSaysTheVideoLeavesItOut)
{
    CardAlbum a;
    // Draws the credits card and gathers the warnings of the scene and of the plan in one list, so
    // the counts below cover both.
    const auto creditsStill = [&] (std::vector<std::string>& warnings)
    {
        const VideoPlan plan = planVideo (named<OutputKind> ("card_credits"), a.src, 0, true);
        EXPECT_TRUE (plan.error.empty()) << plan.error;
        Scene scene;
        EXPECT_TRUE (scene.build (plan.scene, warnings));
        for (const auto& w : plan.warnings)
            warnings.push_back (w);
        return drawCardStill (scene, plan, 30);
    };
    std::vector<std::string> warnings;
    const Surface full = creditsStill (warnings);
    ASSERT_TRUE (full);
    EXPECT_TRUE (warnings.empty()) << warnings.front();

    // Both texts have to go: with only the first one cleared, the credits under "youtube" would
    // step in for it.
    a.src.settings.cards.creditsText.clear();
    a.src.settings.youtube.credits.clear();
    const Surface empty = creditsStill (warnings);
    ASSERT_TRUE (empty);
    // The list is shared with the first still, which left it empty, so the one entry belongs to
    // the still without lines.
    ASSERT_EQ (warnings.size(), 1u);
    EXPECT_NE (warnings[0].find ("Role: Name"), std::string::npos) << warnings[0];
    EXPECT_FALSE (pixels (full.get()) == pixels (empty.get())) << "the lines are gone from the still";
    // ...and the video has no credits screen.
    const VideoPlan video = planVideo (named<OutputKind> ("elvane"), a.src, 0, false);
    // find answers null for a card that has no slot. The still can be asked for all the same,
    // which is why it needs its warning.
    EXPECT_EQ (video.scene.cards.sequence.find (cards::CardKind::credits), nullptr);
}

namespace
{
/** The tracklist card of a template with its first track's words changed, drawn as its still. */
Surface tracklistStill (const CardAlbum& a, const char* templ, const std::function<void (TrackInfo&)>& edit)
{
    // Works on a copy, so the template chosen here does not carry over to the caller's album.
    PlanSource src = a.src;
    src.settings.video.templ = named<protocol::VideoTemplate> (templ);
    VideoPlan plan = planVideo (named<OutputKind> ("card_tracklist"), src, 0, true);
    // The edit needs a first track to work on. An empty surface stands for any failure here, and
    // the callers stop on it with ASSERT_TRUE.
    if (plan.scene.cards.tracks.size() != 2)
        return {};
    // The words are changed in the finished plan, past the settings and the files, so the card
    // gets exactly the text the test wrote.
    edit (plan.scene.cards.tracks[0]);
    Scene scene;
    std::vector<std::string> warnings;
    if (!scene.build (plan.scene, warnings))
        return {};
    return drawCardStill (scene, plan, 30);
}

/** The first row of a tracklist card's still, read as ink: the band of lines it covers under the heading, and
    its inked columns between left and right (clear of a frame's corners). */
struct FirstRow
{
    // Borrowed, not owned: inked() and lowest() read its pixels later, so the picture must outlive
    // this object.
    cairo_surface_t* s;
    bool lightInk; // light words on a dark ground, else dark on pale
    // The columns searched run from left up to but not including right.
    int left, right;
    // The top is the first line with ink and the bottom the first empty line after it, so the row
    // covers top <= y < bottom. A value of -1 means not found, which the tests rule out by asking
    // for bottom > top.
    int top = -1, bottom = -1;
    // Indexed by the picture's own x, so the entries before left exist but stay false.
    std::vector<bool> columns;

    FirstRow (cairo_surface_t* picture, bool light, int margin)
        : s (picture), lightInk (light), left (margin), right (cairo_image_surface_get_width (picture) - margin)
    {
        cairo_surface_flush (s);
        for (int y = 260; y < cairo_image_surface_get_height (s) && bottom < 0; ++y)
        {
            bool any = false;
            for (int x = left; x < right && !any; ++x)
                any = inked (x, y);
            if (any && top < 0)
                top = y;
            else if (!any && top >= 0)
                bottom = y;
        }
        columns.assign (right, false);
        // A column counts as inked if any line of the row has ink in it; the inner loop stops at
        // the first such line.
        for (int x = left; x < right; ++x)
            for (int y = top; y < bottom && !columns[x]; ++y)
                columns[x] = inked (x, y);
    }

    bool inked (int x, int y) const
    {
        const unsigned char* p =
            cairo_image_surface_get_data (s) + (size_t) y * cairo_image_surface_get_stride (s) + (size_t) x * 4;
        // On a little-endian machine the bytes lie as blue, green, red, alpha, so p[2] is the red
        // one. The weights follow the eye: pure green comes to about 182 and pure blue to about
        // 18.
        const double l = 0.2126 * p[2] + 0.7152 * p[1] + 0.0722 * p[0];
        return lightInk ? l > 140 : l < 128;
    }

    /** The runs of inked columns, split where more than `gap` columns are empty. */
    std::vector<std::pair<int, int>> runs (int gap) const
    {
        // Each run is a start and an end one past its last column. With ink in columns 10 to 12
        // and in 20, seven columns are empty between: runs (12) gives one run {10, 21}, and runs
        // (0) gives {10, 13} and {20, 21}.
        std::vector<std::pair<int, int>> out;
        for (int x = left, empty = 0; x < right; ++x)
            if (!columns[x])
                ++empty;
            else
            {
                if (out.empty() || empty > gap)
                    out.push_back ({ x, x + 1 });
                else
                    out.back().second = x + 1;
                empty = 0;
            }
        return out;
    }

    /** The lowest inked line between two columns: the baseline of letters without descenders. */
    int lowest (int from, int to) const
    {
        // Stays -1 if there is no ink between the columns. The column `to` itself is not looked
        // at.
        int low = -1;
        for (int x = from; x < to; ++x)
            for (int y = top; y < bottom; ++y)
                if (inked (x, y))
                    low = std::max (low, y);
        return low;
    }
};
} // namespace

TEST (CardScene, ATracklistRowGivesItsTitleTheRoomItsArtistLeaves)
{
    CardAlbum a;
    const Surface picture = tracklistStill (a,
                                            "glass",
                                            [] (TrackInfo& t)
                                            {
                                                t.title = "A Title Long Enough To Run Well Past The Middle Of Its "
                                                          "Row And On Beyond";
                                                t.artist = "Ann";
                                            });
    ASSERT_TRUE (picture);
    // The margin is 0 because the row is measured to both edges of the picture.
    const FirstRow row (picture.get(), false, 0);
    ASSERT_GT (row.bottom, row.top);
    // With no gap allowed, every empty column splits, so each space between letters is seen and
    // the widest can be picked out.
    const auto runs = row.runs (0);
    ASSERT_FALSE (runs.empty());
    // A run ends one past its last column, so the difference to the next start is exactly the
    // number of empty columns between them.
    int gap = 0;
    for (size_t i = 1; i < runs.size(); ++i)
        gap = std::max (gap, runs[i].first - runs[i - 1].second);
    // The row runs from the number at the left edge to the short artist at the right; the title fills what
    // lies between, leaving only the gap that sets the two apart.
    const int w = cairo_image_surface_get_width (picture.get());
    EXPECT_LT (runs.front().first, 200);
    EXPECT_GT (runs.back().second, w - 200);
    // The title is too long for the row, so it has to be cut at the artist. If it were held to a
    // fixed share of the width, a short artist like "Ann" would leave a wide hole here.
    EXPECT_LT (gap, 100) << "an empty stretch of " << gap << " px in the row";
}

TEST (CardScene, ATracklistRowsNumberStandsOnItsTitlesBaselineInEveryScript)
{
    CardAlbum a;
    const struct
    {
        const char* templ;
        bool lightInk;
    } cases[] = { { "glass", false }, { "hud", true } };
    // The two templates have opposite inks, which is why each row says whether to look for light
    // or dark pixels.
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.templ);
        // Flat-bottomed letters and digits, on a line whose Japanese face has a taller box than the Latin one.
        const Surface picture = tracklistStill (a,
                                                c.templ,
                                                [] (TrackInfo& t)
                                                {
                                                    t.number = 11;
                                                    t.title = "HHH \u591c\u660e\u3051\u306e\u8857";
                                                    // Without an artist, only the number and the title
                                                    // are left in the row.
                                                    t.artist.clear();
                                                });
        ASSERT_TRUE (picture);
        // The margin of 150 keeps a frame's corners out of the reading, where they would pass for
        // ink of the row.
        const FirstRow row (picture.get(), c.lightInk, 150);
        ASSERT_GT (row.bottom, row.top);
        // The number's run, then after more than a letter's gap the title's, starting with an H.
        const auto runs = row.runs (12);
        ASSERT_GE (runs.size(), 2u);
        const int numberBase = row.lowest (runs[0].first, runs[0].second);
        // Only the first 12 columns of the title are read, to stay on the H. The Japanese
        // characters further on may reach below the baseline.
        const int titleBase = row.lowest (runs[1].first, runs[1].first + 12);
        EXPECT_NEAR (numberBase, titleBase, 1) << "number at " << numberBase << ", title at " << titleBase;
    }
}

TEST (CardScene, ImagesThatCantBeUsedGiveAWarningAndADefault)
{
    CardAlbum a;
    const fs::path dir = a.p.dir.path;
    // The stream is a temporary that closes at the end of the statement, so the file is complete
    // before anything opens it.
    std::ofstream (dir / "broken.png") << "not a picture";
    std::ofstream (dir / "clip.webm") << "not a video";
    writeCover (dir / "thin.png", 1, 900); // a sliver
    writeCover (dir / "wide.png", 3000, 2);
    // A picture that opens but has an extreme shape is still used and gives no warning, and
    // neither does an image source with no path set. Files that are missing or can't be decoded
    // must be named.
    const struct
    {
        const char* what;
        std::function<void (elvane::Settings&)> edit;
        const char* warned; // a file name the warnings must mention; nullptr: no warning is due
    } cases[] = {
        { "missing card background",
          [&] (elvane::Settings& s) { s.cards.cardBg = (dir / "gone.jpg").string(); },
          "gone.jpg" },
        { "corrupt card background",
          [&] (elvane::Settings& s) { s.cards.cardBg = (dir / "broken.png").string(); },
          "broken.png" },
        { "a sliver of a background",
          [&] (elvane::Settings& s) { s.cards.cardBg = (dir / "thin.png").string(); },
          nullptr },
        { "corrupt label logo",
          [&] (elvane::Settings& s)
          {
              s.cards.labelLogo = protocol::LabelLogo::image;
              s.cards.labelLogoImage = (dir / "broken.png").string();
          },
          "broken.png" },
        { "image source without an image",
          [&] (elvane::Settings& s) { s.cards.labelLogo = protocol::LabelLogo::image; },
          nullptr },
        { "odd collab logos",
          [&] (elvane::Settings& s)
          {
              // Four logos at once, two of them usable: one bad file must not stop the card from
              // being drawn. Only the missing one is looked for in the warnings.
              s.cards.collabLogos = { (dir / "wide.png").string(),
                                      (dir / "gone.png").string(),
                                      (dir / "thin.png").string(),
                                      (dir / "broken.png").string() };
          },
          "gone.png" },
        { "corrupt motion video",
          [&] (elvane::Settings& s)
          {
              s.cards.labelLogo = protocol::LabelLogo::motion;
              s.cards.logoMotionFile = (dir / "clip.webm").string();
          },
          "clip.webm" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        // A fresh copy for every case, so one broken image does not reach the next.
        PlanSource src = a.src;
        c.edit (src.settings);
        // The expectation is the same for both cards, so a bad file has to be reported whichever
        // of the two is drawn.
        for (const char* kind : { "card_bumper", "card_release" })
        {
            const VideoPlan plan = planVideo (named<OutputKind> (kind), src, 0, true);
            Scene scene;
            std::vector<std::string> warnings;
            // A bad image must not fail the build: it ends in a warning, and the scene can still
            // be drawn.
            ASSERT_TRUE (scene.build (plan.scene, warnings));
            const Surface picture = drawCardStill (scene, plan, 30);
            ASSERT_TRUE (picture);
            std::string all;
            for (const auto& w : warnings)
                all += w + "\n";
            if (c.warned != nullptr)
                EXPECT_NE (all.find (c.warned), std::string::npos) << all;
            else
                EXPECT_TRUE (all.empty()) << all;
        }
    }
}

TEST (CardScene, LogoMotionVideosKeepTheirTransparencyAndTheirLastFrameHolds)
{
    TempDir dir;
    // A blue square moving over a transparent ground for one second, in each of the three formats.
    const std::string source = "-f lavfi -i color=c=black@0.0:s=320x160:d=1:r=30,format=rgba "
                               "-f lavfi -i color=c=0x3060ff:s=80x80:d=1:r=30,format=rgba "
                               "-filter_complex \"[0][1]overlay=x='20+t*150':y=40:format=auto,format=rgba\"";
    // Each row pairs a container and codec with a pixel format that has an alpha channel. For VP9
    // the alternate reference frames are switched off, because FFmpeg's encoder does not combine
    // them with transparency.
    const struct
    {
        const char* file;
        const char* codec;
    } cases[] = {
        { "logo.webm", "-c:v libvpx-vp9 -pix_fmt yuva420p -auto-alt-ref 0 -b:v 1M" },
        { "logo.mov", "-c:v prores_ks -profile:v 4444 -pix_fmt yuva444p10le" },
        { "anim.mov", "-c:v qtrle -pix_fmt argb" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.file);
        const fs::path file = dir.path / c.file;
        // The command goes through a shell, so the path is quoted. The test needs an ffmpeg on the
        // path with all three encoders.
        const std::string cmd = "ffmpeg -v error -y " + source + " " + c.codec + " " + quote (file.string());
        ASSERT_EQ (std::system (cmd.c_str()), 0);
        cards::MotionClip clip;
        std::string err;
        // The clip is opened for a box of 640 x 320, twice its own 320 x 160, so positions read
        // from its frames are doubled.
        ASSERT_TRUE (clip.open (file.string(), 640, 320, err)) << err;
        EXPECT_EQ (clip.width(), 640);
        EXPECT_EQ (clip.height(), 320);
        EXPECT_NEAR (clip.duration(), 1.0, 0.1);
        // The three frames are read again after later calls, even after the clip has gone back to
        // its start, so a frame once handed out must stay valid.
        const auto first = clip.frameAt (0), middle = clip.frameAt (0.5), last = clip.frameAt (0.99);
        ASSERT_TRUE (first && middle && last);
        EXPECT_TRUE (clip.hasAlpha());
        // The fourth byte of a pixel is its alpha on a little-endian machine.
        const auto alphaAt = [] (const Surface& s, int x, int y)
        {
            cairo_surface_flush (s.get());
            return cairo_image_surface_get_data (
                s.get())[(size_t) y * cairo_image_surface_get_stride (s.get()) + x * 4 + 3];
        };
        EXPECT_LT (alphaAt (*first, 4, 4), 10) << "the ground is transparent";
        // At the start the square covers x 20 to 100 and y 40 to 120, doubled to 40 to 200 and 80
        // to 240. The point (120, 160) is its middle, and (4, 4) lies well outside.
        EXPECT_GT (alphaAt (*first, 120, 160), 245) << "the square is opaque";
        EXPECT_TRUE (pixels (first->get()) != pixels (middle->get())) << "it moves";
        // After its end the last frame holds, and the clip can be asked from its start again.
        EXPECT_EQ (clip.frameAt (5.0), clip.frameAt (30.0));
        EXPECT_TRUE (pixels (clip.frameAt (5.0)->get()) == pixels (last->get()));
        EXPECT_TRUE (pixels (clip.frameAt (0)->get()) == pixels (first->get()));
    }

    // The label logo screen shows the motion's last frame once it has settled, over the cards' background.
    CardAlbum a (
        [&] (Json& c)
        {
            // The motion is set in the configuration before the album is rendered, so it takes the
            // way a user's setting takes, through the settings reader.
            c["video"]["intro"]["label_logo"] = "motion";
            c["video"]["logo_motion_file"] = (dir.path / "logo.webm").string();
        });
    const VideoPlan plan = planVideo (named<OutputKind> ("card_bumper"), a.src, 0, true);
    Scene scene;
    std::vector<std::string> warnings;
    ASSERT_TRUE (scene.build (plan.scene, warnings));
    EXPECT_TRUE (warnings.empty()) << warnings.front();
    const Surface picture = drawCardStill (scene, plan, 30);
    cairo_surface_flush (picture.get());
    const unsigned char* px = cairo_image_surface_get_data (picture.get());
    const int stride = cairo_image_surface_get_stride (picture.get());
    // The clip fills 820 x 410 in the middle of the screen; its square ends at x 170..250 of 320 (scaled).
    const auto blueAt = [&] (int x, int y)
    { return px[(size_t) y * stride + x * 4] > 200 && px[(size_t) y * stride + x * 4 + 2] < 120; };
    // The corner is at (550, 335). The square's last centre, 210 x 80 in the clip, lands at (550 +
    // 538, 335 + 205) = (1088, 540), and its first centre, 60 x 80, at (703, 540).
    const int left = (1920 - 820) / 2, top = (1080 - 410) / 2;
    EXPECT_TRUE (blueAt (left + 210 * 820 / 320, top + 80 * 410 / 160)) << "the square where the clip ends";
    EXPECT_FALSE (blueAt (left + 60 * 820 / 320, top + 80 * 410 / 160)) << "not where it started";
    EXPECT_FALSE (blueAt (left + 10, top + 10)) << "the ground shows through";
}

TEST (CardScene, TheOutrosSoundFollowsItsSetting)
{
    CardAlbum a;
    const auto& seq = [&] (const VideoPlan& p) -> const cards::CardSequence& { return p.scene.cards.sequence; };
    const struct
    {
        const char* mode;
        bool musicUnderTheOutro, silentAtTheEnd;
    } cases[] = {
        { "long_fade", true, true },
        { "continue", true, false },
        { "silence", false, true },
    };
    // The outro's sound is put together in the plan from the clips, so a changed mode needs a new
    // plan but no new render.
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.mode);
        a.src.settings.cards.outroAudio = named<protocol::OutroAudio> (c.mode);
        const VideoPlan plan = planVideo (named<OutputKind> ("elvane"), a.src, 0, false);
        ASSERT_TRUE (plan.error.empty()) << plan.error;
        const auto& s = seq (plan);
        const double end = s.demoEnd();
        // The sound is as long as all the cards and the demo together, or picture and sound would
        // end apart.
        EXPECT_NEAR (plan.length, s.total(), 1e-9);
        // Silent intro; the demo starts at its end.
        EXPECT_LT (db (rmsBetween (plan, 0.5, s.demoStart() - 0.1)), -90);
        // The demo's own level shortly before its end, used as the yardstick for the outro. It
        // must lie above -40 dB, as being louder or quieter than near silence would prove nothing.
        const double before = db (rmsBetween (plan, end - 4.5, end - 3.5));
        EXPECT_GT (before, -40);
        const double under = db (rmsBetween (plan, end + 1.0, end + 2.0));
        // With music, the outro may lie at most 6 dB under the demo one to two seconds in, so a
        // long fade has to begin gently. Without music, it must be silent by then.
        if (c.musicUnderTheOutro)
            EXPECT_GT (under, before - 6) << "the last track goes on under the outro";
        else
            EXPECT_LT (under, -90);
        // A quarter of a second just before the end, where a fade has to be almost through.
        const double last = db (rmsBetween (plan, plan.length - 0.3, plan.length - 0.05));
        // Nothing is asked of the ending in the "continue" mode. The others must have dropped at
        // least 30 dB below the demo.
        if (c.silentAtTheEnd)
        {
            EXPECT_LT (last, before - 30);
        }
    }
    // The carried-on track joins the demo without a step in level: compare just before and after the handover.
    a.src.settings.cards.outroAudio = protocol::OutroAudio::continued;
    const VideoPlan plan = planVideo (named<OutputKind> ("elvane"), a.src, 0, false);
    // One clip is the demo and the other the track carried on after it; the handover is where the
    // second starts.
    ASSERT_EQ (plan.clips.size(), 2u);
    const double handover = plan.clips[1].at;
    // Half a second on either side may differ by 0.5 dB at most, so a wrong gain on the carried-on
    // track shows as a step.
    EXPECT_NEAR (
        db (rmsBetween (plan, handover - 0.5, handover)), db (rmsBetween (plan, handover, handover + 0.5)), 0.5);
    // The gain is the first level over the second: 0.5 / 0.25 = 2. If either is 0 there is nothing
    // to match, so it stays at 1 and a division by zero is avoided.
    EXPECT_NEAR (gainBetween (0.5, 0.25), 2.0, 1e-12);
    EXPECT_EQ (gainBetween (0.5, 0), 1.0);
    EXPECT_EQ (gainBetween (0, 0.5), 1.0);
}
