// The track edits on a configuration, without a tab: what each changes and when it changes nothing.
#include "tab/TrackEdits.h"
#include "model/TrackEntry.h"

#include <gtest/gtest.h>

using namespace elvane;

namespace
{
juce::var parse (const char* json) { return juce::JSON::parse (juce::String::fromUTF8 (json)); }
// Writes JSON on one line. Both sides of a comparison go through here, so blanks in the test texts
// do not matter, but the order of the members does.
juce::String compact (const juce::var& v) { return juce::JSON::toString (v, true); }
} // namespace

TEST (TrackEdits, NameOrderAfterASwap)
{
    // The last member is the order after the swap. A stored order is simply turned round and the
    // file name is ignored. With none stored, title_first comes out only when the name starts with
    // a number of up to three digits, followed by a blank, a dash and a blank; leading blanks are
    // allowed. In "01 Artist - Song.wav" a word stands between number and dash, so it gives
    // artist_first.
    struct Case
    {
        const char* was;
        const char* firstFile;
        const char* now;
    } cases[] = {
        { "artist_first", "01 - Song.wav", "title_first" },
        { "title_first", "01 - Song.wav", "artist_first" },
        // Neither yet: the first file's name decides.
        { "", "01 - Song.wav", "title_first" },
        { "", "  7   - Song.flac", "title_first" },
        { "", "123 - Song.wav", "title_first" },
        { "", "1234 - Song.wav", "artist_first" }, // four digits are a year, not a number
        { "", "01 Artist - Song.wav", "artist_first" },
        { "", "01-Song.wav", "artist_first" },
        { "", "Song.wav", "artist_first" },
        { "", "", "artist_first" },
    };
    for (auto& c : cases)
        EXPECT_EQ (trackedits::swappedNameOrder (c.was, c.firstFile), c.now) << c.was << " / " << c.firstFile;
}

