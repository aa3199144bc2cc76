// The jobs call-out over real tabs of a shell whose jobs run the scripted fake tool.
#include "app/JobsView.h"
#include "app/Shell.h"

#include "SpineFixtures.h"
#include "support/FakeTool.h"
#include "support/MessageLoop.h"

#include <gtest/gtest.h>

using namespace elvane;

namespace
{
/** Counts the pixels of `area` that are close to `colour`. */
int pixelsLike (const juce::Image& image, juce::Rectangle<int> area, juce::Colour colour)
{
    int n = 0;
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
        {
            const auto p = image.getPixelAt (x, y);
            // Adds up the differences of the three channels, which lets slightly blended edge
            // pixels count. For amber f9c21a, a pixel f0b820 differs by 9 + 10 + 6 = 25 and
            // counts.
            if (std::abs (p.getRed() - colour.getRed()) + std::abs (p.getGreen() - colour.getGreen())
                    + std::abs (p.getBlue() - colour.getBlue())
                < 40)
                ++n;
        }
    return n;
}

/** Counts the pixels of `area` that stand out of the dark background (text). */
int inked (const juce::Image& image, juce::Rectangle<int> area)
{
    int n = 0;
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            n += image.getPixelAt (x, y).getBrightness() > 0.3f ? 1 : 0;
    return n;
}

/** A shell with three tabs, each with a heavy job: the first runs, the other two wait their turn. */
class JobsWindow : public ::testing::Test
{
protected:
    JobsWindow()
    {
        // The script makes the tool's video command sleep, so the first job keeps the heavy slot
        // while a test looks at the rows. It is set before any job can start.
        fake.script ("[video]\nsleep 20000\n");
        shell = std::make_unique<Shell> (false);
        shell->setSize (1280, 860);
        // The shell starts with one tab, so two more make the three that the loop below uses.
        shell->addTab ({});
        shell->addTab ({});
        for (int i = 0; i < 3; ++i)
            shell->tab (i)->jobList().runCli (
                { "video", "/src", "--out", "/out" }, "job " + juce::String (i), {}, true);
    }

    ~JobsWindow() override
    {
        // Goes over all tabs, because stopping the running job lets the next waiting one start.
        for (int i = 0; i < shell->numTabs(); ++i)
            shell->tab (i)->jobList().stopJob();
        shell.reset();
    }

    // The view asks for the tabs through the first callback, which builds a new list at each call,
    // so a closed tab is missing from the next one. Both callbacks capture the fixture, so the
    // view must not outlive it. Returning it by value relies on the object being built in place,
    // as a component cannot be copied.
    JobsView makeView()
    {
        return JobsView (
            [this]
            {
                juce::Array<MainComponent*> list;
                for (int i = 0; i < shell->numTabs(); ++i)
                    list.add (shell->tab (i));
                return list;
            },
            [this] (MainComponent& t) { shown.add (&t); });
    }

    /** Opens the call-out the way the Jobs button does and returns its view. */
    JobsView* openCallOut()
    {
        shell->showJobs();
        // Null when no call-out is open or its content is of another type, so callers check it
        // before use.
        return dynamic_cast<JobsView*> (shell->jobsCallOut());
    }

    // Declared in order of need: the fake tool takes its folder from home, and the shell runs jobs
    // with the tool.
    test::SpineHome home;
    test::FakeTool fake { home.home };
    std::unique_ptr<Shell> shell;
    juce::Array<MainComponent*> shown;
};
} // namespace

TEST (JobsView, EmptyViewSaysNoJobsRunning)
{
    JobsView view ([] { return juce::Array<MainComponent*>(); }, {});
    view.layout();
    EXPECT_EQ (view.getWidth(), 640);
    EXPECT_EQ (view.getHeight(), 72);
    EXPECT_EQ (view.numRows(), 0);

    const auto image = view.createComponentSnapshot (view.getLocalBounds(), true, 1.0f);
    // The strip runs from x = 220 to 420, around the middle of the 640 wide view. The next check
    // wants the left 160 columns free of text, so a message aligned to the left would fail.
    EXPECT_GT (inked (image, { 220, 20, 200, 32 }), 20) << "the message, centred";
    EXPECT_EQ (inked (image, { 0, 0, 160, 72 }), 0);
    EXPECT_EQ (image.getPixelAt (5, 5), juce::Colour (0xff0e0e0e));
}

