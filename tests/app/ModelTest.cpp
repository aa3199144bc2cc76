/*
 * These tests check small lookups and text conversions: where a table entry starts, how a track's
 * position translates into its position among the unskipped ones, how a file name becomes a
 * literal match pattern and back, and how seconds print.
 */
#include "model/Model.h"

#include <gtest/gtest.h>

using elvane::Model;

namespace
{
juce::var parse (const char* json) { return juce::JSON::parse (juce::String::fromUTF8 (json)); }
} // namespace

TEST (Model, StartOfTable)
{
    // An explicit start wins, even 0. Otherwise pick counts candidates from 1: pick 2 of 5 and 9
    // is 9, while 0 and 3 are out of range and give -1.
    struct Case
    {
        const char* entry;
        double expected;
    } cases[] = {
        { R"({"start":0,"candidates":[5,9]})", 0.0 }, { R"({"candidates":[5,9]})", 5.0 },
        { R"({"pick":2,"candidates":[5,9]})", 9.0 },  { R"({"pick":3,"candidates":[5,9]})", -1.0 },
        { R"({"pick":0,"candidates":[5,9]})", -1.0 }, { R"({})", -1.0 },
    };
    for (auto& c : cases)
        EXPECT_DOUBLE_EQ (Model::startOf (parse (c.entry)), c.expected) << c.entry;
}

TEST (Model, ActiveIndexSkipsSkippedTracks)
{
    Model m;
    m.config = parse (R"({"tracks":[{"file":"a"},{"file":"b","skip":true},{"file":"c"}]})");
    // Results count from 1 without the skipped tracks, so c at index 2 is number 2; 0 means
    // skipped or out of range.
    EXPECT_EQ (m.activeIndexOf (0), 1);
    EXPECT_EQ (m.activeIndexOf (1), 0);
    EXPECT_EQ (m.activeIndexOf (2), 2);
    EXPECT_EQ (m.activeIndexOf (3), 0);
    EXPECT_EQ (m.activeIndexOf (-1), 0);
}

TEST (Model, ExactPatternRoundTrip)
{
    EXPECT_EQ (Model::exactPattern ("a*b[1].wav"), "a[*]b[[]1].wav");
    EXPECT_EQ (Model::nameOfExactPattern ("a[*]b[[]1].wav"), "a*b[1].wav");
    // A live wildcard names no single file, so the answer is empty.
    EXPECT_EQ (Model::nameOfExactPattern ("*(inst*"), "");
    EXPECT_EQ (Model::nameOfExactPattern ("plain.wav"), "plain.wav");
    EXPECT_EQ (Model::nameOfExactPattern ("bad[ab]"), "");
    const juce::String odd = juce::String::fromUTF8 ("곡 ?[x]*.flac");
    EXPECT_EQ (Model::nameOfExactPattern (Model::exactPattern (odd)), odd);
}

#include "base/Format.h"

TEST (Format, MmssTable)
{
    // Fractions are cut, not rounded, and minutes run past an hour: 4503 is 75 * 60 + 3.
    struct Case
    {
        double s;
        const char* text;
    } cases[] = { { 0, "0:00" },         { 59.99, "0:59" }, { 65, "1:05" },
                  { 4503, "75:03" },     { -1, "-" },       { std::numeric_limits<double>::infinity(), "-" },
                  { std::nan (""), "-" } };
    for (auto& c : cases)
        EXPECT_EQ (elvane::mmss (c.s), c.text) << c.s;
}
