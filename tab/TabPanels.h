#pragma once

#include "base/Juce.h"

#include <functional>
#include <memory>
#include <vector>

namespace elvane
{
struct Model;
class Panel;
class AudioPanel;
class HighlightPanel;
class InspectorTabs;
class VideoPanel;
class PreviewPane;
struct PreviewKind;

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
    VideoPanel& video() noexcept { return *videoPanel; }
    InspectorTabs& inspector() noexcept { return *tabs; }
    /** The inline preview, a child of the tab like the panels. */
    PreviewPane& preview() noexcept { return *pane; }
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
    /** The height the album's inspector wants: its video page whole, the page users set most. */
    int inspectorWanted() const;

private:
    void showPages (juce::Component* cards, juce::Component* youtube);
    void pageChanged (int page);
    /** The preview takes `kinds`, then redraws after `delayMs` (at once for 0, not at all below 0). */
    void showPreviewKinds (const std::vector<PreviewKind>& kinds, int delayMs);

    juce::Component& tab;
    std::unique_ptr<AudioPanel> audioPanel;
    std::unique_ptr<HighlightPanel> highlightPanel;
    std::unique_ptr<VideoPanel> videoPanel;
    std::unique_ptr<InspectorTabs> tabs;
    std::unique_ptr<PreviewPane> pane;
    std::unique_ptr<juce::Component> cardsPage, youtubePage;
    std::function<int (int)> cardsHeight, youtubeHeight;
    juce::StringArray kinds;
    bool single = false;

    JUCE_DECLARE_NON_COPYABLE (TabPanels)
};
} // namespace elvane