TEST (JobsView, ElapsedTimeText)
{
    // Parts of a second are cut off, not rounded, so 9.7 gives 0:09. 754 is 12 * 60 + 34, and a
    // negative time is shown as zero.
    const std::pair<double, const char*> cases[] = {
        { 0.0, "0:00" }, { 9.7, "0:09" }, { 61.0, "1:01" }, { 754.0, "12:34" }, { -3.0, "0:00" }
    };
    for (const auto& [seconds, want] : cases)
        EXPECT_EQ (JobsView::elapsedText (seconds), want) << seconds;
}

TEST_F (JobsWindow, ThreeActiveJobsMakeRowsAndTheViewTallerAndPaintTheirState)
{
    // The painting checks below depend on these states, so the test ends here if the jobs did not
    // start as planned.
    ASSERT_TRUE (shell->tab (0)->jobList().isRunning());
    ASSERT_TRUE (shell->tab (1)->jobList().isQueued());
    auto view = makeView();
    view.layout();
    EXPECT_EQ (view.active(), juce::Array<MainComponent*> ({ shell->tab (0), shell->tab (1), shell->tab (2) }));
    ASSERT_EQ (view.numRows(), 3);
    // Three rows of 64, two gaps of 8 and a margin of 12 at top and bottom: 192 + 16 + 24 = 232.
    // Rows therefore start 72 apart, the third at 12 + 2 * 72 = 156.
    EXPECT_EQ (view.getHeight(), 232);
    EXPECT_EQ (view.row (0)->getBounds(), juce::Rectangle<int> (12, 12, 616, 64));
    EXPECT_EQ (view.row (2)->getBounds(), juce::Rectangle<int> (12, 156, 616, 64));
    const auto* row = view.row (1);
    // Button positions are relative to the row. Each starts 8 after the one before: 316 + 80 + 8 =
    // 404 and 404 + 80 + 8 = 492.
    EXPECT_EQ (row->show.getBounds(), juce::Rectangle<int> (316, 16, 80, 32));
    EXPECT_EQ (row->stop.getBounds(), juce::Rectangle<int> (404, 16, 80, 32));
    EXPECT_EQ (row->folder.getBounds(), juce::Rectangle<int> (492, 16, 110, 32));

    const auto image = view.createComponentSnapshot (view.getLocalBounds(), false, 1.0f);
    const juce::Colour amber (0xfff9c21a);
    // Areas are in view coordinates: the row's top, 12 or 84, plus an offset within the row. The
    // status line lies 32 below the top and the progress track 53.
    EXPECT_EQ (pixelsLike (image, { 26, 12 + 32, 288, 16 }, amber), 0) << "the running job's status is not amber";
    EXPECT_GT (pixelsLike (image, { 26, 84 + 32, 288, 16 }, amber), 10) << "a waiting job says it is queued";
    // The area has 288 * 4 = 1152 pixels, so the track has to fill nearly half of it.
    EXPECT_GT (pixelsLike (image, { 26, 84 + 53, 288, 4 }, juce::Colour (0xff2a2a2a)), 500) << "progress track";
}

