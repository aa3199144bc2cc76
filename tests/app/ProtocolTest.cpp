// The vocabulary the app and the tool share: exact exclusion patterns and audio file names.
#include "model/Model.h"
#include "protocol/AudioFiles.h"
#include "protocol/ExactPattern.h"

#include <gtest/gtest.h>

using namespace elvane;

// Each name is checked in both directions, through the functions of protocol and through their
// juce::String counterparts in Model. Only *, ? and [ are wrapped in brackets, one at a time. A
// closing bracket stays bare, so "a*b[1].wav" becomes "a[*]b[[]1].wav".
TEST (Protocol, ExactPatternsNameOneFile)
{
    struct Case
    {
        const char* name;
        const char* pattern;
    } cases[] = {
        { "a*b[1].wav", "a[*]b[[]1].wav" },
        { "plain.wav", "plain.wav" },
        { "why?.flac", "why[?].flac" },
        { "곡 ?[x]*.flac", "곡 [?][[]x][*].flac" },
        { "", "" },
    };
    for (auto& c : cases)
    {
        EXPECT_EQ (protocol::exactPattern (c.name), c.pattern) << c.name;
        EXPECT_EQ (protocol::nameOfExactPattern (c.pattern), c.name) << c.pattern;
        const auto name = juce::String::fromUTF8 (c.name);
        EXPECT_EQ (Model::exactPattern (name), juce::String::fromUTF8 (c.pattern)) << c.name;
        EXPECT_EQ (Model::nameOfExactPattern (Model::exactPattern (name)), name) << c.name;
    }
}

// An empty result means the pattern could match more than one name or is malformed, such as a
// bracket that never closes. In "[[]x]" the bracketed part is just "[[]", so the following "x]" is
// literal and the name is "[x]".
TEST (Protocol, WildcardsAreNoFileName)
{
    // One bracketed character is that character, also when it takes several bytes.
    const char* names[][2] = {
        { "*(inst*", "" }, { "*instrumental*", "" }, { "bad[ab]", "" }, { "open[", "" }, { "open[x", "" },
        { "[]]", "]" },    { "[é].wav", "é.wav" },   { "[곡]", "곡" },  { "a?b", "" },   { "[[]x]", "[x]" },
    };
    for (auto& n : names)
        EXPECT_EQ (protocol::nameOfExactPattern (n[0]), n[1]) << n[0];
}

// The extension counts from the last dot and in either case, so "a.b.Opus" is audio and
// "Song.flac.txt" is not. A name with nothing before the dot, such as ".wav", is no audio file.
TEST (Protocol, AudioFileNames)
{
    struct Case
    {
        const char* name;
        bool audio;
    } cases[] = {
        { "01 Song.flac", true }, { "Song.WAV", true },  { "a.b.Opus", true },  { "x.wv", true },
        { "cover.png", false },   { ".wav", false },     { "wav", false },      { "Song.flac.txt", false },
        { "Song.", false },       { "Song.aiff", true }, { "Song.alac", true }, { "noext", false },
    };
    for (auto& c : cases)
        EXPECT_EQ (protocol::isAudioFileName (c.name), c.audio) << c.name;

    // The chooser's list and the table are the same extensions.
    juce::StringArray fromList;
    fromList.addTokens (protocol::audioExtensionList, ";", {});
    juce::StringArray fromTable;
    for (auto* e : protocol::audioExtensions)
        fromTable.add (e);
    // StringArray equality compares position and case too, so a new extension must go into both at
    // the same place.
    EXPECT_EQ (fromList, fromTable);
}
