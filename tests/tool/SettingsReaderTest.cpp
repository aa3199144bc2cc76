// Reading a configuration into typed settings: defaults, tolerance of every wrong value, and the stages
// that take the settings staying whole whatever a damaged or hand-edited configuration holds.
#include "support/AlbumFixture.h"
#include "support/ProtocolPrint.h"

#include "core/Config.h"
#include "render/Description.h"
#include "render/SectionPlan.h"
#include "settings/SettingsReader.h"
#include "video/VideoPlan.h"

#include <functional>
#include <gtest/gtest.h>

using namespace elvane;
using namespace elvane::test;
namespace fs = std::filesystem;

namespace
{
/** A whole configuration as the tool writes it after an analysis, with three tracks. */
Json analysedConfig (bool single = false)
{
    // Starts from the defaults for the mode, so a key added to config::defaultSettings is picked
    // up by every test that walks this configuration.
    Json c = config::defaultSettings (single);
    c["mode"] = single ? "single" : "album";
    c["album"] = "Blue";
    c["tracks"] = Json::array();
    for (int i = 1; i <= 3; ++i)
        c["tracks"].push_back ({ { "file", "0" + std::to_string (i) + ".wav" },
                                 { "title", "Song " + std::to_string (i) },
                                 { "artist", "Tester" },
                                 { "candidates", { 1.0, 2.0, 3.0 } },
                                 { "pick", 2 },
                                 { "auto", true } });
    // Each track gets one key the others lack. The start of the second wins over its pick, so it
    // begins at 1.5 while the other two begin at 2.0, their second candidate. leafPaths goes into
    // the first element of an array only, so start and skip keep these values unless a test names
    // their path itself.
    c["tracks"][0]["intro_sec"] = 0.5;
    c["tracks"][1]["start"] = 1.5;
    c["tracks"][2]["skip"] = false;
    return c;
}

/** Every path to a value inside the configuration (objects and arrays recursed into), as JSON pointers. */
void leafPaths (const Json& v, const std::string& at, std::vector<std::string>& out)
{
    // A container's own path is listed before the paths inside it, so whole groups get replaced as
    // well as single values. The root has an empty path and is left out. For {"a":{"b":[5,6]}} the
    // result is /a, /a/b and /a/b/0: one element stands for the whole array. Keys are joined as
    // they are, so they must not contain "/" or "~", which a JSON pointer would need escaped.
    if (!at.empty())
        out.push_back (at);
    if (v.is_object())
        for (auto it = v.begin(); it != v.end(); ++it)
            leafPaths (it.value(), at + "/" + it.key(), out);
    else if (v.is_array() && !v.empty())
        leafPaths (v[0], at + "/0", out);
}

/** Values no key of the configuration should hold: of the wrong type, empty, null, out of every range. */
const std::vector<Json>& badValues()
{
    // Some of these are right for some keys (true for a switch, 1 for a count), so a test that
    // uses the list can ask only that nothing throws and that results stay in bounds, not that a
    // default comes back. 2147483648.0 is one more than a 32-bit int can hold, and 1e300 is beyond
    // every integer type; converting either to int directly is undefined.
    static const std::vector<Json> values = {
        nullptr,
        "yes",
        1,
        -1,
        1e300,
        -1e300,
        Json::array(),
        Json::object(),
        true,
        Json::array ({ nullptr, "x", -5 }),
        "",
        0,
        2147483648.0,
        0.5,
    };
    return values;
}
} // namespace

