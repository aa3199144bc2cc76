// Reading a JSON file that came from elsewhere: only a small, shallow object counts.
#include "project/JsonFile.h"

#include <gtest/gtest.h>

using namespace elvane;

// Writes each text to the same temporary file and reads it back. A refused text has to give a void
// value, not the array or number that a plain parse would return.
TEST (JsonFile, OnlyAShallowObjectIsRead)
{
    juce::TemporaryFile tmp (".json");
    const auto& f = tmp.getFile();
    struct Case
    {
        const char* what;
        juce::String text;
        bool read;
    };
    // The outer object is a level too: maxDepth - 1 arrays inside it reach exactly maxDepth, while
    // maxDepth + 1 arrays go two levels beyond. Brackets within a string open no level, however
    // many there are.
    const Case cases[] = {
        { "an object", R"({"format":"elvanist-project","version":2})", true },
        { "an array", R"([{"format":"elvanist-project"}])", false },
        { "a number", "3", false },
        { "not JSON", "{format", false },
        { "nested as deep as allowed",
          "{\"a\":" + juce::String::repeatedString ("[", project::JsonFile::maxDepth - 1)
              + juce::String::repeatedString ("]", project::JsonFile::maxDepth - 1) + "}",
          true },
        { "nested deeper than the parser may recurse",
          "{\"a\":" + juce::String::repeatedString ("[", project::JsonFile::maxDepth + 1)
              + juce::String::repeatedString ("]", project::JsonFile::maxDepth + 1) + "}",
          false },
        { "brackets inside a string do not count",
          "{\"a\":\"" + juce::String::repeatedString ("[", 500) + "\"}",
          true },
    };
    for (const auto& c : cases)
    {
        ASSERT_TRUE (f.replaceWithText (c.text));
        const auto v = project::JsonFile::readObject (f);
        EXPECT_EQ (v.getDynamicObject() != nullptr, c.read) << c.what;
        EXPECT_EQ (v.isVoid(), !c.read) << c.what;
    }
    // A missing file gives the same void result as a refused one, so callers need just one check.
    EXPECT_TRUE (project::JsonFile::readObject (f.getSiblingFile ("missing.json")).isVoid());
}
