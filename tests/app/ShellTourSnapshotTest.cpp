// The shell's windows and boxes as a user meets them, in each interface language: the settings
// window, the update chip offered by a feed the test serves, the make-all question, and the batch's
// progress in the strip and the jobs call-out. The pictures are kept in ELVANIST_SNAPSHOT_DIR when set.
#include "app/JobsView.h"
#include "app/MakeAll.h"
#include "app/Shell.h"
#include "base/brand/Palette.h"

#include "LoopbackFeed.h"
#include "SpineFixtures.h"
#include "TabFullFixture.h"
#include "support/FakeTool.h"
#include "support/MessageLoop.h"
#include "support/OpenQuestion.h"

#include <gtest/gtest.h>

using namespace elvane;

namespace
{
// Does nothing unless the variable names a folder, so an ordinary run leaves no pictures behind.
void keep (const juce::Image& image, const juce::String& name)
{
    const auto dir = juce::SystemStats::getEnvironmentVariable ("ELVANIST_SNAPSHOT_DIR", {});
    if (dir.isEmpty())
        return;
    const auto out = juce::File (dir).getChildFile (name);
    // A FileOutputStream opens an existing file at its end. Without this delete, a second run
    // would append its PNG after the old one, and viewers would go on showing the first.
    out.deleteFile();
    juce::FileOutputStream stream (out);
    juce::PNGImageFormat().writeImageToStream (image, stream);
}

// Counts the pixels whose red, green and blue differences add up to less than the tolerance; alpha
// plays no part. With the default 30, a pixel off by 10, 10 and 9 counts (29), while one off by 10
// in each channel does not (30).
int countLike (const juce::Image& image, juce::Rectangle<int> area, juce::Colour colour, int tolerance = 30)
{
    int n = 0;
    // Clipping keeps getPixelAt inside the picture. An area wholly outside it becomes empty and
    // counts 0.
    area = area.getIntersection (image.getBounds());
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
        {
            const auto p = image.getPixelAt (x, y);
            n += std::abs (p.getRed() - colour.getRed()) + std::abs (p.getGreen() - colour.getGreen())
                             + std::abs (p.getBlue() - colour.getBlue())
                         < tolerance
                     ? 1
                     : 0;
        }
    return n;
}
} // namespace

