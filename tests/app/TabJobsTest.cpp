// Real tabs running their recipes against the scripted fake tool, sharing one heavy slot.
#include "platform/Notify.h"
#include "tab/StatusColours.h"
#include "tests/app/HeadlessTab.h"
#include "tests/support/FakeTool.h"
#include "tests/support/MessageLoop.h"
#include "ui/Shared.h"

#include <gtest/gtest.h>

using namespace elvane;

namespace
{
// One `out` line for a script's `[state]` section: a JSON answer with an album that has no tracks
// and one existing wav output. It gives the reload after a render or an analysis something to
// parse.
const char* stateLine = R"(out {"config":{"mode":"album","tracks":[]},"exists":true,"outputs":{"wav":"/o/a.wav"}})";

// Gives each test its own temporary home, fake tool and shared state. Notifications land in
// `notes` instead of on the desktop, so a test can compare them as text.
class TabJobsTest : public ::testing::Test
{
protected:
    TabJobsTest()
    {
        // The two variables cleared after this one change what the tests assert: a set
        // ELVANE_IF_EXISTS replaces the default `ask` argument, and ELVANE_NO_NOTIFY silences the
        // notes. A value from the developer's own shell must not leak in.
        home.setEnv ("ELVANE_LOG_DIR", home.folder().getChildFile ("logs").getFullPathName());
        home.setEnv ("ELVANE_IF_EXISTS", {});
        home.setEnv ("ELVANE_NO_NOTIFY", {});
        shared = std::make_unique<Shared> (false);
        // The backend is global and captures `this`, so the destructor has to replace it. Title
        // and body are joined with a bar so that one comparison covers both.
        notify::setBackend ([this] (const juce::String& title, const juce::String& body)
                            { notes.add (title + "|" + body); });
        // Reads the member at the time of the call, so a test can flip `foreground` between two
        // jobs.
        notify::setForegroundCheck ([this] { return foreground; });
    }

    ~TabJobsTest() override
    {
        // Tabs go first because they were built on a reference to `*shared`, and closing one can
        // still start a waiting job in another. The callbacks that capture this fixture are
        // dropped next, and the shared state goes last.
        tabs.clear();
        notify::setBackend ({});
        notify::setForegroundCheck ({});
        shared.reset();
    }

    // Tabs are held by pointer, so the returned reference stays valid when a later call makes the
    // vector grow.
    test::HeadlessTab& newTab()
    {
        tabs.push_back (std::make_unique<test::HeadlessTab> (*shared));
        return *tabs.back();
    }

    // True once no job runs or waits, which can be before the end of the job has been handled.
    // Tests that depend on that also wait for the progress to fall below zero or for the callback.
    static bool idle (const test::HeadlessTab& t) { return !t.jobRunning() && !t.isQueued(); }
    static juce::String outs (test::HeadlessTab& t) { return t.getOutDir().getFullPathName(); }

    test::TempHome home;
    // Built from `home`, so it must stay declared after it.
    test::FakeTool fake { home };
    std::unique_ptr<Shared> shared;
    std::vector<std::unique_ptr<test::HeadlessTab>> tabs;
    juce::StringArray notes;
    bool foreground = false; // the application is in the background unless a test says otherwise
};
} // namespace