TEST (SettingsReader, DefaultsFollowTheMode)
{
    for (const bool single : { false, true })
    {
        // An empty object has every key absent, which must give defaults without a warning: absent
        // is not wrong.
        const auto s = SettingsReader::read (Json::object(), single);
        EXPECT_EQ (s.audio.segSec, single ? 45 : 30);
        EXPECT_EQ (s.audio.fadeSec, 2.5);
        EXPECT_EQ (s.audio.firstFadeSec, 0.5);
        EXPECT_EQ (s.audio.curve, protocol::Curve::log);
        EXPECT_FALSE (s.audio.limiter || s.audio.bassSwap || s.audio.naturalEnding());
        EXPECT_EQ (s.video.templ, protocol::VideoTemplate::glass);
        EXPECT_EQ (s.video.fps, 30);
        EXPECT_EQ (s.exclude.size(), 7u);
        EXPECT_TRUE (s.warnings.empty());
    }
    // The defaults the tool writes into a fresh configuration read back as themselves.
    for (const bool single : { false, true })
    {
        // The defaults exist in two places: the JSON written into a fresh configuration and the
        // values the reader uses for absent keys. If the two drifted apart, merely saving an
        // untouched configuration would change the result.
        const auto written = SettingsReader::read (config::defaultSettings (single), single);
        const auto absent = SettingsReader::read (Json::object(), single);
        EXPECT_EQ (written.audio.segSec, absent.audio.segSec);
        EXPECT_EQ (written.audio.fadeSec, absent.audio.fadeSec);
        EXPECT_EQ (written.video.style, absent.video.style);
        EXPECT_EQ (written.exclude, absent.exclude);
        EXPECT_TRUE (written.warnings.empty());
    }
}

TEST (SettingsReader, TrackStartsAndNames)
{
    struct Case
    {
        const char* track;
        // -1 means that no usable start was found.
        double start;
        std::string title;
    };
    // An explicit start is tried first, then the candidate named by pick, which counts from 1:
    // with [40,80] and pick 2 the start is 80. An unusable pick gives -1 and does not move on to
    // another candidate; only an absent or null pick means the first. The title falls back to the
    // file name without its extension. In these raw strings \n is a JSON escape, so the parsed
    // title holds a real line break, which becomes one space inside the text and is trimmed at its
    // end.
    const Case cases[] = {
        { R"({"file":"a.wav","candidates":[40,80],"pick":2})", 80, "a" },
        { R"({"file":"a.wav","candidates":[40],"start":0})", 0, "a" },      // a start of 0 is a start
        { R"({"file":"a.wav","candidates":[40],"pick":3})", -1, "a" },      // beyond the candidates
        { R"({"file":"a.wav","candidates":[40],"pick":1e300})", -1, "a" },  // not turned into an int
        { R"({"file":"a.wav","candidates":[40,50],"pick":1.5})", -1, "a" }, // not a place in the list
        { R"({"file":"a.wav","candidates":["x",50],"pick":1})", -1, "a" },  // that candidate is unusable
        { R"({"file":"a.wav","candidates":["x",50],"pick":2})", 50, "a" },  // the others keep their places
        { R"({"file":"a.wav","candidates":[40],"start":"7"})", 40, "a" },   // a wrong start falls back to the pick
        { R"({"file":"a.wav","candidates":[40],"pick":null})", 40, "a" },   // no pick means the first
        { R"({"file":"x/a.wav","title":" T ","start":-3})", -1, "T" },
        // Names go into lines of text (chapters, the cue sheet, tracklist rows): one line each.
        { R"({"file":"a.wav","title":"Two\nLines\r\n"})", -1, "Two Lines" },
        { R"({"file":"two\nlines.wav"})", -1, "two lines" },
    };
    for (const auto& c : cases)
    {
        // Each track is read alone in an otherwise empty configuration, so nothing but its own
        // keys can affect the start or the title.
        const auto s = SettingsReader::read ({ { "tracks", Json::array ({ Json::parse (c.track) }) } }, false);
        ASSERT_EQ (s.tracks.size(), 1u) << c.track;
        EXPECT_EQ (s.tracks[0].start, c.start) << c.track;
        EXPECT_EQ (s.tracks[0].shownTitle(), c.title) << c.track;
    }
    // Entries that are not objects keep their place, so the numbers the user sees stay the same.
    const auto s = SettingsReader::read (Json::parse (R"({"tracks":[{"file":"a.wav"}, 7, {"file":"c.wav"}]})"), false);
    ASSERT_EQ (s.tracks.size(), 3u);
    // The 7 becomes a skipped track instead of being dropped. Without that placeholder c.wav would
    // move up to number 2, and a number in a warning or on screen would point at the wrong entry.
    EXPECT_TRUE (s.tracks[1].skip);
    EXPECT_EQ (s.tracks[2].listNumber, 3);
    EXPECT_EQ (s.warnings.size(), 1u);
}

