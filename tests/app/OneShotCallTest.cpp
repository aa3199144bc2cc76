// A view's one-shot tool calls against the scripted fake tool: a newer call replaces the one in flight,
// whose end is never seen; how exits read; nothing reaches a view that is gone.
#include "tool/OneShotCall.h"
#include "base/i18n/Lang.h"
#include "tests/support/FakeTool.h"
#include "tests/support/MessageLoop.h"

#include <gtest/gtest.h>

#include <csignal>

using namespace elvane;
using Kind = OneShotCall::Result::Kind;

namespace
{
bool processGone (int pid)
{
    if (::kill (pid, 0) != 0)
        return true;
    const auto stat = juce::File ("/proc/" + juce::String (pid) + "/stat").loadFileAsString();
    return stat.fromLastOccurrenceOf (")", false, false).trim().startsWith ("Z");
}
} // namespace

TEST (OneShotCall, ExitsReadAsStoppedSucceededOrFailed)
{
    struct Case
    {
        int code;
        const char* last;
        bool needsDone, codeWord;
        Kind kind;
        const char* detail;
    } cases[] = {
        { -2, R"({"event":"error","msg":"killed"})", false, true, Kind::stopped, "" },
        { 0, R"({"event":"done","png":"/x.png"})", false, true, Kind::succeeded, "" },
        { 0, "", false, true, Kind::succeeded, "" },
        { 1, R"({"event":"error","msg":"No tracks"})", false, true, Kind::failed, "No tracks" },
        { 1, R"({"event":"error","msg":""})", false, true, Kind::failed, "code 1" },
        { 1, R"({"event":"progress","msg":"drawing"})", false, true, Kind::failed, "code 1" },
        { 3, "not json", false, true, Kind::failed, "code 3" },
        { -1,
          R"({"event":"error","msg":"Couldn't start the CLI"})",
          false,
          true,
          Kind::failed,
          "Couldn't start the CLI" },
        // A description succeeds only with its `done` event, and names a bare code.
        { 0, R"({"event":"done","title":"t"})", true, false, Kind::succeeded, "" },
        { 0, R"({"event":"warning","msg":"late"})", true, false, Kind::failed, "0" },
        { 2, "", true, false, Kind::failed, "2" },
    };
    const auto saved = currentLang();
    currentLang() = Lang::en;
    for (auto& c : cases)
    {
        const auto r = OneShotCall::resultOf (c.code, c.last, c.needsDone, c.codeWord);
        EXPECT_EQ (r.kind, c.kind) << c.code << " " << c.last;
        EXPECT_EQ (r.detail, c.detail) << c.code << " " << c.last;
    }
    currentLang() = saved;
}

TEST (OneShotCall, ANewerCallKillsTheOneInFlightAndOnlyItsEndArrives)
{
    test::TempHome home;
    test::FakeTool fake (home);
    const auto pidFile = home.folder().getChildFile ("grandchild.pid");
    fake.script ("[still if slow]\npid\nignoreterm\nspawn " + pidFile.getFullPathName()
                 + "\nout started\nsleep 30000\n[still]\nout {\"event\":\"done\",\"png\":\"p\"}\n");
    OneShotCall call;
    juce::Array<OneShotCall::Result> results;
    call.onResult = [&] (const OneShotCall::Result& r) { results.add (r); };

    ASSERT_TRUE (call.restart ({ "still", "slow" }));
    ASSERT_TRUE (test::runUntil ([&] { return pidFile.loadFileAsString().trim().isNotEmpty(); }));
    const int grandchild = pidFile.loadFileAsString().trim().getIntValue();

    // Three quick requests: each replaces the one before.
    ASSERT_TRUE (call.restart ({ "still", "slow" }));
    ASSERT_TRUE (call.restart ({ "still", "slow" }));
    ASSERT_TRUE (call.restart ({ "still", "quick" }));
    ASSERT_TRUE (test::runUntil ([&] { return !call.isRunning(); }));
    test::pump (100);
    ASSERT_EQ (results.size(), 1);
    EXPECT_EQ (results[0].kind, Kind::succeeded);
    EXPECT_EQ (results[0].last["png"].toString(), "p");
    EXPECT_TRUE (test::runUntil ([&] { return processGone (grandchild); }, 10000))
        << "the killed call's whole process group goes";
    // A call replaced before its tool got going never starts it.
    EXPECT_LE (fake.calls().size(), 4);
    EXPECT_EQ (fake.calls()[fake.calls().size() - 1], "still\tquick");

    // Stopped on its own, a call says so, and nothing else.
    ASSERT_TRUE (call.restart ({ "still", "slow" }));
    test::pump (100);
    call.stop();
    ASSERT_TRUE (test::runUntil ([&] { return results.size() == 2; }));
    EXPECT_EQ (results[1].kind, Kind::stopped);
}

TEST (OneShotCall, NothingArrivesOnceTheCallIsGone)
{
    test::TempHome home;
    test::FakeTool fake (home);
    const auto running = home.folder().getChildFile ("running");
    fake.script ("[*]\npid\nout {\"event\":\"done\"}\ntouch " + running.getFullPathName() + "\nsleep 30000\n");
    int delivered = 0;
    {
        OneShotCall call;
        call.onResult = [&] (const OneShotCall::Result&) { ++delivered; };
        ASSERT_TRUE (call.restart ({ "describe" }));
        // The call goes while its tool runs, after the tool has written its result.
        ASSERT_TRUE (test::waitUndelivered ([&] { return running.exists(); }, 20000));
    }
    test::pump (500);
    EXPECT_EQ (delivered, 0);
}
