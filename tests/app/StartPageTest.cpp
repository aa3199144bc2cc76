// The start page of an empty tab and the help and credits overlays.
#include "tab/StartPage.h"
#include "SpineFixtures.h"
#include "app/CreditsOverlay.h"
#include "app/HelpOverlay.h"
#include "app/Shell.h"
#include "support/MessageLoop.h"
#include "support/MouseEvents.h"

#include <gtest/gtest.h>

using namespace elvane;
using namespace elvane::test;

namespace
{
// Sends only the release of the mouse, straight to the component, so it reaches parts that act in
// mouseUp. The point is in the component's own coordinates.
void clickAt (juce::Component& c, juce::Point<int> p) { c.mouseUp (mouseAt (c, p.toFloat())); }

// Creates the packages as real folders, P1 to Pn, and returns their paths in that order.
juce::StringArray recentPackages (const juce::File& dir, int n)
{
    juce::StringArray paths;
    for (int k = 1; k <= n; ++k)
    {
        const auto p = dir.getChildFile ("P" + juce::String (k) + ".elvpack");
        p.createDirectory();
        paths.add (p.getFullPathName());
    }
    return paths;
}
} // namespace

// Each callback writes a word to one list, so a case fails when the wrong callback runs and also
// when more than one does.
TEST (StartPage, EveryPartAnswersItsClick)
{
    StartPage page;
    page.setSize (1280, 700);
    juce::StringArray calls;
    page.onChooseAlbum = [&] { calls.add ("album"); };
    page.onChooseFile = [&] { calls.add ("file"); };
    page.onOpenProject = [&] { calls.add ("open"); };
    page.onChooseLang = [&] (Lang l) { calls.add (langCode (l)); };
    page.onOpenRecent = [&] (const juce::File& f) { calls.add (f.getFileName()); };
    page.recent = [] { return juce::StringArray ("/x/One.elvpack", "/x/Two.elvpack"); };
    // The page fetches its list through the recent callback, so that has to be set first. Neither
    // path exists on disk, and the rows are still expected to answer.
    page.refreshRecent();

    // Computed apart from the page, so the bounds and the count of 2 must match what the page has,
    // or the points below would miss their parts.
    const auto l = StartPage::layout (page.getLocalBounds(), 2);
    EXPECT_EQ (l.cards[0].getWidth(), l.cards[1].getWidth()) << "two cards of one width";
    EXPECT_LE (l.cards[1].getRight() - l.cards[0].getX(), StartPage::maxContentWidth - StartPage::margin);
    struct Case
    {
        juce::Point<int> at;
        int hit;
        const char* call;
    } cases[] = {
        { l.cards[0].getCentre(), StartPage::albumCard, "album" },
        { l.cards[1].getCentre(), StartPage::fileCard, "file" },
        { l.chips[0].getCentre(), StartPage::firstLang, "ko" },
        { l.chips[1].getCentre(), StartPage::firstLang + 1, "ja" },
        { l.chips[2].getCentre(), StartPage::firstLang + 2, "en" },
        { l.link.getCentre(), StartPage::openLink, "open" },
        { l.rows[1].getCentre(), StartPage::firstRecent + 1, "Two.elvpack" },
        { l.title.getCentre(), -1, nullptr },
    };
    // The title belongs to no part: it must hit -1 and leave the call list empty.
    for (const auto& c : cases)
    {
        calls.clear();
        EXPECT_EQ (page.hitCard (c.at), c.hit) << c.hit;
        clickAt (page, c.at);
        EXPECT_EQ (calls.joinIntoString (","), c.call == nullptr ? juce::String() : juce::String (c.call)) << c.hit;
    }
}