// A side file made by hand may name a file twice; it plays once, and the repeats keep their places unplayed.
TEST (SettingsReader, AFileNamedAgainPlaysOnce)
{
    const auto s = SettingsReader::read (
        Json::parse (R"({"tracks":[{"file":"a.wav"},{"file":"b.wav"},{"file":"a.wav"},{"file":"a.wav"}]})"), false);
    ASSERT_EQ (s.tracks.size(), 4u);
    EXPECT_FALSE (s.tracks[0].skip || s.tracks[1].skip);
    EXPECT_TRUE (s.tracks[2].skip && s.tracks[3].skip);
    // listNumber is the place in the list, counted from 1, not a count of the tracks that play:
    // only two play here, yet the fourth entry stays 4.
    EXPECT_EQ (s.tracks[3].listNumber, 4);
    ASSERT_EQ (s.warnings.size(), 1u) << "one warning for the file, not one per repeat";
    EXPECT_EQ (s.warnings[0], "a.wav is named by more than one track; only the first is used");
}

// A plain name is one that can only mean an entry directly inside the album folder. A slash, ".."
// and an empty name fail that. A leading dot and a backslash pass, because on POSIX systems both
// are ordinary characters in a file name.
TEST (SettingsReader, OnlyPlainNamesCanBeTrackFiles)
{
    const struct
    {
        const char* file;
        bool plain;
    } cases[] = { { "01 Song.flac", true }, { "..", false }, { "../x.flac", false },  { "/etc/passwd", false },
                  { "a/b.wav", false },     { "", false },   { ".hidden.wav", true }, { "back\\slash.wav", true } };
    for (const auto& c : cases)
    {
        // The brace levels matter to the JSON library: the innermost pair makes a key and value,
        // the next an object around it, and the third an array with that one object. With one
        // level fewer, tracks would be an object and no track would be read.
        const auto s = SettingsReader::read ({ { "tracks", { { { "file", c.file } } } } }, false);
        EXPECT_EQ (s.tracks.at (0).plainName, c.plain) << c.file;
    }
}