// Two tabs compete for the slot. The first runs a chain of four commands, and the second must wait
// for the whole chain, not just for its first command.
TEST_F (TabJobsTest, RenderChainHoldsTheSlotUntilTheFinalReload)
{
    // Adds the `shorts` step after `video`; without this setting a full render goes from `video`
    // straight to `state`.
    shared->props->setValue ("shorts", true);
    // Each bracketed section is what the tool does for that command. The sleeps keep the first
    // tab's chain going while the second tab's place in line is checked.
    fake.script (
        juce::String ("[render]\npid\nout {\"event\":\"progress\",\"i\":1,\"n\":2,\"msg\":\"mixing\"}\nsleep 150\n"
                      "[video]\nsleep 50\n[shorts]\nsleep 50\n[state]\n")
        + stateLine + "\n[analyze]\nsleep 20\n");
    auto& a = newTab();
    auto& b = newTab();
    bool hook = false;
    a.recipes.renderHook = [&] (bool ok) { hook = ok; };

    a.render (true);
    ASSERT_TRUE (a.jobRunning());
    // The first tab already owns the slot, so this request is queued as number 1, the figure
    // expected in the status text below.
    b.analyze (false);
    EXPECT_TRUE (b.isQueued());
    EXPECT_EQ (b.getStatusText(), U ("분석") + U (" 대기 중 — 다른 탭 작업 끝나면 바로 시작 (") + "1" + U ("번째)"));
    EXPECT_EQ (b.getStatusColour(), status::info);
    EXPECT_EQ (shared->slotOwner(), &a);

    // Six calls are four from the first tab (render, video, shorts, state) and two from the second
    // (analyze, state).
    ASSERT_TRUE (test::runUntil ([&] { return idle (a) && idle (b) && fake.calls().size() == 6; }, 10000));
    // `analyze` comes after the first `state`: the slot was not handed over between the steps or
    // before the reload.
    EXPECT_EQ (fake.commands(), juce::StringArray ({ "render", "video", "shorts", "state", "analyze", "state" }));
    EXPECT_EQ (a.getStatusText(), U ("끝 — ") + outs (a));
    EXPECT_EQ (a.getStatusColour(), status::finished);
    EXPECT_TRUE (hook);
    EXPECT_EQ (notes, juce::StringArray (juce::String::fromUTF8 ("Elvanist| — ") + U ("만들기 끝")));
    EXPECT_EQ (shared->slotOwner(), nullptr);
    // Arguments are recorded separated by tabs. A render is given the `ask` policy by default,
    // while the `state` call at index 3 gets no policy argument.
    EXPECT_TRUE (fake.calls()[0].endsWith ("\t--progress\tjson\t--if-exists\task")) << fake.calls()[0];
    EXPECT_FALSE (fake.calls()[3].contains ("--if-exists"));
}

// Runs one table of tool behaviours through the same tab and checks the callback, text, colour and
// progress that each leaves behind.
TEST_F (TabJobsTest, StatusOfEveryOutcome)
{
    // `script` is the body of the `[video]` section, `ok` is what the callback must receive, and
    // the last two fields are the status line expected at the end.
    struct Case
    {
        const char* name;
        const char* script;
        bool ok;
        juce::String status;
        juce::Colour colour;
    };
    // Warnings and skips still count as success but change the colour. A failure shows the message
    // of its error event, or the exit code if there was none; plain text output is not used as a
    // reason. Exit code 3 alone is an ordinary failure: it takes an `exists` event as well to
    // raise the question about existing output.
    const Case cases[] = {
        { "success", "exit 0", true, U ("영상") + U (" 끝"), status::info },
        { "warning",
          "out {\"event\":\"warning\",\"msg\":\"loud\"}",
          true,
          U ("영상") + U (" 끝 — 경고: ") + "loud",
          status::attention },
        { "skipped",
          "out {\"event\":\"skipped\"}",
          true,
          U ("영상") + U (" 끝 — 경고: ") + U ("결과물이 이미 있어서 건너뜀"),
          status::attention },
        { "error then exit",
          "out {\"event\":\"error\",\"msg\":\"no audio\"}\nexit 1",
          false,
          U ("영상") + U (" 실패: ") + "no audio",
          status::failure },
        { "bare failure",
          "out text only\nexit 1",
          false,
          U ("영상") + U (" 실패: ") + U ("코드 ") + "1",
          status::failure },
        { "exit 3 without exists",
          "out {\"event\":\"done\"}\nexit 3",
          false,
          U ("영상") + U (" 실패: ") + U ("코드 ") + "3",
          status::failure },
        // Another job makes the same output: a failure like any other, never the existing-output question.
        { "busy",
          "out {\"event\":\"error\",\"msg\":\"Another job is making this album's Elvane video\"}\nexit 4",
          false,
          U ("영상") + U (" 실패: ") + "Another job is making this album's Elvane video",
          status::failure },
    };
    // One tab serves all the cases, so a message left over from one job would show up in the next,
    // for example "no audio" in the bare failure.
    auto& t = newTab();
    for (const auto& c : cases)
    {
        fake.script (juce::String ("[video]\n") + c.script + "\n");
        int calls = 0;
        // Starts as the opposite of the expected value, so a callback that never comes cannot
        // pass.
        bool result = !c.ok;
        t.runCli (
            { "video", "/src", "--out", "/out" },
            U ("영상"),
            [&] (bool ok)
            {
                result = ok;
                ++calls;
            },
            false);
        ASSERT_TRUE (test::runUntil ([&] { return idle (t); })) << c.name;
        // The callback must come exactly once per job, whatever the outcome.
        EXPECT_EQ (calls, 1) << c.name;
        EXPECT_EQ (result, c.ok) << c.name;
        EXPECT_EQ (t.getStatusText(), c.status) << c.name;
        EXPECT_EQ (t.getStatusColour(), c.colour) << c.name;
        EXPECT_EQ (t.getProgress(), -1.0) << c.name;
    }

    // A tool that cannot be started must also end in a callback with `false` and a status text,
    // not in a job that hangs.
    home.setEnv ("ELVANE_CLI", "/nonexistent/elvane");
    bool result = true;
    t.runCli (
        { "state" }, U ("불러오기"), [&] (bool ok) { result = ok; }, false);
    ASSERT_TRUE (test::runUntil ([&] { return !result; }));
    EXPECT_EQ (t.getStatusText(), U ("불러오기") + U (" 실패: ") + U ("CLI 실행 못 함"));
}

