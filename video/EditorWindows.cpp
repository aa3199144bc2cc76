/*
 * Opens a tab's cards or YouTube editor where it belongs: a page of the inspector for an album, a
 * window of its own for a single file. Tabs that are null or not loaded are ignored, and an album
 * needs setupPages before the show methods can select its pages.
 */
#include "video/EditorWindows.h"

#include "ui/InspectorTabs.h"
#include "ui/TabPort.h"
#include "video/CardsView.h"
#include "video/YoutubeView.h"

namespace elvane
{
EditorWindows::EditorWindows (juce::LookAndFeel& l) : laf (l) { }

EditorWindows::~EditorWindows() { closeAll(); }

void EditorWindows::closeAll()
{
    youtube.reset();
    cards.reset();
}

void EditorWindows::setupPages (TabPort& tab)
{
    tab.setPages (
        std::make_unique<CardsView> (&tab),
        std::make_unique<YoutubeView> (&tab),
        [] (int width) { return CardsView::heightFor (width); },
        [] (int width) { return YoutubeView::heightFor (width); });
}

void EditorWindows::showCards (TabPort* tab)
{
    if (tab == nullptr || !tab->isLoaded())
        return;
    if (!tab->isSingle())
    {
        // cardsPage is 2, so select needs at least three pages; an album without its pages yet is
        // left as it is.
        if (tab->inspector().getNumPages() > cardsPage)
            tab->inspector().select (cardsPage);
        return;
    }
    cards.reset(); // the old window and its view go before the new one reads the tab
    cards = std::make_unique<CardsWindow> (tab, laf);
    cards->setVisible (true);
    cards->toFront (true);
}

void EditorWindows::showYoutube (TabPort* tab)
{
    if (tab == nullptr || !tab->isLoaded())
        return;
    if (!tab->isSingle())
    {
        if (tab->inspector().getNumPages() > youtubePage)
            tab->inspector().select (youtubePage);
        if (auto* top = tab->view().getTopLevelComponent())
            top->toFront (true);
        return;
    }
    // Emptied first, since the assignment alone would build the new view while the old one was
    // still there.
    youtube.reset();
    youtube = std::make_unique<YoutubeWindow> (tab, laf);
    youtube->setVisible (true);
    youtube->toFront (true);
}
} // namespace elvane