// The rows fix when a warning is due. A value of the wrong type gives the default and one warning
// with its path. Null, an unknown choice and a number out of range are replaced without a word.
// Paths in warnings count tracks from 1, so the first track is tracks[1].
TEST (SettingsReader, WrongTypesReadAsDefaultsAndSayWhere)
{
    struct Case
    {
        const char* config;
        std::function<void (const Settings&)> check;
        const char* where; // in the warning; nullptr when no warning is due
    };
    // A group of the wrong type, such as defaults as an array, is reported once under its own name
    // and not once for each key it should hold. In a list of names only the bad element goes:
    // ["a.png",3] keeps a.png. An empty exclude list is a valid choice meaning no patterns,
    // whereas a string there is wrong and brings back the seven defaults.
    const Case cases[] = {
        { R"({"defaults":{"seg_sec":"20"}})",
          [] (const Settings& s) { EXPECT_EQ (s.audio.segSec, 30); },
          "defaults.seg_sec" },
        { R"({"defaults":{"seg_sec":null}})", [] (const Settings& s) { EXPECT_EQ (s.audio.segSec, 30); }, nullptr },
        { R"({"defaults":[1,2]})", [] (const Settings& s) { EXPECT_EQ (s.audio.fadeSec, 2.5); }, "defaults" },
        { R"({"loudness":{"limiter":"on"}})",
          [] (const Settings& s) { EXPECT_FALSE (s.audio.limiter); },
          "loudness.limiter" },
        { R"({"output":{"target":1}})",
          [] (const Settings& s) { EXPECT_EQ (s.audio.target, protocol::OutputTarget::original); },
          "output.target" },
        { R"({"output":{"target":"loud"}})", // an unknown choice is the default, as in the app's lists
          [] (const Settings& s) { EXPECT_EQ (s.audio.target, protocol::OutputTarget::original); },
          nullptr },
        { R"({"tracks":[{"file":"a.wav","skip":"yes"}]})",
          [] (const Settings& s) { EXPECT_FALSE (s.tracks[0].skip); },
          "tracks[1].skip" },
        { R"({"tracks":[{"file":"a.wav","skip":1}]})",
          [] (const Settings& s) { EXPECT_FALSE (s.tracks[0].skip); },
          "tracks[1].skip" },
        { R"({"tracks":[{"file":"a.wav","skip":null}]})",
          [] (const Settings& s) { EXPECT_FALSE (s.tracks[0].skip); },
          nullptr },
        { R"({"tracks":[{"file":7}]})",
          [] (const Settings& s) { EXPECT_FALSE (s.tracks[0].plainName); },
          "tracks[1].file" },
        { R"({"tracks":{"file":"a.wav"}})", [] (const Settings& s) { EXPECT_TRUE (s.tracks.empty()); }, "tracks" },
        { R"({"video":{"fps":"60","template":"cinema","tpl_logo_bg":"reveal"}})",
          [] (const Settings& s)
          {
              // fps is text here and falls back to 30, but tpl_logo_bg beside it is still
              // honoured: one bad value must not cost the rest of its group.
              EXPECT_EQ (s.video.fps, 30);
              EXPECT_EQ (s.video.logoBg, protocol::LogoWindow::reveal);
          },
          "video.fps" },
        { R"({"video":{"outro":{"end_screen_sec":1e300}}})",
          [] (const Settings& s) { EXPECT_EQ (s.cards.endScreenSec, 20); },
          nullptr },
        { R"({"video":{"intro":{"collab_logos":["a.png",3]}}})",
          [] (const Settings& s) { EXPECT_EQ (s.cards.collabLogos, std::vector<std::string> { "a.png" }); },
          "video.intro.collab_logos" },
        { R"({"exclude":"*.wav"})", [] (const Settings& s) { EXPECT_EQ (s.exclude.size(), 7u); }, "exclude" },
        { R"({"exclude":[]})", [] (const Settings& s) { EXPECT_TRUE (s.exclude.empty()); }, nullptr },
        { R"({"youtube":{"about":["x"]}})",
          [] (const Settings& s) { EXPECT_EQ (s.youtube.about, ""); },
          "youtube.about" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.config);
        const auto s = SettingsReader::read (Json::parse (c.config), false);
        c.check (s);
        if (c.where == nullptr)
            EXPECT_TRUE (s.warnings.empty()) << (s.warnings.empty() ? "" : s.warnings[0]);
        else
        {
            // Exactly one warning, so a bad value may not be reported again by a later step of the
            // reading. The path is looked for as a part of the text, which leaves the wording free
            // to change.
            ASSERT_EQ (s.warnings.size(), 1u);
            EXPECT_NE (s.warnings[0].find (c.where), std::string::npos) << s.warnings[0];
        }
    }
}