// Steps one job through its output, holding the tool after each event so that the tab can be
// examined while the job still runs.
TEST_F (TabJobsTest, ProgressAndBusyRefusal)
{
    // Creates the file that the matching `gate` line in the script waits for, which lets the tool
    // go on to its next event.
    auto go = [&] (int step) { home.folder().getChildFile ("go" + juce::String (step)).create(); };
    const auto gate = [&] (int step)
    { return "wait " + home.folder().getChildFile ("go" + juce::String (step)).getFullPathName() + "\n"; };
    fake.script ("[render]\nout {\"event\":\"progress\",\"i\":1,\"n\":4,\"msg\":\"track one\"}\n" + gate (1)
                 + "out {\"event\":\"progress\",\"i\":0,\"n\":0,\"msg\":\"encoding\"}\n" + gate (2)
                 + "out {\"event\":\"error\",\"msg\":\"disk almost full\"}\n" + gate (3));
    auto& t = newTab();
    t.runCli ({ "render" }, U ("렌더"), {}, true);
    // Progress is i / n, here 1 / 4 = 0.25.
    ASSERT_TRUE (test::runUntil ([&] { return t.getProgress() == 0.25; }));
    EXPECT_EQ (t.getStatusText(), U ("렌더") + "  (1/4)  track one");

    // A tab runs one job at a time: the second request is refused with a message rather than
    // queued. Its callback must stay silent too, which is checked after the first job has ended.
    bool called = false;
    t.runCli (
        { "thumbnail" }, U ("썸네일"), [&] (bool) { called = true; }, false);
    EXPECT_EQ (t.getStatusText(), U ("렌더") + U (" 중이라 ") + U ("썸네일") + U (" 불가 — 끝난 뒤 다시 시도"));
    EXPECT_EQ (t.getStatusColour(), status::attention);

    go (1);
    ASSERT_TRUE (test::runUntil ([&] { return t.getStatusText().endsWith ("encoding"); }));
    EXPECT_EQ (t.getStatusText(), U ("렌더") + "  encoding"); // n = 0: no counter, progress kept
    EXPECT_EQ (t.getProgress(), 0.25);
    go (2);
    // An error event is shown at once, without the job's name, although the tool is still running.
    ASSERT_TRUE (test::runUntil ([&] { return t.getStatusColour() == status::failure; }));
    EXPECT_EQ (t.getStatusText(), "disk almost full");
    go (3);
    ASSERT_TRUE (test::runUntil ([&] { return idle (t) && t.getProgress() < 0; }));
    EXPECT_EQ (t.getStatusText(), U ("렌더") + U (" 끝")); // the exit code decides the end
    EXPECT_FALSE (called);
    EXPECT_EQ (fake.commands(), juce::StringArray ("render"));
}

// Checks which commands get an `--if-exists` argument and where its value comes from.
TEST_F (TabJobsTest, ExistingOutputPolicyArguments)
{
    fake.script ("[*]\nexit 0\n");
    auto& t = newTab();
    // Runs one job to its end and returns the last recorded call, with its arguments separated by
    // tabs.
    auto run = [&] (juce::StringArray args)
    {
        t.runCli (args, "x", {}, false);
        EXPECT_TRUE (test::runUntil ([&] { return idle (t); }));
        return fake.calls()[fake.calls().size() - 1];
    };
    // `thumbnail` and `shorts` get the policy added, `apply` and `preview` do not. A policy the
    // caller already passed, as for `single`, is kept and not added a second time.
    EXPECT_EQ (run ({ "thumbnail", "/s" }), "thumbnail\t/s\t--if-exists\task");
    EXPECT_EQ (run ({ "single", "--if-exists", "skip" }), "single\t--if-exists\tskip");
    EXPECT_EQ (run ({ "apply", "/s" }), "apply\t/s");
    // Takes effect on the next job of a tab that already exists, replacing the default `ask`.
    home.setEnv ("ELVANE_IF_EXISTS", "overwrite");
    EXPECT_EQ (run ({ "shorts" }), "shorts\t--if-exists\toverwrite");
    EXPECT_EQ (run ({ "preview" }), "preview");
}

