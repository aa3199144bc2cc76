// The tool runner against the scripted fake tool: line protocol, log, stop, failures.
#include "tool/CliJob.h"
#include "base/applog/AppLog.h"
#include "base/i18n/Lang.h"
#include "tests/support/FakeTool.h"
#include "tests/support/MessageLoop.h"
#include "tool/CliProcess.h"
#include "tool/LineSplitter.h"

#include <gtest/gtest.h>

#include <csignal>
#include <unistd.h>
#include <vector>

using namespace elvane;

namespace
{
// Holds what one job delivers. The callbacks capture a raw pointer to the recorder, so messages
// for the job may only be dispatched while it lives; a later recorder on the same job replaces all
// three callbacks.
struct Recorder
{
    explicit Recorder (CliJob& job)
    {
        job.onJson = [this] (const juce::var& v) { json.add (juce::JSON::toString (v, true)); };
        job.onLine = [this] (const juce::String& l) { lines.add (l); };
        job.onExit = [this] (int c, const juce::String& last)
        {
            code = c;
            lastLine = last;
            ++exits;
        };
    }
    juce::StringArray json, lines;
    juce::String lastLine;
    // 99 is a code that none of the tests expect, so a run whose exit never arrived can't pass for
    // a successful 0. The counter tells one delivery from two.
    int code = 99, exits = 0;
};

// Reads today's log from wherever the environment points, so a test has to set ELVANE_LOG_DIR to
// its own temporary folder before the job runs, or it would count lines of other runs.
juce::StringArray logLines()
{
    juce::StringArray lines;
    lines.addLines (applog::today().loadFileAsString());
    lines.removeEmptyStrings();
    return lines;
}

bool processGone (int pid)
{
    // Signal 0 delivers nothing: the call only reports whether the pid could be signalled.
    if (::kill (pid, 0) != 0)
        return true;
    // A zombie waiting for its new parent to reap it no longer runs.
    const auto stat = juce::File ("/proc/" + juce::String (pid) + "/stat").loadFileAsString();
    // The process name stands in parentheses and may hold spaces or a ")" itself, so the state
    // letter is looked for after the last one: "12 (a) b) Z 1" leaves "Z 1". An unreadable file
    // gives an empty string and false, and the caller simply polls again.
    return stat.fromLastOccurrenceOf (")", false, false).trim().startsWith ("Z");
}
} // namespace

TEST (LineSplitter, CutsChunksIntoTrimmedLines)
{
    struct Case
    {
        const char* name;
        std::vector<std::string> chunks;
        std::vector<std::string> lines; // after the chunks without flushing, then "|" then the flushed rest
    };
    // The first case feeds half an object, which yields nothing, then the other half with a line
    // feed and "next": one line is complete and "next" waits for the flush. The cut character
    // shows that bytes must be joined before they are decoded, as neither half of \xc3\xa9 is
    // valid UTF-8 alone.
    const Case cases[] = {
        { "split across chunks", { "{\"event\":", "\"done\"}\nnext" }, { "{\"event\":\"done\"}", "|", "next" } },
        { "blank and white lines vanish", { "\n  \n\t\r\nx  \r\n\n" }, { "x", "|" } },
        { "last line without line feed", { "a\nb" }, { "a", "|", "b" } },
        { "multi-byte character cut in two", { "caf\xc3", "\xa9\n" }, { "caf\xc3\xa9", "|" } },
        { "nothing complete yet", { "par", "tial" }, { "|", "partial" } },
    };
    for (const auto& c : cases)
    {
        LineSplitter s;
        juce::StringArray got;
        for (auto& chunk : c.chunks)
        {
            s.feed (chunk.data(), (int) chunk.size());
            // Taking after every chunk, not once at the end, proves that a partial line is held
            // back until its line feed comes.
            got.addArray (s.take (false));
        }
        got.add ("|");
        got.addArray (s.take (true));
        juce::StringArray want;
        for (auto& l : c.lines)
            want.add (juce::String::fromUTF8 (l.c_str()));
        EXPECT_EQ (got, want) << c.name;
        // The first flush has used up the rest; a second one must not hand it out again.
        EXPECT_TRUE (s.take (true).isEmpty()) << c.name;
    }
}