// Every key of a whole configuration, each given every kind of bad value, read and planned: nothing may
// throw, and what is planned stays within the tracks.
TEST (SettingsReader, EveryKeyWithEveryBadValueIsReadAndPlannedWhole)
{
    // The tones are real files because the track list is matched against this folder. Their half
    // second does not limit the plan: every duration is set to 40 seconds below.
    TempDir dir;
    const fs::path folder = dir / "Blue";
    fs::create_directories (folder);
    for (int i = 1; i <= 3; ++i)
        writeToneWav (folder / ("0" + std::to_string (i) + ".wav"), 0.5, 200.0 * i);

    for (const bool single : { false, true })
    {
        const Json base = analysedConfig (single);
        std::vector<std::string> paths;
        leafPaths (base, "", paths);
        // Guards the loops underneath. If leafPaths or the defaults came back nearly empty, there
        // would be little left to try and the test would pass without testing much.
        ASSERT_GT (paths.size(), 60u);
        for (const auto& path : paths)
            for (const auto& bad : badValues())
            {
                // A fresh copy for each value, so exactly one thing is wrong at a time and the
                // trace names the cause of a failure.
                Json config = base;
                config[Json::json_pointer (path)] = bad;
                SCOPED_TRACE (path + " = " + dumpLine (bad));
                // The block is a single macro argument. The preprocessor does not treat braces as
                // grouping, so a comma outside parentheses, as in "double a, b;", would split it
                // and fail to compile.
                EXPECT_NO_THROW ({
                    const auto s = SettingsReader::read (config, single);
                    auto inputs = render::trackInputs (s.tracks, folder);
                    for (auto& t : inputs)
                        t.duration = 40.0;
                    const auto plan = render::planSections (inputs, render::planSettings (s.audio));
                    for (const auto& sec : plan.sections)
                    {
                        // Sections are measured in seconds of the source, so they must lie between
                        // 0 and the 40 seconds given to every track. The 1e-9 allows for rounding
                        // in the sums.
                        EXPECT_GE (sec.srcBegin, 0.0);
                        EXPECT_LE (sec.srcEnd, 40.0 + 1e-9);
                    }
                    render::describe (s, "Blue", "");
                });
            }
    }
}

// The video stages read the track files, so only the numbers go through them: the reader has already
// made every other value one of its kind.
TEST (SettingsReader, ExtremeNumbersReachEveryVideoStageWhole)
{
    TempDir dir;
    const fs::path folder = dir / "Blue";
    fs::create_directories (folder);
    for (int i = 1; i <= 3; ++i)
        writeToneWav (folder / ("0" + std::to_string (i) + ".wav"), 4.0, 200.0 * i);
    // JSON pointers count from 0 and pick counts from 1, so /tracks/0/candidates/1 is the very
    // candidate the first track uses with its pick of 2. Likewise /tracks/1/start is the start
    // that wins for the second track. Changing an unused candidate would prove nothing about the
    // later stages.
    const char* numbers[] = { "/defaults/seg_sec", "/defaults/fade_sec",  "/defaults/first_fade_sec",
                              "/video/fps",        "/tracks/0/intro_sec", "/tracks/0/candidates/1",
                              "/tracks/0/pick",    "/tracks/1/start",     "/video/outro/end_screen_sec" };
    // Two modes, nine paths and five values give 90 configurations, each planned for five kinds of
    // output. Planning opens the tone files, so every entry added to a list here multiplies that
    // work.
    for (const bool single : { false, true })
        for (const char* path : numbers)
            for (const double v : { -1.0, 0.0, 0.5, 1e300, -1e300 })
            {
                Json config = analysedConfig (single);
                config[Json::json_pointer (path)] = v;
                SCOPED_TRACE (std::string (path) + " = " + std::to_string (v));
                // The order inside matters: demoChapters returns the chapters and also writes
                // plannedLength through its reference, and both must be in src before planVideo
                // reads them.
                EXPECT_NO_THROW ({
                    const auto s = SettingsReader::read (config, single);
                    std::vector<std::string> warnings;
                    video::shortsSettings (s, folder, warnings);
                    video::PlanSource src;
                    src.settings = s;
                    src.folder = folder;
                    src.single = single;
                    src.chapters = video::demoChapters (s, folder, src.plannedLength);
                    using protocol::OutputKind;
                    for (const auto kind : { OutputKind::elvane,
                                             OutputKind::shorts,
                                             OutputKind::single,
                                             OutputKind::thumb,
                                             OutputKind::thumbSingle })
                    {
                        const auto p = video::planVideo (kind, src, 1, true);
                        // A finite check alone would let 1e300 through, so the length also has an
                        // upper bound of 1e6, far above anything three tones of four seconds can
                        // need.
                        EXPECT_TRUE (std::isfinite (p.length) && p.length >= 0 && p.length < 1e6)
                            << protocol::toName (kind);
                        for (const auto& clip : p.clips)
                            EXPECT_TRUE (std::isfinite (clip.srcStart) && std::isfinite (clip.length)
                                         && clip.length < 1e6)
                                << protocol::toName (kind);
                    }
                });
            }
}