// Covers the two meanings of `stopJob`: leaving the line while waiting, and ending a tool that is
// running.
TEST_F (TabJobsTest, StoppingAndCancelling)
{
    // The script creates this file only after its long sleep, so its presence would mean that the
    // stopped tool had carried on.
    const auto stopped = home.folder().getChildFile ("never");
    fake.script (
        "[render]\npid\nignoreterm\nout {\"event\":\"progress\",\"i\":1,\"n\":9,\"msg\":\"x\"}\nsleep 20000\ntouch "
        + stopped.getFullPathName() + "\n[analyze]\nsleep 20000\n");
    auto& a = newTab();
    auto& b = newTab();
    auto& c = newTab();
    a.render (false);
    b.analyze (false);
    c.analyze (true);
    // The first tab owns the slot and the second is first in line, so this one is number 2. It
    // moves up to 1 once the second tab cancels.
    EXPECT_TRUE (c.getStatusText().contains ("2"));

    b.stopJob(); // cancelling a wait leaves the others in line
    EXPECT_FALSE (b.isQueued());
    EXPECT_EQ (b.getStatusText(), U ("분석") + U (" 대기 취소됨"));
    EXPECT_EQ (b.getStatusColour(), status::attention);
    EXPECT_EQ (shared->placeInLine (&c), 1);

    // The progress event follows `ignoreterm` in the script, so once it arrives the tool is
    // running and already in that mode when the stop comes.
    ASSERT_TRUE (test::runUntil ([&] { return a.getProgress() > 0.0; }));
    const auto t0 = juce::Time::getMillisecondCounterHiRes();
    a.stopJob();
    const auto stopMs = juce::Time::getMillisecondCounterHiRes() - t0;
    // The duration is only recorded with the test result; no limit is asserted.
    RecordProperty ("stopMs", juce::String (stopMs, 1).toStdString());
    // Checked without running the message loop first: the job no longer counts as running as soon
    // as `stopJob` returns. The status text is checked only after the loop has run.
    EXPECT_FALSE (a.jobRunning());
    ASSERT_TRUE (test::runUntil ([&] { return c.jobRunning(); }));
    EXPECT_EQ (a.getStatusText(), U ("렌더") + U (" 중지됨") + U (" — 만들다 만 파일은 다음 작업 때 지워짐"))
        << "a render leaves its part files to the next job";
    EXPECT_EQ (a.getStatusColour(), status::attention);
    EXPECT_TRUE (notes.isEmpty()); // a stopped chain tells nobody
    EXPECT_EQ (shared->slotOwner(), &c);
    ASSERT_TRUE (test::runUntil ([&] { return fake.calls().size() == 2; }));
    c.stopJob();
    ASSERT_TRUE (test::runUntil ([&] { return shared->slotOwner() == nullptr; }));
    // This tab called `analyze (true)`, which adds the argument.
    EXPECT_TRUE (fake.calls()[1].endsWith ("--force-analyze"));
    EXPECT_FALSE (stopped.exists());
}

