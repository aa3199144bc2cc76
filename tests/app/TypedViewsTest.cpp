// The typed layer the views read over the configuration and the state: what an absent, wrong-typed or
// out-of-range member reads as, and that a write changes its own members only, keeping every other one.
#include "model/AudioSettings.h"
#include "model/Cards.h"
#include "model/Model.h"
#include "model/StateView.h"
#include "model/TrackEntry.h"

#include <gtest/gtest.h>

using namespace elvane;

namespace
{
// Text that is not valid JSON gives an empty var, so a typing error in a test string would read
// like a missing configuration.
juce::var parse (const char* json) { return juce::JSON::parse (juce::String::fromUTF8 (json)); }
// One line with 15 decimals, so that two configurations can be compared as strings without
// rounding hiding a changed number.
juce::String text (const juce::var& v) { return juce::JSON::toString (v, true, 15); }

/** `config` without the members named by `paths` ("video.outro.qr"), to compare what a write left alone. */
juce::String without (const juce::var& config, const juce::StringArray& paths)
{
    // A copy by way of text, because copying a var would share the same object and the removals
    // below would then change the configuration being tested.
    auto copy = juce::JSON::parse (text (config));
    for (auto& p : paths)
    {
        juce::StringArray parts;
        parts.addTokens (p, ".", {});
        auto object = copy;
        // Walks to the parent of the last part. For "video.outro.qr" it goes through "video" and
        // "outro", and "qr" is removed from there.
        for (int i = 0; i + 1 < parts.size(); ++i)
            object = object.getProperty (parts[i], {});
        // A path that does not exist ends in a var without an object and is passed over, so
        // callers may name members that an edit has yet to create.
        if (auto* o = object.getDynamicObject())
            o->removeProperty (parts[parts.size() - 1]);
    }
    return text (copy);
}
} // namespace

// Reading never fails: each member is judged by itself, and a bad one takes its default without
// affecting the others.
TEST (TrackEntry, AbsentWrongTypedAndOutOfRangeMembersReadAsTheDefaults)
{
    struct Case
    {
        const char* entry;
        const char* title;
        // How many candidates are read. One wrong element drops the whole list: [10,"x"] counts as
        // 0, not 1.
        size_t candidates;
        // Counts from 1. A number out of range is kept as it is, so pick 5 of two candidates reads
        // as 5, while the string "2" is no number and reads as the default 1.
        int pick;
        // A hand-set start comes first, then the picked candidate, and -1 if there is neither.
        // With [10,40,70] and pick 3 it is 70; with [10,40] and pick 5 it is -1.
        double start; // startTime()
        // manual is true only for a numeric "start". The two flags accept real booleans only:
        // "skip":"yes" reads as false and "auto":0 as true.
        bool manual, skip, autoPick;
        // Negative values and strings read as no intro at all.
        double intro; // 0: none
    } cases[] = {
        { R"({})", "", 0, 1, -1.0, false, false, true, 0 },
        { R"(null)", "", 0, 1, -1.0, false, false, true, 0 },
        { R"({"title":"A","candidates":[10,40,70]})", "A", 3, 1, 10.0, false, false, true, 0 },
        { R"({"candidates":[10,40,70],"pick":3})", "", 3, 3, 70.0, false, false, true, 0 },
        { R"({"candidates":[10,40],"pick":5})", "", 2, 5, -1.0, false, false, true, 0 },
        { R"({"candidates":[10,40],"pick":0})", "", 2, 0, -1.0, false, false, true, 0 },
        { R"({"candidates":[10,40],"pick":"2"})", "", 2, 1, 10.0, false, false, true, 0 },
        { R"({"candidates":[10,"x"]})", "", 0, 1, -1.0, false, false, true, 0 },
        { R"({"candidates":"10"})", "", 0, 1, -1.0, false, false, true, 0 },
        { R"({"candidates":[10,40],"pick":2,"start":33.5})", "", 2, 2, 33.5, true, false, true, 0 },
        { R"({"candidates":[10],"start":"33"})", "", 1, 1, 10.0, false, false, true, 0 },
        { R"({"candidates":[10],"start":null})", "", 1, 1, 10.0, false, false, true, 0 },
        { R"({"skip":true,"auto":false})", "", 0, 1, -1.0, false, true, false, 0 },
        { R"({"skip":"yes","auto":0})", "", 0, 1, -1.0, false, false, true, 0 },
        { R"({"intro_sec":4.5})", "", 0, 1, -1.0, false, false, true, 4.5 },
        { R"({"intro_sec":-3})", "", 0, 1, -1.0, false, false, true, 0 },
        { R"({"intro_sec":"4"})", "", 0, 1, -1.0, false, false, true, 0 },
        { R"({"title":5,"artist":["x"]})", "", 0, 1, -1.0, false, false, true, 0 },
    };
    for (const auto& c : cases)
    {
        // Names the JSON of the case in each failure message, since the checks below are the same
        // for all cases.
        SCOPED_TRACE (c.entry);
        const auto t = TrackEntry::read (parse (c.entry));
        EXPECT_EQ (t.title, c.title);
        EXPECT_TRUE (t.artist.isEmpty());
        EXPECT_EQ (t.candidates.size(), c.candidates);
        EXPECT_EQ (t.pick, c.pick);
        EXPECT_DOUBLE_EQ (t.startTime(), c.start);
        EXPECT_EQ (t.start.has_value(), c.manual);
        EXPECT_EQ (t.skip, c.skip);
        EXPECT_EQ (t.autoPick, c.autoPick);
        EXPECT_DOUBLE_EQ (t.introSec.value_or (0.0), c.intro);
    }
    // An entry counts as renamed because it holds an original title, whatever its current title
    // is.
    EXPECT_TRUE (TrackEntry::read (parse (R"({"orig_title":"Old"})")).renamed);
    EXPECT_EQ (TrackEntry::readAll (parse (R"({"tracks":[{"file":"a.wav"},{"file":"b.wav"}]})")).size(), 2u);
    // "tracks" has to be an array; a single object in its place gives no entries instead of one.
    EXPECT_TRUE (TrackEntry::readAll (parse (R"({"tracks":{"file":"a.wav"}})")).empty());
}

