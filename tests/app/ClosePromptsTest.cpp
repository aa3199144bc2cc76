// What closing a tab asks first, and the answers' numbers every prompt relies on.
#include "app/ClosePrompts.h"
#include "ui/Question.h"

#include <gtest/gtest.h>

#include <tuple>

using namespace elvane;

TEST (ClosePrompts, AJobComesBeforeTheProjectAndTheProjectBeforeEdits)
{
    using S = ClosePrompts::Step;
    struct Case
    {
        bool busy, unsavedProject, unsavedEdits;
        S want;
    };
    // A running job wins whatever else is unsaved. An unsaved project is asked about even with
    // edits pending, and edits alone are saved without a question.
    const Case cases[] = {
        { true, true, true, S::askStop },   { true, false, false, S::askStop },       { false, true, true, S::askSave },
        { false, true, false, S::askSave }, { false, false, true, S::saveThenClose }, { false, false, false, S::close },
    };
    for (const auto& c : cases)
        EXPECT_EQ (ClosePrompts::stepFor (c.busy, c.unsavedProject, c.unsavedEdits), c.want)
            << c.busy << c.unsavedProject << c.unsavedEdits;
}

TEST (ClosePrompts, TheLastButtonCancelsAndTheOthersCountFromOne)
{
    // With three buttons, indices 0, 1 and 2 give 1, 2 and 0. The same index 1 gives 0 when there
    // are only two, so the count decides which button cancels.
    const std::tuple<int, int, int> cases[] = { { 0, 3, 1 }, { 1, 3, 2 }, { 2, 3, 0 },
                                                { 0, 2, 1 }, { 1, 2, 0 }, { 0, 1, 0 } };
    for (const auto& [index, count, want] : cases)
        EXPECT_EQ (Question::resultOf (index, count), want) << index << " of " << count;
}