// Destroying a tab must end its job, pass the slot on and leave nothing behind that could reach
// another tab.
TEST_F (TabJobsTest, ClosingTheOwningTabStartsTheNextWaiter)
{
    fake.script ("[render]\nsleep 20000\n[analyze]\nsleep 20000\n");
    auto& b = newTab();
    auto& c = newTab();
    // Owned here and not by the fixture's list, so it can be destroyed on its own in the middle of
    // the test.
    auto a = std::make_unique<test::HeadlessTab> (*shared);
    a->render (false);
    b.analyze (false);
    c.analyze (false);
    // Waits for the render call to be recorded, so that the tab is closed with its tool really
    // started.
    ASSERT_TRUE (test::runUntil ([&] { return fake.calls().size() == 1; }));
    a.reset();
    // No message loop runs between the reset and this check: the next waiter is started from
    // within the destruction of the owner.
    EXPECT_TRUE (b.jobRunning());
    EXPECT_TRUE (c.isQueued());
    EXPECT_EQ (shared->slotOwner(), &b);
    test::pump (100); // nothing of the closed tab arrives anywhere
    EXPECT_EQ (fake.commands(), juce::StringArray ({ "render", "analyze" })) << fake.commands().joinIntoString (",");

    // A waiting tab that closes leaves the line without a trace.
    tabs.pop_back();
    // The first waiter is at place 1; 0 means that the tab is not in line.
    EXPECT_EQ (shared->placeInLine (&c), 0);
    b.stopJob();
    ASSERT_TRUE (test::runUntil ([&] { return b.getStatusText() == U ("분석") + U (" 중지됨"); }));
    EXPECT_EQ (shared->slotOwner(), nullptr);
}

// The question about existing output may stay open for a long time, so the tab that asks it must
// not keep the slot meanwhile.
TEST_F (TabJobsTest, ExistingOutputExitReleasesTheSlot)
{
    // The section `[render if ask]` answers a render that carries the `ask` policy. The `exists`
    // event together with exit code 3 is what turns the end into a question.
    fake.script (
        "[render if ask]\nsleep 100\nout {\"event\":\"exists\",\"files\":[\"/o/a.wav\",\"/o/a.mp3\"]}\nexit 3\n"
        "[analyze]\nsleep 20\n[state]\n"
        + juce::String (stateLine) + "\n");
    auto& a = newTab();
    auto& b = newTab();
    a.render (true);
    b.analyze (false);
    ASSERT_TRUE (b.isQueued());
    // Three calls and no more: the first tab's chain halts at the question, so neither `video` nor
    // its `state` follows.
    ASSERT_TRUE (test::runUntil ([&] { return idle (a) && idle (b) && fake.calls().size() == 3; }));
    EXPECT_EQ (a.getStatusText(), U ("렌더") + U (" — 이미 있는 결과물을 어떻게 할지 고르기"));
    EXPECT_EQ (a.getStatusColour(), status::attention);
    // The event is kept as the last result, with the list of files concerned.
    EXPECT_EQ (a.getLastResult(), R"({"event":"exists","files":["/o/a.wav","/o/a.mp3"]})");
    EXPECT_EQ (fake.commands(), juce::StringArray ({ "render", "analyze", "state" }));
    EXPECT_TRUE (notes.isEmpty());
}

// A failed chain is announced once. After that, three conditions are tried one at a time, and each
// alone must suppress the note.
TEST_F (TabJobsTest, FailedChainNotifiesUnlessSilenced)
{
    fake.script ("[render]\nout {\"event\":\"error\",\"msg\":\"bad\"}\nexit 1\n");
    auto& t = newTab();
    // Starts as `true` so that only a hook called with `false` satisfies the check below.
    bool hook = true;
    t.recipes.renderHook = [&] (bool ok) { hook = ok; };
    t.render (true);
    ASSERT_TRUE (test::runUntil ([&] { return idle (t) && !notes.isEmpty(); }));
    EXPECT_EQ (notes, juce::StringArray (juce::String::fromUTF8 ("Elvanist| — ") + U ("만들기 실패")));
    EXPECT_FALSE (hook);
    // A failed render ends the chain at once: no reload follows.
    EXPECT_EQ (fake.commands(), juce::StringArray ("render"));

    home.setEnv ("ELVANE_NO_NOTIFY", "1");
    t.render (false);
    // Counting the calls makes sure that this render really ran. The short pump afterwards gives a
    // late note the chance to arrive before the count is compared.
    ASSERT_TRUE (test::runUntil ([&] { return idle (t) && fake.calls().size() == 2; }));
    test::pump (20);
    EXPECT_EQ (notes.size(), 1);

    // The previous reason for silence is lifted first, so that only the foreground state can
    // explain the missing note.
    home.setEnv ("ELVANE_NO_NOTIFY", {});
    foreground = true; // the user is looking at the app
    t.render (false);
    ASSERT_TRUE (test::runUntil ([&] { return idle (t) && fake.calls().size() == 3; }));
    test::pump (20);
    EXPECT_EQ (notes.size(), 1);

    foreground = false;
    shared->props->setValue ("notifyDone", false);
    t.render (false);
    ASSERT_TRUE (test::runUntil ([&] { return idle (t) && fake.calls().size() == 4; }));
    test::pump (20);
    EXPECT_EQ (notes.size(), 1);
}