TEST (SettingsReader, DemoChaptersGiveThePlannedLength)
{
    TempDir dir;
    const fs::path folder = dir / "Blue";
    fs::create_directories (folder);
    for (int i = 1; i <= 3; ++i)
        writeToneWav (folder / ("0" + std::to_string (i) + ".wav"), 12.0, 200.0 * i);
    Json config = analysedConfig();
    // With starts at 2, 1.5 and 2 seconds, sections of 5 seconds lie well inside the 12-second
    // tones, so the ends of the files do not shape the plan.
    config["defaults"]["seg_sec"] = 5;
    config["defaults"]["fade_sec"] = 1;
    const auto s = SettingsReader::read (config, false);
    // An impossible length, so the comparison further down fails if demoChapters leaves it
    // untouched.
    double planned = -1;
    const auto chapters = video::demoChapters (s, folder, planned);
    ASSERT_EQ (chapters.size(), 3u);

    auto inputs = render::trackInputs (s.tracks, folder);
    for (auto& t : inputs)
        t.duration = 12.0;
    // The same length is reached by two routes: demoChapters measures the files itself, while here
    // the duration is given as exactly 12. The tolerance covers a small difference in the measured
    // durations.
    EXPECT_NEAR (planned, render::planSections (inputs, render::planSettings (s.audio)).length, 0.01);

    // A still of the Elvane video drawn before the render has the demo it will have, between the cards.
    video::PlanSource src;
    src.settings = s;
    src.folder = folder;
    src.chapters = chapters;
    src.plannedLength = planned;
    const auto plan = video::planVideo (protocol::OutputKind::elvane, src, 1, true);
    // demoLength is only the part between the cards and must equal the planned length; the length
    // of the whole video is the total of the sequence.
    EXPECT_NEAR (plan.scene.cards.sequence.demoLength, planned, 0.01);
    EXPECT_NEAR (plan.length, plan.scene.cards.sequence.total(), 0.01);

    config["tracks"] = Json::array();
    // planned still holds the earlier length at this point, so a 0 afterwards shows that
    // demoChapters resets it when there are no tracks.
    video::demoChapters (SettingsReader::read (config, false), folder, planned);
    EXPECT_EQ (planned, 0) << "nothing to plan, no length";
}

TEST (SettingsReader, OneArtistRuleForTheThumbnailTheTagAndTheDescription)
{
    TempDir dir;
    Json config = analysedConfig();
    // One differing track is enough: Tester, Guest, Tester makes the album artist "Various
    // Artists".
    config["tracks"][1]["artist"] = "Guest";
    const auto s = SettingsReader::read (config, false);
    EXPECT_EQ (s.albumArtist(), "Various Artists");
    video::PlanSource src;
    src.settings = s;
    // This folder is empty, so the artist of a thumbnail has to come from the settings and not
    // from the tags of any file.
    src.folder = dir.path();
    EXPECT_EQ (video::planVideo (protocol::OutputKind::thumb, src, 1, true).scene.artist, "Various Artists");
    EXPECT_EQ (render::describe (s, "Blue", "").title, "[Elvane] Various Artists - Blue");
    // The names of the title are one line, the event's too.
    config["album"] = "Blue\nSky";
    // A name given here replaces "Various Artists" although the tracks still differ. The tab
    // becomes a space and the line end is trimmed, giving "The Band".
    config["video"]["artist"] = "The\tBand\r\n";
    config["youtube"]["event"] = "M3\n2026";
    const auto named = SettingsReader::read (config, false);
    EXPECT_EQ (named.album, "Blue Sky");
    EXPECT_EQ (render::describe (named, named.album, "").title, "[M3 2026 Elvane] The Band - Blue Sky");
    // A track's own video names its own artist.
    EXPECT_EQ (video::planVideo (protocol::OutputKind::thumbSingle, src, 2, true).scene.artist, "Guest");
}