TEST_F (JobsWindow, StopOnAWaitingRowCancelsTheWaitAndTheRowGoesAtTheNextTick)
{
    auto view = makeView();
    view.layout();
    ASSERT_EQ (view.numRows(), 3);
    // triggerClick() only posts the click, so the message loop has to run before its effect can be
    // seen.
    view.row (1)->stop.triggerClick();
    ASSERT_TRUE (test::runUntil ([&] { return !shell->tab (1)->jobList().isQueued(); }));
    EXPECT_TRUE (shell->tab (0)->jobList().isRunning()) << "only that tab's wait ends";
    EXPECT_TRUE (shell->tab (2)->jobList().isQueued());

    view.layout(); // what the refresh tick does
    EXPECT_EQ (view.numRows(), 2);
    // One row and one gap fewer: 232 - 64 - 8 = 160.
    EXPECT_EQ (view.getHeight(), 160);
    EXPECT_EQ (view.active(), juce::Array<MainComponent*> ({ shell->tab (0), shell->tab (2) }));
}

TEST_F (JobsWindow, ShowSelectsTheTabAndClosesTheCallOut)
{
    // Starts from another tab, so that the click on the third row really has to change the
    // selection.
    shell->select (0);
    auto* view = openCallOut();
    ASSERT_NE (view, nullptr);
    EXPECT_NE (view->findParentComponentOfClass<juce::CallOutBox>(), nullptr);
    EXPECT_TRUE (view->isTimerRunning());
    ASSERT_EQ (view->numRows(), 3);
    EXPECT_EQ (view->getHeight(), 232);

    view->row (2)->show.triggerClick();
    ASSERT_TRUE (test::runUntil ([&] { return shell->jobsCallOut() == nullptr; }));
    EXPECT_EQ (shell->activeIndex(), 2);
    EXPECT_TRUE (shell->tab (2)->isVisible());
    EXPECT_FALSE (shell->tab (0)->isVisible());
}

TEST_F (JobsWindow, AClosedTabsRowDoesNothingAndGoesAtTheNextTick)
{
    auto view = makeView();
    view.layout();
    ASSERT_EQ (view.numRows(), 3);
    // The row outlives its tab until the next layout(), which is the moment this test is about.
    // The pointer must not be used after that call.
    auto* row = view.row (2);
    juce::Component::SafePointer<MainComponent> gone (shell->tab (2));
    shell->removeTab (shell->tab (2)); // what "Stop and close" does
    // Waits for the component itself to be deleted, not just taken out of the shell; the safe
    // pointer turns null at that point.
    ASSERT_TRUE (test::runUntil ([&] { return gone == nullptr; }));

    row->show.triggerClick();
    row->stop.triggerClick();
    row->folder.triggerClick();
    // The clicks are delivered later, so they need time to arrive before the test can claim that
    // nothing happened.
    test::dispatchFor (20);
    EXPECT_TRUE (shown.isEmpty()) << "a gone tab is not shown";
    EXPECT_TRUE (shell->tab (1)->jobList().isQueued()) << "nor does its Stop reach another tab";

    view.layout();
    EXPECT_EQ (view.numRows(), 2);
    EXPECT_EQ (view.getHeight(), 160);
}

TEST_F (JobsWindow, TheRefreshStopsOnceTheViewIsHidden)
{
    // A component counts as showing only when its top-level parent is on the desktop and visible,
    // and this test needs that for its refresh.
    shell->addToDesktop (0);
    shell->setVisible (true);
    auto* view = openCallOut();
    ASSERT_NE (view, nullptr);
    ASSERT_TRUE (view->isShowing());
    juce::Component::SafePointer<juce::Component> safe (view);
    shell->tab (0)->jobList().stopJob(); // the running job ends; the next waiting one starts
    ASSERT_TRUE (test::runUntil ([&] { return shell->tab (1)->jobList().isRunning(); }));
    // The safe pointer is checked first, so the view is not read if the call-out has closed in the
    // meantime.
    ASSERT_TRUE (test::runUntil ([&] { return safe != nullptr && view->numRows() == 2; }, 10000)) << "a tick followed";

    view->setVisible (false);
    // Calls the tick by hand instead of waiting for it: on a hidden view it has to stop the timer.
    view->timerCallback();
    EXPECT_FALSE (view->isTimerRunning());
}