TEST (CliPrefix, SearchOrder)
{
    // The app in <tree>/bin (an install, or the build) or in a folder below the tree's top (the tests).
    struct Case
    {
        const char* name;
        const char* env;
        const char* exeDir;
        // A trailing "/" asks for a folder instead of a file, which is how a folder named like the
        // tool gets into the cases.
        std::vector<const char*> tools; // files present, relative to the tree
        const char* expected;           // relative to the tree, "" = not found; an env value stands as given
    };
    const std::vector<Case> cases {
        { "the environment wins over a tool beside",
          "/opt/my tools/elvane --x",
          "bin",
          { "bin/elvane" },
          "/opt/my tools/elvane --x" },
        { "beside the app", "", "bin", { "bin/elvane" }, "bin/elvane" },
        { "the bin folder beside the app's folder", "", "libexec", { "bin/elvane" }, "bin/elvane" },
        { "beside wins over the tree's bin", "", "tests", { "tests/elvane", "bin/elvane" }, "tests/elvane" },
        { "a folder of that name is no tool", "", "tests", { "bin/elvane/" }, "" },
        { "nowhere", "", "tests", {}, "" },
    };
    for (const auto& c : cases)
    {
        test::TempHome home;
        // The space checks that a found path stays one argument: the expected array has exactly
        // one element.
        const auto tree = home.folder().getChildFile ("tree with space");
        const auto exeDir = tree.getChildFile (c.exeDir);
        exeDir.createDirectory();
        for (const juce::String tool : c.tools)
        {
            // The slash is only a marker for the branch below and must not become part of the
            // path.
            const auto f = tree.getChildFile (tool.trimCharactersAtEnd ("/"));
            f.getParentDirectory().createDirectory();
            if (tool.endsWith ("/"))
                f.createDirectory();
            else
                f.create();
        }
        const juce::String expected (c.expected);
        // A set environment value is expected whole as a single element, spaces and "--x"
        // included, so it is neither split nor resolved against the tree. Otherwise the expected
        // path is made absolute, and "" becomes an empty array.
        const auto want = juce::String (c.env).isNotEmpty() ? juce::StringArray (expected)
                          : expected.isEmpty()              ? juce::StringArray()
                                               : juce::StringArray (tree.getChildFile (expected).getFullPathName());
        EXPECT_EQ (cliPrefixFrom (c.env, exeDir), want) << c.name;
    }
    // With neither an environment value nor a folder to search from, the answer is an empty
    // prefix.
    EXPECT_TRUE (cliPrefixFrom ({}, juce::File()).isEmpty());
}

TEST (Proc, ExitCodesAndSignals)
{
    struct Case
    {
        const char* script;
        int code;
    };
    // A process ended by a signal has no exit code of its own and reports -1, while a real 255
    // stays 255, so the two can't be mixed up.
    const Case cases[] = { { "exit 0", 0 }, { "exit 3", 3 }, { "kill -KILL $$", -1 }, { "echo hi; exit 255", 255 } };
    for (const auto& c : cases)
    {
        Proc p;
        ASSERT_TRUE (p.start ({ "sh", "-c", c.script })) << c.script; // bare name: searched on PATH
        char buf[64];
        // Drains the output until read turns negative; a result of 0 keeps the loop going. The
        // exit code is asked for only after that.
        while (p.read (buf, sizeof (buf), 1000) >= 0)
        {
        }
        EXPECT_EQ (p.exitCode(), c.code) << c.script;
        EXPECT_TRUE (p.isReaped());
    }
}

TEST (Proc, MergesErrorIntoOutputAndKills)
{
    Proc p;
    // The exec turns the shell itself into the sleep, so the kill below hits the sleeping process
    // and leaves no child of the shell behind.
    ASSERT_TRUE (p.start ({ "sh", "-c", "echo out; echo err >&2; exec sleep 30" }));
    juce::String got;
    char buf[64];
    // The two words may arrive in one read or in several, so the text is gathered until the later
    // one is there.
    while (!got.contains ("err"))
    {
        const int n = p.read (buf, sizeof (buf), 2000);
        // If the output ended before "err" came, the test fails here instead of looping forever.
        ASSERT_GE (n, 0);
        got += juce::String::fromUTF8 (buf, n);
    }
    EXPECT_TRUE (got.contains ("out"));
    p.kill();
    EXPECT_EQ (p.exitCode(), -1);
    p.kill(); // reaped: nothing is sent
    Proc missing;
    // A program that can't be run is reported by start itself, and no pid is kept.
    EXPECT_FALSE (missing.start ({ "/nonexistent/elvane" }));
    EXPECT_EQ (missing.getPid(), -1);
}