TEST (StartPage, ListsTheFirstFiveRecentProjectsOfAPersistentRunOnly)
{
    SpineHome home;
    // Two more than the page shows, so the expected list ends at P5 and leaves out P6 and P7.
    const auto seven = recentPackages (home.dir, 7);
    {
        Shell shell (true);
        shell.shared.settings().setRecentProjects (seven);
        shell.select (0); // selecting an empty tab refreshes its list
        const auto& list = shell.tab (0)->getStartPage().recentList();
        ASSERT_EQ (list.size(), 5);
        EXPECT_EQ (list[0].getFullPathName(), seven[0]);
        EXPECT_EQ (list[4].getFullPathName(), seven[4]);
    }
    Shell shell (false); // as with --album
    shell.shared.settings().setRecentProjects (seven);
    shell.select (0);
    EXPECT_TRUE (shell.tab (0)->getStartPage().recentList().isEmpty()) << "the \"None yet\" line shows";
}

TEST (StartPage, AChosenLanguageIsMarkedBeforeTheRestart)
{
    SpineHome home;
    Shell shell (false);
    ASSERT_EQ (currentLang(), Lang::ko);
    auto& page = shell.tab (0)->getStartPage();
    page.setSize (1280, 700);
    // Chip 1 is Japanese while the run is Korean, so the click is a real change. The size is set
    // first because the chip's place is computed from the bounds.
    clickAt (page, StartPage::layout (page.getLocalBounds(), 0).chips[1].getCentre());
    // Taken without pumping: the question is already modal when the click returns, and index 0 is
    // the topmost modal component.
    auto* box = dynamic_cast<juce::AlertWindow*> (juce::ModalComponentManager::getInstance()->getModalComponent (0));
    ASSERT_NE (box, nullptr);
    box->exitModalState (0); // "Later"
    pump (20);
    // The running language must stay Korean; only the page's mark follows the choice.
    EXPECT_EQ (currentLang(), Lang::ko);
    // The mark comes from a callback that may be unset, so it is tested before it is called.
    ASSERT_TRUE (page.markedLang);
    EXPECT_EQ (page.markedLang(), Lang::ja);
    shell.shared.settings().setLang (Lang::ko);
}

TEST (Overlays, HelpAndCreditsCloseOnAClickOrAKeyAndCreditsFold)
{
    EXPECT_EQ (HelpOverlay::items().size(), 8u);
    EXPECT_EQ (CreditsOverlay::items().size(), 6u);
    // The middle dot is the two bytes C2 B7 in UTF-8. Read as Latin-1 it becomes two characters,
    // the first being 0xC2, which is what this looks for.
    for (const auto& [label, value] : CreditsOverlay::items())
        EXPECT_FALSE (value.containsChar (0xc2)) << "a UTF-8 literal read as Latin-1: " << value;
    EXPECT_EQ (CreditsOverlay::items()[1].second.substring (4, 7), juce::String::fromUTF8 (" · "));

    CreditsOverlay credits;
    credits.setSize (1280, 820);
    credits.show();
    // Kept as a copy, because box() gives a different rectangle once the list is unfolded.
    const auto collapsed = credits.box();
    clickAt (credits, credits.toggle().getCentre());
    EXPECT_TRUE (credits.isExpanded());
    EXPECT_TRUE (credits.isVisible());
    EXPECT_GT (credits.box().getHeight(), collapsed.getHeight());
    // box() is asked again, since the unfolded box has a new bottom edge. A click inside closes
    // the overlay unless it hits the toggle, as the one before did.
    clickAt (credits, { credits.box().getX() + 10, credits.box().getBottom() - 10 }); // inside the box
    EXPECT_FALSE (credits.isVisible());
    credits.show();
    EXPECT_FALSE (credits.isExpanded()) << "hiding folds the list again";
    EXPECT_TRUE (credits.keyPressed (juce::KeyPress ('a')));
    EXPECT_FALSE (credits.isVisible());

    HelpOverlay help;
    help.setSize (1280, 820);
    help.show();
    EXPECT_TRUE (help.getLocalBounds().contains (help.box()));
    clickAt (help, help.box().getCentre());
    EXPECT_FALSE (help.isVisible());
}
