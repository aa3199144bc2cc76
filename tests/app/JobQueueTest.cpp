// The heavy-job slot shared by all tabs: first come, first served; a chain keeps its slot.
#include "tool/JobQueue.h"

#include <gtest/gtest.h>

#include <vector>

using namespace elvane;

namespace
{
class JobQueueTest : public ::testing::Test
{
protected:
    std::function<void()> starter (int who)
    {
        return [this, who] { started.push_back (who); };
    }

    JobQueue queue;
    std::vector<int> started;
    int a = 0, b = 0, c = 0, d = 0; // tab identities
};
} // namespace

TEST_F (JobQueueTest, ServesInOrderAndKeepsTheSlotForItsOwner)
{
    EXPECT_TRUE (queue.acquire (&a, starter (1)));
    EXPECT_TRUE (queue.acquire (&a, starter (11))); // the owner's next step never waits
    EXPECT_FALSE (queue.acquire (&b, starter (2)));
    EXPECT_FALSE (queue.acquire (&c, starter (3)));
    EXPECT_EQ (queue.placeInLine (&b), 1);
    EXPECT_EQ (queue.placeInLine (&c), 2);
    EXPECT_EQ (queue.placeInLine (&a), 0);

    queue.release (&c); // not the owner: nothing happens
    EXPECT_EQ (queue.slotOwner(), &a);
    queue.release (&a);
    EXPECT_EQ (queue.slotOwner(), &b);
    queue.release (&b);
    EXPECT_EQ (queue.slotOwner(), &c);
    queue.release (&c);
    EXPECT_EQ (queue.slotOwner(), nullptr);
    EXPECT_EQ (started, (std::vector<int> { 1, 11, 2, 3 }));
}

TEST_F (JobQueueTest, ForgetRemovesEveryEntryAndPassesTheSlotOn)
{
    queue.acquire (&a, starter (1));
    queue.acquire (&b, starter (2));
    queue.acquire (&c, starter (3));
    queue.acquire (&b, starter (22));
    queue.acquire (&d, starter (4));

    queue.forget (&b); // a waiting tab cancels: the others keep their order
    EXPECT_EQ (queue.placeInLine (&b), 0);
    EXPECT_EQ (queue.placeInLine (&c), 1);
    EXPECT_EQ (queue.placeInLine (&d), 2);

    queue.forget (&a); // the owning tab closes: the first waiter starts
    EXPECT_EQ (queue.slotOwner(), &c);
    EXPECT_EQ (started, (std::vector<int> { 1, 3 }));
}

TEST_F (JobQueueTest, AStartThatFailsHandsTheSlotOn)
{
    queue.acquire (&a, starter (1));
    queue.acquire (&b, [this] { queue.release (&b); }); // the tool could not start
    queue.acquire (&c, starter (3));
    queue.release (&a);
    EXPECT_EQ (queue.slotOwner(), &c);
    EXPECT_EQ (started, (std::vector<int> { 1, 3 }));
}
