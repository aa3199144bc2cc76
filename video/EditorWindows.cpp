#include "video/EditorWindows.h"

#include "tab/MainComponent.h"
#include "ui/InspectorTabs.h"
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

void EditorWindows::setupPages (MainComponent& tab)
{
    tab.setInspectorPages (
        std::make_unique<CardsView> (&tab),
        std::make_unique<YoutubeView> (&tab),
        [] (int width) { return CardsView::heightFor (width); },
        [] (int width) { return YoutubeView::heightFor (width); });
    tab.resized();
}

void EditorWindows::showCards (MainComponent* tab)
{
    if (tab == nullptr || !tab->isLoaded())
        return;
    if (tab->getMode() != MainComponent::Mode::single)
    {
        if (tab->getInspector().getNumPages() > cardsPage)
            tab->getInspector().select (cardsPage);
        return;
    }
    cards.reset(); // the old window and its view go before the new one reads the tab
    cards = std::make_unique<CardsWindow> (tab, laf);
    cards->setVisible (true);
    cards->toFront (true);
}

void EditorWindows::showYoutube (MainComponent* tab)
{
    if (tab == nullptr || !tab->isLoaded())
        return;
    if (tab->getMode() != MainComponent::Mode::single)
    {
        if (tab->getInspector().getNumPages() > youtubePage)
            tab->getInspector().select (youtubePage);
        if (auto* top = tab->getTopLevelComponent())
            top->toFront (true);
        return;
    }
    youtube.reset();
    youtube = std::make_unique<YoutubeWindow> (tab, laf);
    youtube->setVisible (true);
    youtube->toFront (true);
}
} // namespace elvane