TEST (TrackEdits, EditsChangeOnlyWhatTheySay)
{
    // Each case starts from its own configuration. The refused edits must leave the text as it
    // was, down to the auto flag: setting the same intro again keeps auto true, while a real
    // change by hand turns it off. Going back to the candidate is the exception, as it removes the
    // start and leaves auto alone.
    struct Case
    {
        const char* name;
        const char* config;
        // A const var is enough for an edit, because a var holding an object refers to shared
        // data; the members change through it.
        std::function<bool (const juce::var&)> edit; // returns whether it changed anything
        bool changed;
        const char* after;
    } cases[] = {
        { "move to the end",
          R"({"tracks":[{"file":"a"},{"file":"b"},{"file":"c"}]})",
          [] (const juce::var& c) { return trackedits::move (c, 0, 2); },
          true,
          R"({"tracks":[{"file":"b"},{"file":"c"},{"file":"a"}]})" },
        { "move out of range",
          R"({"tracks":[{"file":"a"},{"file":"b"}]})",
          [] (const juce::var& c) { return trackedits::move (c, 1, 2); },
          false,
          R"({"tracks":[{"file":"a"},{"file":"b"}]})" },
        { "an intro is set by hand",
          R"({"tracks":[{"file":"a","auto":true}]})",
          [] (const juce::var& c) { return TrackEntry::setIntro (c["tracks"][0], 4.5); },
          true,
          R"({"tracks":[{"file":"a","auto":false,"intro_sec":4.5}]})" },
        { "the same intro again",
          R"({"tracks":[{"file":"a","intro_sec":4.5,"auto":true}]})",
          [] (const juce::var& c) { return TrackEntry::setIntro (c["tracks"][0], 4.5); },
          false,
          R"({"tracks":[{"file":"a","intro_sec":4.5,"auto":true}]})" },
        { "no intro goes",
          R"({"tracks":[{"file":"a","intro_sec":4.5}]})",
          [] (const juce::var& c) { return TrackEntry::setIntro (c["tracks"][0], 0.0); },
          true,
          R"({"tracks":[{"file":"a","auto":false}]})" },
        { "a start dragged by hand is kept to hundredths",
          R"({"tracks":[{"file":"a","pick":2}]})",
          [] (const juce::var& c)
          {
              // setStart returns nothing, so the case reports the change itself. 12.3456 is stored
              // as 12.35, and the pick stays beside it for a later way back.
              TrackEntry::setStart (c["tracks"][0], 12.3456);
              return true;
          },
          true,
          R"({"tracks":[{"file":"a","pick":2,"start":12.35,"auto":false}]})" },
        { "a picked candidate replaces the start",
          R"({"tracks":[{"file":"a","start":9}]})",
          [] (const juce::var& c)
          {
              // The start has to go, or the track would hold both a candidate and a time set by
              // hand.
              TrackEntry::pickCandidate (c["tracks"][0], 3);
              return true;
          },
          true,
          R"({"tracks":[{"file":"a","pick":3,"auto":false}]})" },
        { "back to the candidate keeps auto",
          R"({"tracks":[{"file":"a","start":9,"auto":true}]})",
          [] (const juce::var& c) { return TrackEntry::backToCandidate (c["tracks"][0]); },
          true,
          R"({"tracks":[{"file":"a","auto":true}]})" },
        { "back to the candidate without a start",
          R"({"tracks":[{"file":"a"}]})",
          [] (const juce::var& c) { return TrackEntry::backToCandidate (c["tracks"][0]); },
          false,
          R"({"tracks":[{"file":"a"}]})" },
        { "a rename keeps the names from before",
          R"({"tracks":[{"file":"a","title":"T","artist":"A"}]})",
          [] (const juce::var& c) { return TrackEntry::rename (c["tracks"][0], "New", "A"); },
          true,
          R"({"tracks":[{"file":"a","title":"New","artist":"A","orig_title":"T","orig_artist":"A","auto":false}]})" },
        { "the same names are no rename",
          R"({"tracks":[{"file":"a","title":"T"}]})",
          [] (const juce::var& c) { return TrackEntry::rename (c["tracks"][0], "T", ""); },
          false,
          R"({"tracks":[{"file":"a","title":"T"}]})" },
        { "a name never changed has nothing to reset",
          R"({"tracks":[{"file":"a","title":"T"}]})",
          [] (const juce::var& c) { return TrackEntry::resetName (c["tracks"][0]); },
          false,
          R"({"tracks":[{"file":"a","title":"T"}]})" },
    };
    for (auto& c : cases)
    {
        // Parsed anew for each case, since the edit works on this very object.
        const auto config = parse (c.config);
        EXPECT_EQ (c.edit (config), c.changed) << c.name;
        // Compared as text, so the expected members stand in the order in which the edit adds
        // them: auto comes before intro_sec in the case that sets an intro by hand.
        EXPECT_EQ (compact (config), compact (parse (c.after))) << c.name;
    }
}

TEST (TrackEdits, RemovingExcludesExactNamesAfterTheDefaults)
{
    const auto config = parse (R"({"tracks":[{"file":"a.wav"},{"file":"b*.wav"},{"file":"c.wav"}]})");
    // Indices 9 and -1 are out of range and the second 1 is a repeat; all three are passed over,
    // and tracks 2 and 1 go. The value returned is not the number removed, which is two here.
    EXPECT_EQ (trackedits::remove (config, { 2, 1, 9, -1, 1 }), 1);
    EXPECT_EQ (compact (config["tracks"]), compact (parse (R"([{"file":"a.wav"}])")));
    // Only the names taken out by hand are listed, not the default patterns, and a star in a file
    // name comes back as it was.
    EXPECT_EQ (trackedits::removedNames (config), juce::StringArray ({ "c.wav", "b*.wav" }));
    // The configuration had no exclude list, so the first removal writes the defaults into it:
    // seven patterns, then the two names.
    EXPECT_EQ (config["exclude"].size(), 9);
    EXPECT_EQ (config["exclude"][0].toString(), "*(inst*");

    EXPECT_TRUE (trackedits::restore (config, "b*.wav"));
    // The first call took the name off the list, so a second one finds nothing to restore.
    EXPECT_FALSE (trackedits::restore (config, "b*.wav"));
    EXPECT_FALSE (trackedits::restore (config, "*(inst*")) << "a default pattern is no removed file";
    EXPECT_EQ (trackedits::removedNames (config), juce::StringArray ({ "c.wav" }));
}
