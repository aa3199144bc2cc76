/*
 * Feeds word lists to the command-line parser and checks the fields it fills or the refusal it
 * gives. The tests go through a local helper that puts the program name in front, and a new result
 * and error string serve each parse, so nothing carries over from one case to the next.
 */
#include "cli/Args.h"

#include <gtest/gtest.h>
#include <vector>

using elvane::cli::Args;

namespace
{
bool parse (std::vector<const char*> words, Args& args, std::string& error)
{
    // The list was taken by value, so this insert leaves the caller's words alone; the refusal
    // test prints its own list again after the call.
    words.insert (words.begin(), "elvane");
    return Args::parse ((int) words.size(), words.data(), args, error);
}
} // namespace

TEST (Args, ReadsEveryOption)
{
    Args a;
    std::string error;
    ASSERT_TRUE (parse ({ "single",      "/music/album", "--out",  "/tmp/o",      "--progress",     "json",
                          "--if-exists", "keep",         "--json", "/tmp/e.json", "--track",        "3",
                          "--vertical",  "--ae",         "--at",   "7",           "--kind",         "thumb",
                          "--card",      "card_title",   "--png",  "/tmp/p.png",  "--force-analyze" },
                        a,
                        error))
        << error;
    EXPECT_EQ (a.command, "single");
    EXPECT_EQ (a.source, "/music/album");
    EXPECT_EQ (a.out, "/tmp/o");
    EXPECT_TRUE (a.progressJson);
    EXPECT_EQ (a.ifExists, "keep");
    EXPECT_EQ (a.json, "/tmp/e.json");
    EXPECT_EQ (a.track, 3);
    EXPECT_TRUE (a.vertical);
    EXPECT_TRUE (a.ae);
    EXPECT_EQ (a.at, 7);
    EXPECT_EQ (a.kind, "thumb");
    EXPECT_EQ (a.card, "card_title");
    EXPECT_EQ (a.png, "/tmp/p.png");
    EXPECT_TRUE (a.forceAnalyze);
}

TEST (Args, DefaultsWhenOptionsAreAbsent)
{
    Args a;
    std::string error;
    ASSERT_TRUE (parse ({ "state", "x", "--out", "o" }, a, error));
    EXPECT_EQ (a.ifExists, "") << "not given: the environment or \"ask\" decides";
    // -1 marks a number that was not given. It can't be confused with a typed position, as the
    // refusal test below shows for --at -1.
    EXPECT_EQ (a.track, -1);
    EXPECT_EQ (a.at, -1);
    EXPECT_FALSE (a.progressJson || a.vertical || a.ae || a.forceAnalyze || a.help || a.version);
}

TEST (Args, RefusesMalformedLines)
{
    // A case passes when the parser both returns false and leaves an error text. In the number
    // cases, 2x begins with a valid number but has a letter after it, and 99999999999 does not fit
    // a 32-bit int.
    const std::vector<std::vector<const char*>> bad = {
        { "state", "x", "--bogus" },
        { "state", "x", "--out" },              // missing value
        { "state", "x", "--progress", "text" }, // only json exists
        { "render", "x", "--if-exists", "maybe" },
        { "single", "x", "--track", "0" }, // tracks count from 1
        { "single", "x", "--track", "2x" },
        { "single", "x", "--track", "99999999999" },
        { "preview", "x", "--at", "-1" },
        { "state", "x", "y" }, // a third positional word
    };
    for (const auto& words : bad)
    {
        Args a;
        std::string error;
        EXPECT_FALSE (parse (words, a, error)) << words.back();
        EXPECT_FALSE (error.empty()) << words.back();
    }
}

TEST (Args, KeepsPathsWithOddCharacters)
{
    Args a;
    std::string error;
    // The quotes, brackets, star and non-Latin letters must come through unchanged. The dash in
    // the output path stands after a slash, so the word does not begin like an option.
    ASSERT_TRUE (parse ({ "state", "/m/My \"Album\" [*?] 노래 歌", "--out", "/o/- dash" }, a, error));
    EXPECT_EQ (a.source, "/m/My \"Album\" [*?] 노래 歌");
    EXPECT_EQ (a.out, "/o/- dash");
}
