// The heavy-job slot shared by all tabs: first come, first served; a chain keeps its slot.
#include "app/Shared.h"
#include "tests/support/TempHome.h"

#include <gtest/gtest.h>

using namespace elvane;

namespace
{
class SharedQueue : public ::testing::Test
{
protected:
    SharedQueue() { shared = std::make_unique<Shared> (false); }
    ~SharedQueue() override { shared.reset(); }

    std::function<void()> starter (int who)
    {
        return [this, who] { started.push_back (who); };
    }

    test::TempHome home;
    std::unique_ptr<Shared> shared;
    std::vector<int> started;
    int a = 0, b = 0, c = 0, d = 0; // tab identities
};
} // namespace

TEST_F (SharedQueue, ServesInOrderAndKeepsTheSlotForItsOwner)
{
    EXPECT_TRUE (shared->acquire (&a, starter (1)));
    EXPECT_TRUE (shared->acquire (&a, starter (11))); // the owner's next step never waits
    EXPECT_FALSE (shared->acquire (&b, starter (2)));
    EXPECT_FALSE (shared->acquire (&c, starter (3)));
    EXPECT_EQ (shared->placeInLine (&b), 1);
    EXPECT_EQ (shared->placeInLine (&c), 2);
    EXPECT_EQ (shared->placeInLine (&a), 0);

    shared->release (&c); // not the owner: nothing happens
    EXPECT_EQ (shared->slotOwner(), &a);
    shared->release (&a);
    EXPECT_EQ (shared->slotOwner(), &b);
    shared->release (&b);
    EXPECT_EQ (shared->slotOwner(), &c);
    shared->release (&c);
    EXPECT_EQ (shared->slotOwner(), nullptr);
    EXPECT_EQ (started, (std::vector<int> { 1, 11, 2, 3 }));
}

TEST_F (SharedQueue, ForgetRemovesEveryEntryAndPassesTheSlotOn)
{
    shared->acquire (&a, starter (1));
    shared->acquire (&b, starter (2));
    shared->acquire (&c, starter (3));
    shared->acquire (&b, starter (22));
    shared->acquire (&d, starter (4));

    shared->forget (&b); // a waiting tab cancels: the others keep their order
    EXPECT_EQ (shared->placeInLine (&b), 0);
    EXPECT_EQ (shared->placeInLine (&c), 1);
    EXPECT_EQ (shared->placeInLine (&d), 2);

    shared->forget (&a); // the owning tab closes: the first waiter starts
    EXPECT_EQ (shared->slotOwner(), &c);
    EXPECT_EQ (started, (std::vector<int> { 1, 3 }));
}

TEST_F (SharedQueue, AStartThatFailsHandsTheSlotOn)
{
    shared->acquire (&a, starter (1));
    shared->acquire (&b, [this] { shared->release (&b); }); // the tool could not start
    shared->acquire (&c, starter (3));
    shared->release (&a);
    EXPECT_EQ (shared->slotOwner(), &c);
    EXPECT_EQ (started, (std::vector<int> { 1, 3 }));
}