// Each pass is one continuous session whose steps depend on each other: the albums must be loaded
// and the update check finished before the chip is drawn, the question answered before there is
// progress to show, and the jobs stopped before the shell and its home go away.
TEST (ShellTour, SettingsChipMakeAllAndJobsInEveryLanguage)
{
    using namespace brand::colours;
    test::LoopbackFeed feed (test::LoopbackFeed::http (200, R"({"version":"1.5.0","url":"https://example.org/dl"})"));
    for (const auto lang : { Lang::ko, Lang::ja, Lang::en })
    {
        const juce::String code = langCode (lang);
        SCOPED_TRACE (code);
        // Declared before the shell, so it is destroyed after it and the shell never outlives its
        // temporary home.
        test::SpineHome home;
        test::FakeTool fake { home.home };
        // The environment must be complete before the Shell is built, because the language is
        // already settled when the constructor returns.
        home.home.setEnv ("ELVANE_LANG", code);
        home.home.setEnv ("ELVANE_NO_UPDATE", {});
        home.home.setEnv ("ELVANE_UPDATE_URL", feed.url());
        home.home.setEnv ("ELVANE_OUT_ROOT", home.dir.getChildFile ("outputs").getFullPathName());
        home.home.setEnv ("ELVANE_NO_NOTIFY", "1");
        fake.script ("[state]\n" + tabfull::albumState (3) + "[*]\nexit 0\n");

        Shell shell (false);
        ASSERT_EQ (currentLang(), lang);
        shell.setSize (1280, 858);
        const juce::StringArray names { juce::String::fromUTF8 ("봄의 노래"),
                                        juce::String::fromUTF8 ("夜の街へ"),
                                        "Summer Songs" };
        for (const auto& name : names)
        {
            const auto dir = home.dir.getChildFile (name);
            dir.createDirectory();
            // The first album takes the empty tab the shell starts with. After that the active tab
            // has a source, so the next two albums each get a new one. The later checks on tab 2
            // need these three tabs.
            if (shell.activeTab()->document().source().source != juce::File())
                shell.addTab ({});
            shell.openAlbum (dir);
        }
        // Both conditions matter: a tab still loading or busy would disturb the make-all run, and
        // the chip has no label until the one update check is done.
        ASSERT_TRUE (test::runUntil (
            [&]
            {
                for (int i = 0; i < shell.numTabs(); ++i)
                    if (!shell.tab (i)->document().isLoaded() || shell.tab (i)->jobList().isBusy())
                        return false;
                return shell.updateState().checks() == 1;
            }));
        shell.select (0);

        // The strip offers the newer version the feed announced.
        {
            // At scale 1.0 one image pixel is one component pixel, so rectangles from
            // stripLayout() can be used on the picture directly.
            const auto image = shell.createComponentSnapshot ({ 0, 0, 1280, 39 }, true, 1.0f);
            keep (image, "strip-chip-" + code + ".png");
            const auto chip = shell.stripLayout().chip;
            ASSERT_FALSE (chip.isEmpty());
            EXPECT_GT (countLike (image, chip.reduced (4, 6), accent, 60), 20) << "the gradient pill";
            EXPECT_GT (countLike (image, chip.reduced (12, 6), onGradient, 40), 10) << "its dark label";
            EXPECT_EQ (shell.updateLabel(), update::chipLabel ("1.5.0"));
        }

        // Settings, with another language chosen so that the restart offers itself.
        shell.showSettings();
        auto* settings = shell.settingsView();
        ASSERT_NE (settings, nullptr);
        // The choice must differ from the running language: the ko and ja passes pick English, the
        // en pass picks Korean.
        settings->languageButton (lang == Lang::en ? Lang::ko : Lang::en).triggerClick();
        test::pump (30);
        {
            const auto image = settings->createComponentSnapshot (settings->getLocalBounds(), true, 1.0f);
            keep (image, "settings-" + code + ".png");
            ASSERT_TRUE (settings->restart.isVisible());
            const auto restart = settings->restart.getBounds();
            EXPECT_EQ (restart.getWidth(), 150);
            // With a width of 150 and the right edge at 396, the button runs from x = 246 to 396.
            EXPECT_EQ (restart.getRight(), 420 - 24);
            EXPECT_GT (countLike (image, restart.reduced (3), accent, 60), 100);
            // withX moves the rectangle to 24 and withRight then stretches it up to the button's
            // left edge, which gives the strip from 24 to 246 at the button's height.
            EXPECT_GT (countLike (image, restart.withX (24).withRight (restart.getX()), notice, 60), 10)
                << "the amber note beside the button";
            for (auto* t : { &settings->hardware, &settings->notifications, &settings->updates })
                EXPECT_TRUE (settings->getLocalBounds().reduced (24, 0).contains (t->getBounds()));
        }
        shell.settingsView()->findParentComponentOfClass<juce::DocumentWindow>()->setVisible (false);

        // The make-all question.
        shell.makeAllAsk();
        ASSERT_TRUE (test::runUntil ([] { return test::openQuestion() != nullptr; }, 5000));
        auto* box = test::openQuestion();
        test::pump (30);
        {
            const auto image = box->createComponentSnapshot (box->getLocalBounds(), true, 1.0f);
            keep (image, "makeall-question-" + code + ".png");
            EXPECT_GT (countLike (image, { 22, 0, 40, box->getHeight() }, info, 60), 30)
                << "the question mark's circle";
            EXPECT_GT (countLike (image, { 0, 0, box->getWidth(), 3 }, accent, 60), 10) << "the gradient bar on top";
            EXPECT_EQ (box->getNumButtons(), 4);
        }

        // Its progress: one tab renders, the others wait their turn.
        fake.script (
            "[render]\nout {\"event\":\"progress\",\"i\":2,\"n\":5,\"msg\":\"mix\"}\nsleep 20000\n[*]\nexit 0\n");
        // The sleeping render script is put in place before this click, so the renders it starts
        // stay running long enough to be photographed.
        box->triggerButtonClick (U ("덮어쓰기"));
        // The script reports step 2 of 5, or 0.4, which passes the 0.3 mark. The last tab still
        // being queued shows that the tabs do not all render at once.
        ASSERT_TRUE (test::runUntil (
            [&] { return shell.tab (0)->jobList().progress() > 0.3 && shell.tab (2)->jobList().isQueued(); }));
        test::pump (250); // a shell tick draws the marks
        {
            const auto image = shell.createComponentSnapshot (shell.getLocalBounds(), true, 1.0f);
            keep (image, "makeall-progress-" + code + ".png");
            const auto first = shell.stripLayout().tabs[0];
            EXPECT_GT (countLike (image, first.withTop (first.getBottom() - 3), accent, 80), 10) << "the progress bar";
        }
        shell.showJobs();
        ASSERT_TRUE (test::runUntil ([&] { return shell.jobsCallOut() != nullptr; }));
        {
            auto* view = dynamic_cast<JobsView*> (shell.jobsCallOut());
            ASSERT_NE (view, nullptr);
            EXPECT_EQ (view->getHeight(), 232);
            const auto image = view->createComponentSnapshot (view->getLocalBounds(), true, 1.0f);
            keep (image, "jobs-" + code + ".png");
            // These rectangles are fixed view coordinates: the running row's bar at y 65 to 69,
            // the waiting row's text at 116 to 132. They go with the height of 232 checked above,
            // so a change to the row layout has to move them too.
            EXPECT_GT (countLike (image, { 26, 12 + 53, 100, 4 }, accent, 80), 10) << "the running row's progress";
            EXPECT_GT (countLike (image, { 26, 84 + 32, 288, 16 }, notice, 60), 10) << "a waiting row";
        }
        // The fake render would otherwise sleep on. Every tab is stopped, the queued ones
        // included, and the wait below lets the jobs end before the shell is destroyed.
        for (int i = 0; i < shell.numTabs(); ++i)
            shell.tab (i)->jobList().stopJob();
        ASSERT_TRUE (test::runUntil (
            [&]
            {
                for (int i = 0; i < shell.numTabs(); ++i)
                    if (shell.tab (i)->jobList().isBusy())
                        return false;
                return true;
            }));
        // The call-out may already be gone by now, so both lookups accept null.
        if (auto* callout = shell.jobsCallOut())
            if (auto* outer = callout->findParentComponentOfClass<juce::CallOutBox>())
                outer->dismiss();
        // dismiss() only posts a message; pumping lets the box close while the shell still exists.
        test::pump (50);
    }
}