// Follows one answer through a whole chain: it is passed to the repeated render and to the steps
// after it, then forgotten.
TEST_F (TabJobsTest, KeepExistingHoldsForTheRestOfTheChainOnly)
{
    const auto go = home.folder().getChildFile ("go");
    // Only a render with `ask` meets the question; a render with `keep` falls through to the `[*]`
    // section and succeeds. The analysis is held by a file so that the second tab keeps the slot
    // while the question is answered.
    fake.script ("[render if ask]\nout {\"event\":\"exists\",\"files\":[\"/o/Blue.wav\"]}\nexit 3\n"
                 "[analyze]\nwait "
                 + go.getFullPathName() + "\n[state]\n" + juce::String (stateLine) + "\n[*]\nexit 0\n");
    auto& a = newTab();
    auto& b = newTab();
    a.render (true);
    b.analyze (false); // waits behind a, then takes the slot while a's question is open
    ASSERT_TRUE (test::runUntil ([&] { return b.jobRunning() && fake.calls().size() == 2; }));
    EXPECT_EQ (shared->slotOwner(), &b);
    EXPECT_TRUE (idle (a));

    // The slot belongs to the second tab by now, so the answer cannot restart the render at once
    // and has to wait its turn.
    a.answerExisting (2); // Keep existing: a goes to the back of the line
    EXPECT_TRUE (a.isQueued());
    EXPECT_EQ (a.getExistingChoice(), "keep");
    go.create();
    ASSERT_TRUE (test::runUntil (
        [&] {
            return idle (a) && idle (b) && shared->slotOwner() == nullptr && a.getStatusText().startsWith (U ("끝 — "));
        }));
    const auto calls = fake.calls();
    ASSERT_EQ (calls.size(), 6) << calls.joinIntoString ("\n");
    // The first render only asked. After the second tab's analyze and state, the render runs again
    // from the start and the chain goes on to `video` and `state`.
    EXPECT_EQ (fake.commands(), juce::StringArray ({ "render", "analyze", "state", "render", "video", "state" }));
    EXPECT_TRUE (calls[3].endsWith ("--if-exists\tkeep"));
    EXPECT_TRUE (calls[4].endsWith ("--if-exists\tkeep"));
    // Cleared at the end of the chain; a choice that lingered would decide for the next render
    // without asking.
    EXPECT_EQ (a.getExistingChoice(), "");
    EXPECT_EQ (notes.size(), 1); // the question itself tells nobody; the finished chain does

    // The next chain asks again, and Cancel leaves everything as it is.
    a.render (false);
    // Call number 7 is the new render, which stops at the question again.
    ASSERT_TRUE (
        test::runUntil ([&] { return fake.calls().size() == 7 && idle (a) && shared->slotOwner() == nullptr; }));
    EXPECT_TRUE (fake.calls()[6].endsWith ("--if-exists\task"));
    // 0 is Cancel: no command is run, and a chain given up this way sends no note.
    a.answerExisting (0);
    EXPECT_EQ (a.getStatusText(), U ("렌더") + U (" 취소함 — 기존 결과물 그대로"));
    EXPECT_EQ (a.getStatusColour(), status::attention);
    test::pump (50);
    EXPECT_EQ (fake.calls().size(), 7);
    EXPECT_EQ (notes.size(), 1);
}

TEST_F (TabJobsTest, StoppingAJobAsItStartsReportsItStopped)
{
    // The stop lands before, while or after the runner's thread starts the tool: always a stop.
    fake.script ("[video]\nsleep 20000\n");
    auto& t = newTab();
    // The last argument of `runCli` alternates and every third attempt sleeps 1 ms before the
    // stop. The pattern repeats after 6 attempts, so 12 try each combination twice.
    for (int attempt = 0; attempt < 12; ++attempt)
    {
        int calls = 0;
        bool result = true;
        t.runCli (
            { "video", "/src", "--out", "/out" },
            U ("영상"),
            [&] (bool ok)
            {
                result = ok;
                ++calls;
            },
            attempt % 2 == 0);
        if (attempt % 3 == 1)
            juce::Thread::sleep (1);
        t.stopJob();
        // `idle` can be true as soon as `stopJob` returns, before the callback has been delivered,
        // so the wait also needs a call to have arrived.
        ASSERT_TRUE (test::runUntil ([&] { return idle (t) && calls > 0; })) << attempt;
        EXPECT_EQ (calls, 1) << attempt;
        EXPECT_FALSE (result) << attempt;
        EXPECT_EQ (t.getStatusText(), U ("영상") + U (" 중지됨") + U (" — 만들다 만 파일은 다음 작업 때 지워짐"))
            << attempt;
        EXPECT_EQ (t.getStatusColour(), status::attention) << attempt;
        // Checked in each round, since a slot left taken would hold up the next job that needs it.
        EXPECT_EQ (shared->slotOwner(), nullptr) << attempt;
    }
}

