// The restart's course: refused while busy, pending until jobs end, cancelled by a failed save.
#include "app/RestartGate.h"

#include <gtest/gtest.h>

#include <vector>

using namespace elvane;

// Each case asks once and then feeds its ticks in order to the same gate, so a tick's answer
// depends on those before it.
TEST (RestartGate, WaitsForJobsThenRelaunchesOrCancelsOnAFailedSave)
{
    using S = RestartGate::Step;
    // One tick is one call of check: the state passed in and the step expected back.
    struct Tick
    {
        bool busy, dirty;
        S want;
    };
    struct Case
    {
        const char* what;
        bool busyWhenAsked, accepted;
        std::vector<Tick> ticks;
    };
    // Unwritten edits don't matter while a job is busy: busy and dirty gives none, but idle and
    // dirty cancels. The clean idle tick after a cancel gives none again, so a cancelled request
    // doesn't come back.
    const Case cases[] = {
        { "idle and written: relaunch at the next tick", false, true, { { false, false, S::relaunch } } },
        { "a job started meanwhile is waited for",
          false,
          true,
          { { true, false, S::none }, { true, true, S::none }, { false, false, S::relaunch } } },
        { "edits still unwritten once idle: the save failed",
          false,
          true,
          { { true, true, S::none }, { false, true, S::cancel }, { false, false, S::none } } },
        { "refused while a job runs or waits: nothing pending", true, false, { { false, false, S::none } } },
    };
    for (const auto& c : cases)
    {
        RestartGate gate;
        EXPECT_EQ (gate.request (c.busyWhenAsked), c.accepted) << c.what;
        EXPECT_EQ (gate.pending(), c.accepted) << c.what;
        for (const auto& t : c.ticks)
            EXPECT_EQ (gate.check (t.busy, t.dirty), t.want) << c.what;
        // By its last tick each case has relaunched, been cancelled or been refused, and none of
        // these leaves a request pending.
        EXPECT_FALSE (gate.pending()) << c.what;
        EXPECT_FALSE (gate.relaunching()) << "only the shell starts the relaunch: " << c.what;
    }
}
