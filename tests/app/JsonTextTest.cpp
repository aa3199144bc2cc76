// What the app writes with JUCE's JSON and reads back keeps its emoji (undo steps, project files, presets).
#include "base/JsonText.h"
#include "TabHarness.h"
#include "project/JsonFile.h"

#include <gtest/gtest.h>

using namespace elvane;

namespace
{
// JUCE's constructor from a plain char pointer expects ASCII, so texts with other characters have
// to go through fromUTF8().
juce::String utf8 (const char* s) { return juce::String::fromUTF8 (s); }
} // namespace

TEST (JsonText, WrittenAndReadBackKeepsEveryCharacter)
{
    for (const char* text : { "Frantic 🔥 ⚡ Run", "夜明けの歌 🌅", "한국어 제목", "🇯🇵👨‍👩‍👧", "plain" })
    {
        auto* track = new juce::DynamicObject();
        track->setProperty ("title", utf8 (text));
        track->setProperty ("names", juce::Array<juce::var> { utf8 (text) });
        auto* durations = new juce::DynamicObject();
        // Puts the text into a property name as well, since names have to survive just like values
        // and array items.
        durations->setProperty (juce::Identifier (utf8 (text) + ".wav"), 12.5);
        auto* root = new juce::DynamicObject();
        // The raw objects are reference counted and belong to the var values that wrap them, so
        // nothing is deleted by hand.
        root->setProperty ("track", juce::var (track));
        root->setProperty ("durations", juce::var (durations));
        const auto written = juce::JSON::toString (juce::var (root), false, 15);

        const auto back = jsontext::parse (written);
        SCOPED_TRACE (text);
        EXPECT_EQ (back["track"]["title"].toString(), utf8 (text));
        EXPECT_EQ (back["track"]["names"][0].toString(), utf8 (text));
        EXPECT_TRUE (back["durations"].hasProperty (juce::Identifier (utf8 (text) + ".wav")));
        EXPECT_EQ (juce::JSON::toString (back, false, 15), written) << "written again the same";
    }
}

TEST (JsonText, LoneHalvesAndBadTextStayAsJuceReadsThem)
{
    // A half without its partner is no character to join: it is kept as it came.
    EXPECT_EQ (jsontext::parse ("{\"a\":\"x\\uD83Dy\"}")["a"].toString().length(), 3);
    // Here both halves are present but in the wrong order, low before high, so they form no pair
    // and count as two characters.
    EXPECT_EQ (jsontext::parse ("{\"a\":\"\\uDD25\\uD83D\"}")["a"].toString().length(), 2);
    juce::var out;
    // The form with an output value reports failure through its Result; the short form can only
    // return void.
    EXPECT_TRUE (jsontext::parse ("{\"a\": ", out).failed());
    EXPECT_TRUE (jsontext::parse ("not json").isVoid());
}

TEST (JsonText, ProjectFilesKeepEmojiTitles)
{
    auto* root = new juce::DynamicObject();
    root->setProperty ("title", utf8 ("Frantic 🔥 Run"));
    const auto f = juce::File::createTempFile (".json");
    // Uses the project's own writer and reader, so the test covers the path that a saved file
    // takes.
    ASSERT_TRUE (f.replaceWithText (project::JsonFile::format (juce::var (root))));
    EXPECT_EQ (project::JsonFile::readObject (f)["title"].toString(), utf8 ("Frantic 🔥 Run"));
    f.deleteFile();
}

TEST (JsonText, UndoAndRedoKeepEmojiTitles)
{
    test::HeadlessHarness h;
    h.bindAndLoad (test::albumState (2));
    // Looks the title up from the model at each call, so it stays right even if an undo puts
    // another config object in place.
    const auto title = [&h] { return h.tab->model().config["tracks"][0]["title"].toString(); };
    h.now = 1000;
    h.tab->model().config["tracks"][0].getDynamicObject()->setProperty ("title", utf8 ("Frantic 🔥 Run"));
    h.tab->markDirty();
    // The clock moves on by 2000 between the two edits, and each has to be an undo step of its
    // own: the first undo takes back the second track's title and leaves the first one's.
    h.now = 3000;
    h.tab->model().config["tracks"][1].getDynamicObject()->setProperty ("title", utf8 ("夜明けの歌 🌅"));
    h.tab->markDirty();

    h.tab->undo();
    EXPECT_EQ (title(), utf8 ("Frantic 🔥 Run"));
    h.tab->undo();
    // Both edits are undone by now, so the two redos have to rebuild both titles from the stored
    // steps.
    h.tab->redo();
    h.tab->redo();
    EXPECT_EQ (title(), utf8 ("Frantic 🔥 Run"));
    EXPECT_EQ (h.tab->model().config["tracks"][1]["title"].toString(), utf8 ("夜明けの歌 🌅"));
}