// The entries hold members that this program does not know, such as tool_note, and an edit must
// hand them on unchanged.
TEST (TrackEntry, EachEditChangesItsOwnMembersAndKeepsTheRest)
{
    struct Case
    {
        const char* name;
        // Takes a const var and still edits the entry, because the var refers to a shared object
        // and only the reference is const.
        std::function<void (const juce::var&)> edit;
        // The members this edit may change. Anything else that differs afterwards fails the case.
        juce::StringArray touched;
    } cases[] = {
        { "rename",
          [] (const juce::var& t) { TrackEntry::rename (t, "New", "Someone"); },
          { "title", "artist", "orig_title", "orig_artist", "auto" } },
        { "skip", [] (const juce::var& t) { TrackEntry::toggleSkip (t); }, { "skip", "auto" } },
        { "intro", [] (const juce::var& t) { TrackEntry::setIntro (t, 3.0); }, { "intro_sec", "auto" } },
        { "pick", [] (const juce::var& t) { TrackEntry::pickCandidate (t, 2); }, { "pick", "start", "auto" } },
        { "start", [] (const juce::var& t) { TrackEntry::setStart (t, 12.345); }, { "start", "auto" } },
        { "back", [] (const juce::var& t) { TrackEntry::backToCandidate (t); }, { "start" } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const auto entry = parse (R"({"file":"a.wav","title":"T","artist":"A","candidates":[10,40],"pick":1,
                                      "start":20,"auto":true,"tool_note":{"kept":[1,2]},"intro_sec":2})");
        // The touched members are removed before and after the edit, so the comparison covers just
        // what had to stay the same.
        const auto before = without (entry, c.touched);
        c.edit (entry);
        EXPECT_EQ (without (entry, c.touched), before);
        EXPECT_TRUE (entry.hasProperty ("tool_note"));
    }
    const auto entry = parse (R"({"candidates":[10,40],"start":20})");
    TrackEntry::setStart (entry, 12.345);
    // 12.345 is stored rounded as 12.35.
    EXPECT_DOUBLE_EQ (*TrackEntry::read (entry).start, 12.35) << "a hand-set start is kept to 0.01 s";
    TrackEntry::pickCandidate (entry, 2);
    // Picking a candidate drops the hand-set start; if it stayed, it would take precedence and
    // this would read 12.35 instead of 40.
    EXPECT_DOUBLE_EQ (TrackEntry::read (entry).startTime(), 40.0);
    EXPECT_FALSE (TrackEntry::read (entry).autoPick);
}

