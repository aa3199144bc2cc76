#pragma once

#include "app/StripLayout.h"

#include <functional>
#include <vector>

namespace elvane
{
/** The strip of tabs along the top of the shell. Paints the tabs with their marks and progress, the
    overflow button, "+" and the update chip where StripLayout puts them, keeps the hover state and
    turns presses into requests. Knows of each tab only what it shows. */
class TabStrip : public juce::Component
{
public:
    /** What one tab shows in the strip. */
    struct Tab
    {
        juce::String title;
        bool running = false, queued = false, unsavedEdits = false, unsavedProject = false, saving = false;
        double progress = -1.0;

        /** Same picture: the progress is compared at the strip's resolution. */
        bool looksLike (const Tab& other) const;
    };
    struct Model
    {
        std::vector<Tab> tabs;
        int active = -1;
    };

    TabStrip();

    /** Where the strip reads its tabs; asked before every paint and every press. */
    std::function<Model()> model;

    // Requests, each from a press on its part.
    std::function<void()> onPlus, onChip, onOverflow, onEmptyDoubleClick;
    std::function<void (int)> onSelect, onClose;

    /** Shows the update chip for `version`; an empty version hides it. */
    void setUpdateVersion (const juce::String& version);
    /** Repaints when what the tabs show changed since the last call. */
    void refresh();
    /** The layout of the last paint or press. */
    const StripLayout& layout() const noexcept { return strip; }

    void paint (juce::Graphics&) override;
    void mouseMove (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDoubleClick (const juce::MouseEvent&) override;

private:
    Model current() const;
    void layoutFor (const Model& m);
    void updateHover (juce::Point<int> p);
    void
    paintTab (juce::Graphics& g, const Tab& t, juce::Rectangle<int> r, bool isActive, bool hovered, bool closeHovered);
    void paintOverflow (juce::Graphics& g, int count, bool hiddenJobRuns);
    void paintPlus (juce::Graphics& g);
    void paintChip (juce::Graphics& g);

    StripLayout strip;
    int firstVisible = 0;
    juce::String updateVersion;
    std::vector<Tab> shown;

    int hoverTab = -1, hoverClose = -1;
    bool hoverPlus = false, hoverChip = false, hoverOverflow = false;
};
} // namespace elvane
