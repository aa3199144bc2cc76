// Reading JSON within bounds: what parses is what the library itself would make of it, and what goes past the
// bounds (or isn't JSON) is refused with one line saying why and where.
#include "core/Json.h"
#include "core/JsonBuilder.h"
#include "support/ToolRun.h"

#include <gtest/gtest.h>

using namespace elvane;
using namespace elvane::test;

namespace
{
std::string nested (int levels, const std::string& open, const std::string& inner, const std::string& close)
{
    std::string s;
    for (int i = 0; i < levels; ++i)
        s += open;
    s += inner;
    for (int i = 0; i < levels; ++i)
        s += close;
    return s;
}

std::string manyMembers (int n, bool repeatFirst)
{
    std::string s = "{";
    for (int i = 0; i < n; ++i)
        s += (i ? ", \"k" : "\"k") + std::to_string (i) + "\": " + std::to_string (i);
    if (repeatFirst)
        s += ", \"k0\": \"again\"";
    return s + "}";
}
} // namespace

TEST (JsonBounds, ParsesWhatTheLibraryParsesTheSameWay)
{
    const std::string texts[] = {
        "{}",
        "[]",
        "null",
        "\"text\"",
        "-1.5e3",
        "18446744073709551615",
        "{\"b\": 1, \"a\": [true, false, null, {\"x\": \"\\u00e9\\n\"}], \"c\": {}}",
        // A repeated key keeps its first place and takes the last value; small and large objects alike.
        "{\"a\": 1, \"b\": 2, \"a\": 3}",
        manyMembers (40, true),
        manyMembers (40, false),
        "{\"brackets in strings\": \"[[[{{{\\\"]]]\"}",
        nested (JsonBuilder::maxDepth, "[", "1", "]"),
        nested (JsonBuilder::maxDepth - 1, "{\"a\": ", "{}", "}"),
    };
    for (const auto& text : texts)
    {
        Json ours;
        std::string why;
        ASSERT_TRUE (parseJson (text, ours, why)) << text.substr (0, 60) << ": " << why;
        const Json theirs = Json::parse (text);
        EXPECT_EQ (ours, theirs) << text.substr (0, 60);
        EXPECT_EQ (dumpLine (ours), dumpLine (theirs)) << "the same order of members";
    }
}

TEST (JsonBounds, RefusesWhatGoesPastTheBoundsOrIsNotJson)
{
    const struct
    {
        std::string text;
        std::string reason;
    } cases[] = {
        { nested (JsonBuilder::maxDepth + 1, "[", "", "]"), "doc is nested deeper than 64 levels" },
        { nested (100000, "[", "", "]"), "doc is nested deeper than 64 levels" },
        { "{\"tracks\": " + nested (100000, "{\"a\": ", "1", "}") + "}", "doc is nested deeper than 64 levels" },
        // Brackets inside strings are no nesting, but real ones after a string are.
        { "[\"[[[[\", " + nested (64, "[", "", "]") + "]", "doc is nested deeper than 64 levels" },
        { "", "doc is not valid JSON (line 1, column 1)" },
        { "{\n  \"tracks\": [ trunc", "doc is not valid JSON (line 2, column 18)" },
        { "{\"a\": 1,\n \"b\": ", "doc is not valid JSON (line 2, column 6)" },
        { "{\"한글\": tru", "doc is not valid JSON (line 1, column 10)" }, // columns count characters
        { "{} {}", "doc is not valid JSON (line 1, column 4)" },
        { "{\"a\": \"\xff\"}", "doc is not valid JSON (line 1, column 8)" },
    };
    for (const auto& c : cases)
    {
        Json out = Json::object();
        std::string why;
        EXPECT_FALSE (parseJson (c.text, out, why, "doc")) << c.text.substr (0, 40);
        EXPECT_EQ (why, c.reason) << c.text.substr (0, 40);
        EXPECT_TRUE (out.is_null()) << "nothing half-built is handed out";
    }

    // One value more than a document may hold.
    std::string many = "[0";
    for (size_t i = 1; i < JsonBuilder::maxValues; ++i)
        many += ",0";
    Json out;
    std::string why;
    EXPECT_FALSE (parseJson (many + "]", out, why, "doc")) << "the array and its values";
    EXPECT_EQ (why, "doc holds more than 1000000 values");
    EXPECT_TRUE (parseJson (many.substr (0, many.size() - 2) + "]", out, why, "doc")) << why;
}

TEST (JsonBounds, AFileLargerThanADocumentIsNotRead)
{
    TempDir dir;
    const auto big = dir / "big.json";
    writeFile (big, "[");
    std::filesystem::resize_file (big, JsonBuilder::maxBytes + 1); // sparse: nothing is written
    Json out;
    std::string why;
    EXPECT_FALSE (readJsonFile (big, out, why));
    EXPECT_EQ (why, big.string() + " is larger than 16 MB");

    // A file with no end at all (a device) is read only as far as a document may go.
    EXPECT_FALSE (readJsonFile ("/dev/zero", out, why));
    EXPECT_EQ (why, "/dev/zero is larger than 16 MB");

    EXPECT_FALSE (readJsonFile (dir / "missing.json", out, why));
    EXPECT_EQ (why, (dir / "missing.json").string() + ": No such file or directory");

    std::filesystem::resize_file (big, JsonBuilder::maxBytes);
    EXPECT_FALSE (readJsonFile (big, out, why)) << "read, but no JSON after its first byte";
    EXPECT_NE (why.find ("not valid JSON"), std::string::npos) << why;
}
