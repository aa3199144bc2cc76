#include "tab/TabPanels.h"

#include "app/i18n/Lang.h"
#include "tab/AudioPanel.h"
#include "tab/HighlightPanel.h"
#include "tab/InspectorTabs.h"

namespace elvane
{
namespace
{
/** A page is its panel and a margin. */
constexpr int pageMargin = 24;
/** The inspector's page of the cards view. */
constexpr int cardsPageIndex = 2;
/** How long the inline preview waits before it renders a new arrangement (ms). */
constexpr int arrangementDelayMs = 300;

const juce::StringArray& albumKinds()
{
    static const juce::StringArray k { "elvane", "shorts", "thumb" };
    return k;
}
const juce::StringArray& singleKinds()
{
    static const juce::StringArray k { "single", "shorts", "thumb_single" };
    return k;
}
const juce::StringArray& cardKinds()
{
    static const juce::StringArray k { "card_bumper", "card_title", "card_tracklist", "card_release" };
    return k;
}
} // namespace

TabPanels::TabPanels (juce::Component& t) : tab (t)
{
    audioPanel = std::make_unique<AudioPanel>();
    highlightPanel = std::make_unique<HighlightPanel>();
    videoPanel = std::make_unique<Panel> (U ("영상"));
    for (Panel* p : { (Panel*) audioPanel.get(), (Panel*) highlightPanel.get(), videoPanel.get() })
    {
        p->onChange = [this]
        {
            if (onEdited)
                onEdited();
        };
        tab.addChildComponent (*p);
    }
    tabs = std::make_unique<InspectorTabs>();
    tabs->onChange = [this] (int page) { pageChanged (page); };
    tab.addChildComponent (*tabs);
}

TabPanels::~TabPanels()
{
    // The inspector only shows the pages; they are owned here and leave it first.
    tabs->setPages ({});
}

bool TabPanels::videoIsChild() const { return videoPanel->getParentComponent() == &tab; }
bool TabPanels::audioIsChild() const { return audioPanel->getParentComponent() == &tab; }

void TabPanels::load (const Model& model)
{
    audioPanel->load (model);
    highlightPanel->load (model);
    videoPanel->load (model);
}

void TabPanels::store (Model& model, bool singleFile)
{
    if (singleFile)
        highlightPanel->store (model);
    else
        audioPanel->store (model);
    videoPanel->store (model);
}

void TabPanels::place (bool singleFile)
{
    single = singleFile;
    if (single)
    {
        if (!videoIsChild())
        {
            tabs->setPages ({});
            for (Panel* p : { (Panel*) audioPanel.get(), videoPanel.get() })
            {
                p->setPageLook (false);
                tab.addChildComponent (*p);
            }
            audioPanel->setVisible (false); // this arrangement shows the highlight panel instead
            videoPanel->setVisible (true);
        }
        if (kinds != singleKinds())
            showPreviewKinds (singleKinds(), arrangementDelayMs);
        return;
    }

    if (!audioIsChild() && !videoIsChild())
        return; // they live in the inspector already
    audioPanel->setPageLook (true);
    videoPanel->setPageLook (true);
    showPages (cardsPage.get(), youtubePage.get());
    showPreviewKinds (albumKinds(), arrangementDelayMs);
}

void TabPanels::showPages (juce::Component* cards, juce::Component* youtube)
{
    auto audioHeight = [p = audioPanel.get()] (int) { return p->preferredHeight() + pageMargin; };
    auto videoHeight = [p = videoPanel.get()] (int) { return p->preferredHeight() + pageMargin; };
    tabs->setPages ({ { U ("오디오"), audioPanel.get(), audioHeight },
                      { U ("영상"), videoPanel.get(), videoHeight },
                      { U ("인트로·엔딩"), cards, cardsHeight },
                      { U ("설명란"), youtube, youtubeHeight } });
}

void TabPanels::setPages (std::unique_ptr<juce::Component> cards,
                          std::unique_ptr<juce::Component> youtube,
                          std::function<int (int)> cardsH,
                          std::function<int (int)> youtubeH)
{
    const bool inInspector = tabs->getNumPages() == 4;
    cardsHeight = std::move (cardsH);
    youtubeHeight = std::move (youtubeH);
    // The new pages replace the old ones in the inspector before the old views are deleted.
    if (inInspector)
        showPages (cards.get(), youtube.get());
    cardsPage = std::move (cards);
    youtubePage = std::move (youtube);
}

void TabPanels::showPreviewKinds (const juce::StringArray& newKinds, int /*delayMs*/)
{
    // The inline preview takes these kinds and renders after the delay once it exists.
    kinds = newKinds;
}

void TabPanels::pageChanged (int page)
{
    if (single)
        return;
    if (page == cardsPageIndex)
        showPreviewKinds (cardKinds(), 0);
    else if (kinds.size() > 0 && kinds[0].startsWith ("card_"))
        showPreviewKinds (albumKinds(), 0);
}
} // namespace elvane