TEST (CliJob, ReadsTheProtocolAndLogsEveryRun)
{
    test::TempHome home;
    home.setEnv ("ELVANE_LOG_DIR", home.folder().getChildFile ("logs").getFullPathName());
    test::FakeTool fake (home);
    // The progress event is written in two pieces with a pause between them, so the runner has to
    // join them into one line. The blank lines after it must vanish, and the final text has no
    // line feed, so it only comes out when the rest is flushed at the end.
    fake.script ("[render]\n"
                 "pid\n"
                 "raw {\"event\":\"progress\",\n"
                 "sleep 60\n"
                 "raw \"i\":0,\"n\":0,\"msg\":\"start\"}\\n\\n   \\n\n"
                 "out plain text\n"
                 "long 600\n"
                 "out {\"event\":\"warning\",\"msg\":\"quiet track\"}\n"
                 "raw last without line feed\n"
                 "exit 0\n");
    CliJob job;
    Recorder r (job);
    ASSERT_TRUE (job.start ({ "render", "/music/My Album", "--progress", "json" }));
    // The callbacks are delivered through the message loop, so the recorder stays empty until the
    // loop is run.
    ASSERT_TRUE (test::runUntil ([&] { return r.exits > 0; }));
    EXPECT_FALSE (job.isThreadRunning());

    EXPECT_EQ (r.code, 0);
    // Three JSON events were written, but the pid event is kept by the runner; only progress and
    // warning reach the callback.
    ASSERT_EQ (r.json.size(), 2);
    EXPECT_TRUE (r.json[0].contains ("\"progress\"")) << r.json[0];
    EXPECT_TRUE (r.json[1].contains ("quiet track"));
    // The last line handed to onExit is the last JSON line, although plain text followed it.
    EXPECT_EQ (r.lastLine, "{\"event\":\"warning\",\"msg\":\"quiet track\"}");
    ASSERT_EQ (r.lines.size(), 3);
    EXPECT_EQ (r.lines[0], "plain text");
    // The callback gets all 600 characters; only the log shortens the line, as checked below.
    EXPECT_EQ (r.lines[1].length(), 600);
    EXPECT_EQ (r.lines[2], "last without line feed");
    EXPECT_EQ (job.groupId(), 0); // reset once the run is over

    const int n = CliJob::lastRunNumber();
    const auto tag = "[" + juce::String (n) + "] ";
    const auto log = logLines();
    // Eight entries: the start, the pid event, the progress event, three plain lines, the warning
    // and the exit. The pid event is logged even though no callback sees it, and blank lines are
    // not logged.
    ASSERT_EQ (log.size(), 8) << log.joinIntoString ("\n");
    for (auto& l : log)
        EXPECT_TRUE (l.substring (9).startsWith (tag)) << l; // "HH:MM:SS " prefix, then the run's tag
    // The arguments are joined with single spaces and without quotes, so the album path's own
    // space looks like a separator in the log.
    EXPECT_EQ (log[0].substring (9), tag + juce::String::fromUTF8 ("▶ render /music/My Album --progress json"));
    EXPECT_TRUE (log[1].contains ("\"pid\""));
    // Output is indented by two spaces after the tag, unlike the start and exit entries. Of the
    // 600 characters 500 are kept, and " …" marks the cut.
    EXPECT_EQ (log[4].substring (9),
               tag + "  " + juce::String::repeatedString ("x", 500) + juce::String::fromUTF8 (" …"));
    // Only the text around the duration is compared, since the time differs from run to run.
    EXPECT_TRUE (log[7].substring (9).startsWith (tag + juce::String::fromUTF8 ("◀ exit 0 ("))) << log[7];
    EXPECT_TRUE (log[7].endsWith ("s)"));
}