// Card values are checked against the known choices, and anything else reads as the default, so
// the views need not handle unknown words.
TEST (Cards, AbsentWrongTypedAndUnknownValuesReadAsTheDefaults)
{
    struct Case
    {
        const char* config;
        // Switches are on unless the configuration holds a real false; "no" and 0 leave them on.
        bool firstOn, qrOn;
        // Unknown words fall back: motion "spin" reads as "fade". The word "none" is a valid
        // motion, however, and is kept.
        const char *transition, *sound, *tint, *labelLogo, *motion, *lockup;
        // Numbers are brought to an allowed length: 7 reads as 5, 99 as 20 and -5 as 0. The string
        // "10" reads as 0.
        int endScreen;
    } cases[] = {
        { R"({})", true, true, "auto", "long_fade", "none", "", "fade", "stacked", 0 },
        { R"({"video":null})", true, true, "auto", "long_fade", "none", "", "fade", "stacked", 0 },
        { R"({"video":{"intro":{"bumper":false},"outro":{"qr":false,"transition":"glitch","audio":"silence",
              "end_screen_sec":10},"intro":{"bumper":false,"logo_tint":"auto","label_logo":"image",
              "logo_motion":"ink","logo_motion_lockup":"inline"}}})",
          false,
          false,
          "glitch",
          "silence",
          "auto",
          "image",
          "ink",
          "inline",
          10 },
        { R"({"video":{"intro":{"bumper":"no","logo_tint":3,"label_logo":"weird","logo_motion":"spin"},
              "outro":{"qr":0,"transition":"wipe","audio":true,"end_screen_sec":"10"}}})",
          true,
          true,
          "auto",
          "long_fade",
          "none",
          "",
          "fade",
          "stacked",
          0 },
        { R"({"video":{"intro":{"logo_motion":"none"},"outro":{"end_screen_sec":7}}})",
          true,
          true,
          "auto",
          "long_fade",
          "none",
          "",
          "none",
          "stacked",
          5 },
        { R"({"video":{"outro":{"end_screen_sec":99}}})",
          true,
          true,
          "auto",
          "long_fade",
          "none",
          "",
          "fade",
          "stacked",
          20 },
        { R"({"video":{"outro":{"end_screen_sec":-5}}})",
          true,
          true,
          "auto",
          "long_fade",
          "none",
          "",
          "fade",
          "stacked",
          0 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.config);
        const auto cards = Cards::read (parse (c.config));
        // Index 0 is the switch stored as video.intro.bumper and index 6 the one stored as
        // video.outro.qr.
        EXPECT_EQ (cards.on[0], c.firstOn);
        EXPECT_EQ (cards.on[6], c.qrOn);
        EXPECT_EQ (cards.transition, c.transition);
        EXPECT_EQ (cards.outroSound, c.sound);
        EXPECT_EQ (cards.tint, c.tint);
        EXPECT_EQ (cards.labelLogo, c.labelLogo);
        EXPECT_EQ (cards.motion, c.motion);
        EXPECT_EQ (cards.lockup, c.lockup);
        EXPECT_EQ (cards.endScreenSec, c.endScreen);
    }
    const auto named = Cards::read (parse (R"({"video":{"label_logo_image":"/w/.elvane/label_logo.png",
        "logo_motion_file":"","outro":{"shop":"Booth","price":12}}})"));
    // The configuration holds a full path, while the cards keep only the file name.
    EXPECT_EQ (named.labelLogoImage, "label_logo.png");
    EXPECT_TRUE (named.logoMotionFile.isEmpty());
    EXPECT_EQ (named.text ("shop"), "Booth");
    EXPECT_EQ (named.text ("price"), "12") << "a release text shows what is stored";
    EXPECT_TRUE (named.text ("web").isEmpty());
}

