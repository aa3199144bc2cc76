/*
 * Creates a tab's settings panels, inspector and inline preview, and moves the audio and video
 * panels between the tab and the inspector as the arrangement changes. Where a panel lives is read
 * from its parent component, not from a flag. Both place and a change of the inspector's page pick
 * the preview's kinds through showPreviewKinds, which keeps the recorded keys in step with the
 * pane.
 */
#include "tab/TabPanels.h"

#include "base/i18n/Lang.h"
#include "tab/AudioPanel.h"
#include "tab/HighlightPanel.h"
#include "ui/InspectorTabs.h"
#include "video/PreviewPane.h"
#include "video/VideoPanel.h"

namespace elvane
{
namespace
{
/** A page is its panel and a margin. */
constexpr int pageMargin = 24;
/** The inspector's page of the cards view. */
constexpr int cardsPageIndex = 2;
/** The single file's arrangement only changes the kinds: the state's own load redraws. */
constexpr int noRedraw = -1;

} // namespace

TabPanels::TabPanels (juce::Component& t) : tab (t)
{
    audioPanel = std::make_unique<AudioPanel>();
    highlightPanel = std::make_unique<HighlightPanel>();
    videoPanel = std::make_unique<VideoPanel>();
    for (Panel* p : { (Panel*) audioPanel.get(), (Panel*) highlightPanel.get(), (Panel*) videoPanel.get() })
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
    pane = std::make_unique<PreviewPane>();
    tab.addChildComponent (*pane);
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
    // Highlight and audio are alternatives: storing both would let the controls of the panel not
    // in use reach the model.
    if (singleFile)
        highlightPanel->store (model);
    else
        audioPanel->store (model);
    videoPanel->store (model);
}

void TabPanels::place (bool singleFile)
{
    // Set before the pages change: pageChanged ignores calls in a single file, including one made
    // while the inspector is emptied below.
    single = singleFile;
    if (single)
    {
        // Only a change from an album has anything to move; after construction the panels are
        // already the tab's children.
        if (!videoIsChild())
        {
            // The inspector lets go of its pages first, before the panels get the tab as their
            // parent again.
            tabs->setPages ({});
            for (Panel* p : { (Panel*) audioPanel.get(), (Panel*) videoPanel.get() })
            {
                p->setPageLook (false);
                tab.addChildComponent (*p);
            }
            audioPanel->setVisible (false); // this arrangement shows the highlight panel instead
            videoPanel->setVisible (true);
        }
        if (kinds != PreviewRules::keysOf (PreviewRules::singleKinds()))
            showPreviewKinds (PreviewRules::singleKinds(), noRedraw);
        return;
    }

    if (!audioIsChild() && !videoIsChild())
        return; // they live in the inspector already
    audioPanel->setPageLook (true);
    videoPanel->setPageLook (true);
    showPages (cardsPage.get(), youtubePage.get());
    showPreviewKinds (PreviewRules::albumKinds(), PreviewRules::paneDelayMs (PreviewRules::Event::arranged));
}

void TabPanels::showPages (juce::Component* cards, juce::Component* youtube)
{
    // The heights ignore the width they are given and hold raw panel pointers, so the pages must
    // leave the inspector before the panels are deleted.
    auto audioHeight = [p = audioPanel.get()] (int) { return p->preferredHeight() + pageMargin; };
    auto videoHeight = [p = videoPanel.get()] (int) { return p->preferredHeight() + pageMargin; };
    // The order matters: the cards view must stay at cardsPageIndex, 2, and the number of pages at
    // the 4 that setPages tests for.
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
    // Four pages mean the album's set is in the inspector. For a single file place empties it, and
    // the new views are just kept until an album is arranged.
    const bool inInspector = tabs->getNumPages() == 4;
    // Stored before showPages runs, as it hands these members to the inspector along with the new
    // views.
    cardsHeight = std::move (cardsH);
    youtubeHeight = std::move (youtubeH);
    // The new pages replace the old ones in the inspector before the old views are deleted.
    if (inInspector)
        showPages (cards.get(), youtube.get());
    cardsPage = std::move (cards);
    youtubePage = std::move (youtube);
}

void TabPanels::showPreviewKinds (const std::vector<PreviewKind>& newKinds, int delayMs)
{
    kinds = PreviewRules::keysOf (newKinds);
    pane->setKinds (newKinds);
    if (delayMs >= 0)
        pane->request (delayMs);
}

int TabPanels::inspectorWanted() const { return InspectorTabs::heightFor (VideoPanel::pageHeight + pageMargin); }

void TabPanels::pageChanged (int page)
{
    if (single)
        return;
    const int now = PreviewRules::paneDelayMs (PreviewRules::Event::chosen);
    // Only a move to or from the cards page changes the kinds; going from audio to video leaves
    // the preview alone.
    if (page == cardsPageIndex)
        showPreviewKinds (PreviewRules::cardKinds(), now);
    else if (kinds.size() > 0 && PreviewRules::isCard (kinds[0]))
        showPreviewKinds (PreviewRules::albumKinds(), now);
}
} // namespace elvane