TEST (CliJob, ExitCodesAndLastJsonLine)
{
    test::TempHome home;
    test::FakeTool fake (home);
    struct Case
    {
        const char* script;
        int code;
        const char* last;
    };
    // Neither trailing text nor a pid event replaces the last JSON line, and a run that printed no
    // JSON gives an empty string. That way the caller still finds the error or the answer that
    // explains the exit code.
    const Case cases[] = {
        { "exit 0", 0, "" },
        { "out {\"event\":\"error\",\"msg\":\"bad file\"}\nout trailing text\nexit 1",
          1,
          "{\"event\":\"error\",\"msg\":\"bad file\"}" },
        { "out {\"event\":\"exists\",\"files\":[\"/o/a.wav\"]}\nexit 3",
          3,
          "{\"event\":\"exists\",\"files\":[\"/o/a.wav\"]}" },
        { "out {\"event\":\"done\"}\npid\nexit 3", 3, "{\"event\":\"done\"}" },
    };
    CliJob job; // one runner serves run after run
    for (const auto& c : cases)
    {
        fake.script (juce::String ("[*]\n") + c.script + "\n");
        // A fresh recorder starts with exits at 0 and rewires the job. The previous one may go
        // because its run's exit was already delivered before the iteration ended.
        Recorder r (job);
        ASSERT_TRUE (job.start ({ "video" }));
        ASSERT_TRUE (test::runUntil ([&] { return r.exits > 0; }));
        EXPECT_EQ (r.code, c.code) << c.script;
        EXPECT_EQ (r.lastLine, c.last) << c.script;
    }
}

TEST (CliJob, StopKillsTheWholeProcessGroup)
{
    // A tool that announces its pid gives the runner a group to signal; one that doesn't leaves
    // groupId at 0. The grandchild has to die in both cases.
    for (const bool namesItsGroup : { true, false })
    {
        test::TempHome home;
        home.setEnv ("ELVANE_LOG_DIR", home.folder().getChildFile ("logs").getFullPathName());
        test::FakeTool fake (home);
        const auto pidFile = home.folder().getChildFile ("grandchild.pid");
        fake.script (juce::String ("[*]\n") + (namesItsGroup ? "pid\n" : "") + "ignoreterm\nspawn "
                     + pidFile.getFullPathName() + "\nout working\nsleep 30000\n");
        CliJob job;
        Recorder r (job);
        ASSERT_TRUE (job.start ({ "render" }));
        // Waits for both signs: the file proves that the grandchild exists, and "working" comes
        // after any pid event in the output, so groupId is settled when it is checked.
        ASSERT_TRUE (test::runUntil (
            [&] { return pidFile.loadFileAsString().trim().isNotEmpty() && r.lines.contains ("working"); }));
        EXPECT_EQ (job.groupId() > 0, namesItsGroup);
        const int grandchild = pidFile.loadFileAsString().trim().getIntValue();
        ASSERT_GT (grandchild, 0);

        job.stop();
        EXPECT_FALSE (job.isThreadRunning());
        // stop ends the run at once, but the exit callback still needs the message loop.
        ASSERT_TRUE (test::runUntil ([&] { return r.exits > 0; }));
        // -2 marks a run that was stopped, apart from -1 for a tool that could not start.
        EXPECT_EQ (r.code, -2);
        // The grandchild is no child of this process, so it can't be waited for; its pid is polled
        // until it is gone or a zombie.
        EXPECT_TRUE (test::runUntil ([&] { return processGone (grandchild); }, 10000)) << namesItsGroup;
        EXPECT_TRUE (logLines().joinIntoString ("\n").contains (juce::String::fromUTF8 ("◀ stopped (")));
    }
}

TEST (CliJob, APidEventNamingAStrangeGroupIsIgnored)
{
    test::TempHome home;
    test::FakeTool fake (home);
    // The test's own process group stands in for the application's, so a signal sent there would
    // hit the test run itself.
    const auto ours = juce::String ((int) ::getpgrp());
    fake.script ("[*]\nout {\"event\":\"pid\",\"pid\":1}\nout {\"event\":\"pid\",\"pid\":" + ours
                 + "}\nout ready\nsleep 30000\n");
    CliJob job;
    Recorder r (job);
    ASSERT_TRUE (job.start ({ "render" }));
    // "ready" is printed after both pid events, so once it has arrived they have been handled.
    ASSERT_TRUE (test::runUntil ([&] { return r.lines.contains ("ready"); }));
    EXPECT_EQ (job.groupId(), 0); // stopping must never signal init's group or the application's own
    // A refused pid event is dropped, not passed on as ordinary JSON.
    EXPECT_TRUE (r.json.isEmpty());
    job.stop();
    ASSERT_TRUE (test::runUntil ([&] { return r.exits > 0; }));
    EXPECT_EQ (r.code, -2);
}