TEST_F (TabJobsTest, ARefusedChainNotifiesNobody)
{
    // A render asked for while another job of the tab runs never starts, and the job that was running
    // is no chain of its own: its end must not report the render as finished.
    const auto go = home.folder().getChildFile ("go");
    // The thumbnail job waits for the file, so it is certain to be running when the render is
    // asked for.
    fake.script ("[thumbnail]\nwait " + go.getFullPathName() + "\n[*]\nexit 0\n");
    auto& t = newTab();
    t.runCli ({ "thumbnail", "/s" }, U ("썸네일"), {}, false);
    ASSERT_TRUE (t.jobRunning());
    t.render (false);
    EXPECT_EQ (t.getStatusText(), U ("썸네일") + U (" 중이라 ") + U ("렌더") + U (" 불가 — 끝난 뒤 다시 시도"));

    go.create();
    ASSERT_TRUE (test::runUntil ([&] { return idle (t) && t.getProgress() < 0; }));
    // Leaves time for a wrong note to arrive; without the pause the check could pass too early.
    test::pump (50);
    EXPECT_TRUE (notes.isEmpty()) << notes.joinIntoString ("\n");
    EXPECT_EQ (fake.commands(), juce::StringArray ("thumbnail"));

    // A chain that does start still reports its end.
    t.render (false);
    ASSERT_TRUE (test::runUntil ([&] { return idle (t) && !notes.isEmpty(); }));
    EXPECT_EQ (notes, juce::StringArray (juce::String::fromUTF8 ("Elvanist| — ") + U ("만들기 끝")));
}

// The same warning can reach the tab as an event, in the `done` report and in the reloaded state,
// and must still be counted once.
TEST_F (TabJobsTest, ARenderEndsCountingTheReportsWarningsTheJoinsAmongThem)
{
    // The tool says each warning as it renders, then keeps them in the report the state carries: a clipping
    // source, a join that sags, a join whose beats flam. The status line counts all three.
    const char* report = R"j({"joins":[{"from":1,"to":2,"sags":true},{"from":2,"to":3,"flams":true}],)j"
                         R"j("warnings":["01. A: the source clips (4 runs of full-scale samples)",)j"
                         R"j("Join 01 - 02: the level falls 4.2 LU below the music around it",)j"
                         R"j("Join 02 - 03: the beats of the two tracks are 180 ms apart"]})j";
    // The report is put into both the `done` event and the `state` answer. The single warning
    // event repeats the third entry of its list.
    fake.script (
        juce::String ("[render]\n")
        + "out {\"event\":\"warning\",\"msg\":\"Join 02 - 03: the beats of the two tracks are 180 ms apart\"}\n"
        + "out {\"event\":\"done\",\"report\":" + report + "}\n[state]\n"
        + R"j(out {"config":{"mode":"album","tracks":[]},"exists":true,"outputs":{"wav":"/o/a.wav"},"report":)j"
        + report + "}\n");
    auto& t = newTab();
    t.render (false);
    ASSERT_TRUE (test::runUntil ([&] { return idle (t) && fake.calls().size() == 2; }, 10000));
    EXPECT_EQ (fake.commands(), juce::StringArray ({ "render", "state" }));
    // The 3 is the length of the report's `warnings` list. Adding the event would give 4, and
    // adding the two flagged joins would give 5.
    EXPECT_EQ (t.getStatusText(),
               U ("끝 — ") + outs (t) + "  " + juce::String::fromUTF8 ("·") + "  " + U ("경고 ") + "3"
                   + U ("건 — 출력 폴더의 렌더 보고서 참고"));
    EXPECT_EQ (t.getStatusColour(), status::attention);
}