// Cards reads unknown values as defaults, so writing every field back would replace them. A write
// therefore stores only those that differ from what the configuration already reads as.
TEST (Cards, AWriteChangesOnlyWhatDiffersAndKeepsEverythingElse)
{
    struct Case
    {
        const char* name;
        std::function<void (Cards&)> change;
        // The transition is the one choice here that is stored in two places, for the intro and
        // for the outro.
        juce::StringArray touched;
    } cases[] = {
        { "switch", [] (Cards& c) { c.on[6] = false; }, { "video.outro.qr" } },
        { "transition",
          [] (Cards& c) { c.transition = "slide"; },
          { "video.intro.transition", "video.outro.transition" } },
        { "sound", [] (Cards& c) { c.outroSound = "continue"; }, { "video.outro.audio" } },
        { "end screen", [] (Cards& c) { c.endScreenSec = 15; }, { "video.outro.end_screen_sec" } },
        { "label logo", [] (Cards& c) { c.labelLogo = "corner"; }, { "video.intro.label_logo" } },
        { "motion", [] (Cards& c) { c.motion = "zoom"; }, { "video.intro.logo_motion" } },
        { "text", [] (Cards& c) { c.texts["catalog"] = "EV-001"; }, { "video.outro.catalog" } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // Values the editor shows as defaults stay as they are stored, hand-set or unknown.
        const auto config = parse (R"({"mode":"album","video":{"style":"bars","intro":{"logo_tint":"odd"},
            "outro":{"end_screen_sec":7,"transition":"wipe","own":{"x":1}}},"youtube":{"tags":"#a"}})");
        // Among what must stay is end_screen_sec 7, which the cards read as 5. Changing the
        // transition must not turn the stored 7 into a 5.
        const auto before = without (config, c.touched);
        auto cards = Cards::read (config);
        c.change (cards);
        // The result tells whether anything was changed, so a caller can tell a real edit from one
        // without effect.
        EXPECT_TRUE (cards.write (config));
        EXPECT_EQ (without (config, c.touched), before);
        EXPECT_FALSE (cards.write (config)) << "the same cards again change nothing";
    }
    // Without a `video` object nothing is written, as the tool would have no cards to read it into.
    const auto bare = parse (R"({"mode":"album"})");
    auto cards = Cards::read (bare);
    cards.on[0] = false;
    // The switch was changed, yet false comes back and no "video" object is created.
    EXPECT_FALSE (cards.write (bare));
    EXPECT_EQ (text (bare), text (parse (R"({"mode":"album"})")));
}

// The state comes from outside, so each member is checked for its type, and paths must also be
// absolute.
TEST (StateView, MembersTheToolDidNotGiveReadAsNotThere)
{
    // The raw string needs the extra delimiter j because the text itself contains a closing
    // bracket followed by a quote, after "wav".
    const auto full = StateView::read (parse (R"j({"exists":true,"outputs":{"wav":"/o/A.wav","mp3":""},
        "timestamps":"0:00 One","demo_timestamps":"0:00 One (wav)","durations":{"a.wav":120.5,"b.wav":"x","_":3},
        "cover":{"kind":"folder","path":"/a/front.png","preview":"","problem":"too small"}})j"));
    EXPECT_TRUE (full.exists);
    EXPECT_EQ (full.demoWav, juce::File ("/o/A.wav"));
    // Both kinds of marks are present, and those made for the WAV are preferred to the general
    // ones.
    EXPECT_EQ (full.playerMarks(), "0:00 One (wav)");
    EXPECT_DOUBLE_EQ (full.duration ("a.wav"), 120.5);
    // The duration of b.wav is a string and reads as 0, the same as for a file that is not listed.
    EXPECT_DOUBLE_EQ (full.duration ("b.wav"), 0.0);
    EXPECT_DOUBLE_EQ (full.duration ({}), 3.0) << "a track without a file name is the tool's \"_\"";
    EXPECT_EQ (full.cover.kind, "folder");
    EXPECT_EQ (full.cover.path, juce::File ("/a/front.png"));
    EXPECT_EQ (full.cover.preview, juce::File());
    // The fallback "-" keeps an absent problem apart from one that is present but empty.
    EXPECT_EQ (full.cover.problem.value_or ("-"), "too small");

    // An empty object, null and an object with every member of the wrong type must all read alike.
    for (auto* json : { R"({})", R"(null)", R"({"exists":"yes","outputs":{"wav":"A.wav"},"timestamps":5,
                             "durations":[1],"cover":{"kind":3,"path":"front.png","problem":null}})" })
    {
        SCOPED_TRACE (json);
        const auto s = StateView::read (parse (json));
        EXPECT_FALSE (s.exists);
        // juce::File expects an absolute path, so "A.wav" gives an empty File instead of one
        // resolved against some working directory.
        EXPECT_EQ (s.demoWav, juce::File()) << "a path that is not absolute names no file";
        EXPECT_TRUE (s.playerMarks().isEmpty());
        EXPECT_DOUBLE_EQ (s.duration ("a.wav"), 0.0);
        EXPECT_TRUE (s.cover.kind.isEmpty());
        EXPECT_EQ (s.cover.path, juce::File());
        EXPECT_FALSE (s.cover.problem.has_value());
    }
    EXPECT_EQ (StateView::read (parse (R"({"timestamps":"0:00 One"})")).playerMarks(), "0:00 One")
        << "without the WAV's own marks the player shows the video's";
}

