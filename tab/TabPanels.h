#pragma once

#include "app/Juce.h"

#include <functional>
#include <memory>

namespace elvane
{
struct Model;
class Panel;
class AudioPanel;
class HighlightPanel;
class InspectorTabs;

/** The settings panels of a tab and where they live. In an album the audio and video style panels are
    pages of the inspector, beside the shell's cards and description views; in a single file they are
    the tab's own children, and the highlight panel stands in for the audio panel. The kinds the inline
    preview offers follow the arrangement and the inspector's page. The panels are children of the tab;
    this owns them. Message thread only. */
class TabPanels
{
public:
    explicit TabPanels (juce::Component& tab);
    ~TabPanels();

    /** The user changed a control of a panel. */
    std::function<void()> onEdited;

    AudioPanel& audio() noexcept { return *audioPanel; }
    HighlightPanel& highlight() noexcept { return *highlightPanel; }
    Panel& video() noexcept { return *videoPanel; }
    InspectorTabs& inspector() noexcept { return *tabs; }
    /** The video style panel is one of the tab's own children (a single file's arrangement). */
    bool videoIsChild() const;
    bool audioIsChild() const;

    void load (const Model& model);
    /** The panels in use write their controls into the model. */
    void store (Model& model, bool single);
    /** Moves the panels to where the arrangement shows them. */
    void place (bool single);
    /** The shell's cards and description views, the tab's from now on. */
    void setPages (std::unique_ptr<juce::Component> cards,
                   std::unique_ptr<juce::Component> youtube,
                   std::function<int (int)> cardsHeight,
                   std::function<int (int)> youtubeHeight);

    const juce::StringArray& previewKinds() const noexcept { return kinds; }

private:
    void showPages (juce::Component* cards, juce::Component* youtube);
    void pageChanged (int page);
    void showPreviewKinds (const juce::StringArray& kinds, int delayMs);

    juce::Component& tab;
    std::unique_ptr<AudioPanel> audioPanel;
    std::unique_ptr<HighlightPanel> highlightPanel;
    std::unique_ptr<Panel> videoPanel; // the video style panel; a plain panel until it lands
    std::unique_ptr<InspectorTabs> tabs;
    std::unique_ptr<juce::Component> cardsPage, youtubePage;
    std::function<int (int)> cardsHeight, youtubeHeight;
    juce::StringArray kinds;
    bool single = false;

    JUCE_DECLARE_NON_COPYABLE (TabPanels)
};
} // namespace elvane
