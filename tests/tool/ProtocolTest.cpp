// End-to-end runs of the real binary: the line protocol and exit codes every caller relies on.
#include "support/ToolRun.h"

#include <gtest/gtest.h>
#include <unistd.h>

using namespace elvane;
using namespace elvane::test;

TEST (ToolProtocol, EveryRunStartsWithItsProcessGroup)
{
    TempDir dir;
    // The three runs are an unknown command, a complete state call and a state call without its
    // arguments. The pid event must open the output even when the command line is then refused.
    for (const auto& args : std::vector<std::vector<std::string>> {
             { "nonsense" }, { "state", dir.path().string(), "--out", (dir / "out").string() }, { "state" } })
    {
        const auto r = runTool (args);
        ASSERT_FALSE (r.lines.empty());
        ASSERT_FALSE (r.events.empty());
        EXPECT_EQ (r.lines.front().rfind ("{\"event\":\"pid\"", 0), 0u) << r.lines.front();
        const Json& pid = r.events.front();
        ASSERT_TRUE (pid["pid"].is_number_integer());
        // kill() reads a group of 0 as the caller's own group and a pid of -1 as every process it
        // may signal, so neither 0 nor 1 could be used to stop just this run.
        EXPECT_GT (pid["pid"].get<long>(), 1);
        EXPECT_NE (pid["pid"].get<long>(), (long) getpgrp()); // its own group, not the caller's
    }
}

// Code 2 goes with a command line that cannot be used and 1 with a source that cannot be read.
// Shells report death by signal n as 128 + n, so small codes keep a reported failure apart from a
// killed run.
TEST (ToolProtocol, FailuresEndWithAnErrorEventAndACodeBelow128)
{
    TempDir dir;
    writeFile (dir / "notes.txt", "hello");
    struct Case
    {
        std::vector<std::string> args;
        int code;
    };
    // The unknown command and the unknown option come with a real folder and an --out, so that the
    // one wrong word alone decides the code.
    const std::vector<Case> cases = {
        { { "frobnicate", dir.path().string(), "--out", (dir / "o").string() }, 2 },
        { { "state", dir.path().string(), "--out", (dir / "o").string(), "--unknown" }, 2 },
        { { "state", dir.path().string() }, 2 },                                         // no --out
        { { "state", "--out", (dir / "o").string() }, 2 },                               // no SOURCE
        { { "render" }, 2 },                                                             // neither
        { { "state", (dir / "missing").string(), "--out", (dir / "o").string() }, 1 },   // no source
        { { "state", (dir / "notes.txt").string(), "--out", (dir / "o").string() }, 1 }, // not audio
        { { "apply", dir.path().string(), "--out", (dir / "o").string() }, 2 },          // no --json
        { {}, 2 },
    };
    for (const auto& c : cases)
    {
        const auto r = runTool (c.args);
        // front() on an empty vector is undefined, and the last case has no arguments.
        const std::string what = c.args.empty() ? "(none)" : c.args.front();
        EXPECT_EQ (r.code, c.code) << what;
        const Json last = r.last();
        EXPECT_EQ (getString (last, "event"), "error") << what;
        EXPECT_FALSE (getString (last, "msg").empty()) << what;
    }
}

TEST (ToolProtocol, MessagesFollowTheLanguage)
{
    TempDir dir;
    const std::vector<std::string> args = { "state", (dir / "missing").string(), "--out", (dir / "o").string() };
    // rfind from position 0 tests for a prefix: the English message must open with these words,
    // while the other two may hold theirs anywhere.
    EXPECT_EQ (getString (runTool (args, { { "ELVANE_LANG", "en" } }).last(), "msg").rfind ("Source not found", 0), 0u);
    EXPECT_NE (getString (runTool (args, { { "ELVANE_LANG", "ko" } }).last(), "msg").find ("소스를 찾을 수 없습니다"),
               std::string::npos);
    EXPECT_NE (getString (runTool (args, { { "ELVANE_LANG", "ja" } }).last(), "msg").find ("ソースが見つかりません"),
               std::string::npos);
}

// The version and the help are only their text: the manual page is made from the help as it is printed.
TEST (ToolProtocol, HelpAndVersionAreOnlyTheirText)
{
    const auto v = runTool ({ "--version" });
    EXPECT_EQ (v.code, 0);
    // Comparing the whole list also rules out a second line, such as a pid event.
    EXPECT_EQ (v.lines, std::vector<std::string> { "elvane " ELVANE_VERSION });
    // render alone ends with 2 for its missing arguments; with --help it must succeed, so help
    // wins over them.
    for (const auto& args : std::vector<std::vector<std::string>> { { "--help" }, { "render", "--help" }, { "-h" } })
    {
        const auto h = runTool (args);
        EXPECT_EQ (h.code, 0) << args.front();
        EXPECT_TRUE (h.events.empty()) << h.lines.front();
        ASSERT_GT (h.lines.size(), 3u);
        EXPECT_EQ (h.lines.front().rfind ("Usage: elvane COMMAND", 0), 0u) << h.lines.front();
    }
}