// For the choices from a fixed list, the first entry of curves() or levels() is the default, so
// their order matters and not just their contents.
TEST (AudioSettings, UnknownValuesReadAsTheFirstAndAWriteCreatesNothing)
{
    const auto odd = AudioSettings::read (
        parse (R"({"defaults":{"seg_sec":20,"curve":"cubic","bass_swap":1},"loudness":{"mode":7,"limiter":"on"},
                   "output":{"target":"youtube"},"ending":"natural"})"));
    EXPECT_DOUBLE_EQ (odd.sectionSec, 20.0);
    // "cubic" is not in the list and the level's mode is not even a string; both end at the first
    // choice.
    EXPECT_EQ (odd.curve, AudioSettings::curves()[0]);
    EXPECT_EQ (odd.level, AudioSettings::levels()[0]);
    EXPECT_EQ (odd.target, "youtube");
    EXPECT_EQ (odd.ending, "natural");
    EXPECT_TRUE (odd.bassSwap);
    EXPECT_FALSE (odd.limiter);

    // Only the objects the configuration holds take the values; its other members stay.
    const auto config = parse (R"({"mode":"album","defaults":{"first_fade_sec":1.5,"name_order":"title_first"}})");
    auto a = AudioSettings::read (config);
    a.fadeSec = 3.0;
    a.limiter = true;
    a.write (config);
    // The limiter was switched on, but without a "loudness" object there is nowhere to store it,
    // and the value is left out without an error.
    EXPECT_FALSE (config.hasProperty ("loudness"));
    EXPECT_FALSE (config.hasProperty ("output"));
    EXPECT_DOUBLE_EQ ((double) config["defaults"]["fade_sec"], 3.0);
    // A member next to the changed one, with a similar name, keeps its value.
    EXPECT_DOUBLE_EQ ((double) config["defaults"]["first_fade_sec"], 1.5);
    EXPECT_EQ (config["defaults"]["name_order"].toString(), "title_first");
    EXPECT_EQ (AudioSettings::read (config).fadeSec, 3.0);
}

// config and state are plain data; entries, cards and durations are views built from them. After
// changing either one, call refresh() or the views go on showing the old values.
TEST (Model, TheTypedLayerFollowsOnlyARefresh)
{
    Model m;
    m.config = parse (R"({"tracks":[{"file":"a.wav","candidates":[10]}],"video":{"outro":{"qr":false}}})");
    m.state = parse (R"({"durations":{"a.wav":60}})");
    // The configuration is already set at this point, but its track has not been read into entries
    // yet.
    EXPECT_TRUE (m.entries.empty());
    m.refresh();
    ASSERT_EQ (m.entries.size(), 1u);
    EXPECT_DOUBLE_EQ (m.entry (0).startTime(), 10.0);
    EXPECT_FALSE (m.cards.on[6]);
    EXPECT_DOUBLE_EQ (m.duration ("a.wav"), 60.0);
    // Callers may ask for a row beyond the end, here 5 with one track, without checking first.
    EXPECT_TRUE (m.entry (5).file.isEmpty()) << "a row that is not there reads as an empty entry";
}