TEST (CliJob, RunningUntilItsExitIsDelivered)
{
    test::TempHome home;
    test::FakeTool fake (home);
    fake.script ("[quick]\nexit 0\n[slow]\nout started\nsleep 30000\n");
    CliJob job;
    Recorder r (job);
    ASSERT_TRUE (job.start ({ "quick" }));
    // The tool is gone and the runner's thread has ended: its exit is posted, not yet delivered.
    ASSERT_TRUE (test::waitUndelivered ([&] { return job.hasEnded(); }, 20000));
    EXPECT_TRUE (job.isThreadRunning());
    // Until the exit is delivered the job counts as running and refuses a new run, so a pending
    // exit can't be taken for the next run's.
    EXPECT_FALSE (job.start ({ "quick" }));
    ASSERT_TRUE (test::runUntil ([&] { return r.exits == 1; }));
    EXPECT_FALSE (job.isThreadRunning());

    // A one-shot caller replaces a running call: the stopped call's exit never arrives.
    ASSERT_TRUE (job.start ({ "slow" }));
    ASSERT_TRUE (test::runUntil ([&] { return r.lines.contains ("started"); }));
    job.stop();
    EXPECT_FALSE (job.isThreadRunning());
    ASSERT_TRUE (job.start ({ "quick" }));
    ASSERT_TRUE (test::runUntil ([&] { return !job.isThreadRunning(); }));
    // Gives a stray exit of the stopped run time to show up before the counter is checked.
    test::pump (50);
    // One exit from the first quick run and one from the last; 3 would mean that the stopped run
    // had reported too. The code 0 below likewise belongs to the quick run, not to the stop, which
    // would be -2.
    EXPECT_EQ (r.exits, 2);
    EXPECT_EQ (r.code, 0);
}

TEST (CliJob, ToolThatCannotStart)
{
    test::TempHome home;
    home.setEnv ("ELVANE_LOG_DIR", home.folder().getChildFile ("logs").getFullPathName());
    home.setEnv ("ELVANE_CLI", "/nonexistent/elvane tool");
    CliJob job;
    Recorder r (job);
    // start still succeeds here: the failure is reported later through onExit, like the end of any
    // other run, so callers need only one path for it.
    ASSERT_TRUE (job.start ({ "state" }));
    ASSERT_TRUE (test::runUntil ([&] { return r.exits > 0; }));
    EXPECT_EQ (r.code, -1);
    // No tool ran to print anything, so the runner makes up an error event itself, in the form the
    // tool would use.
    const auto last = juce::JSON::parse (r.lastLine);
    EXPECT_EQ (last["event"].toString(), "error");
    EXPECT_EQ (last["msg"].toString(), U ("CLI 실행 못 함"));
    EXPECT_TRUE (logLines().joinIntoString ("\n").contains ("] failed to start: /nonexistent/elvane tool"));
}

TEST (CliJob, NoCallbackAfterTheRunnerIsGone)
{
    test::TempHome home;
    test::FakeTool fake (home);
    fake.script ("[*]\nout {\"event\":\"progress\",\"i\":1,\"n\":2,\"msg\":\"a\"}\nout text\nexit 0\n");
    // Declared outside the block so that it outlives the job, and a late callback would be
    // counted.
    int calls = 0;
    {
        CliJob job;
        job.onJson = [&] (const juce::var&) { ++calls; };
        job.onLine = [&] (const juce::String&) { ++calls; };
        job.onExit = [&] (int, const juce::String&) { ++calls; };
        ASSERT_TRUE (job.start ({ "render" }));
        // The thread ends after the tool's last line and its exit: all are posted, none delivered.
        ASSERT_TRUE (test::waitUndelivered ([&] { return job.hasEnded(); }, 20000));
    }
    // The job is destroyed with its messages still queued; running the loop now gives them every
    // chance to arrive.
    test::pump (200);
    EXPECT_EQ (calls, 0);
}
