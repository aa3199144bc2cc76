#pragma once

#include "app/Overlay.h"

#include <utility>
#include <vector>

namespace elvane
{
/** Who made the application and with what, over the whole shell: the brand mark, the name and version,
    and a "Credits" toggle that opens the list with the fonts' licences. A click outside the toggle
    closes it like a key, and closing folds the list again. */
class CreditsOverlay : public Overlay
{
public:
    /** The credit items (label, value), in order; an empty label continues the item above. */
    static std::vector<std::pair<juce::String, juce::String>> items();

    bool isExpanded() const noexcept { return expanded; }
    juce::Rectangle<int> box() const override;
    juce::Rectangle<int> toggle() const;

    void paint (juce::Graphics&) override;
    void mouseMove (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void visibilityChanged() override;

private:
    static constexpr int expandedBase = 320, itemHeight = 21, collapsedHeight = 300, maxWidth = 500;
    static constexpr int logoSize = 64, toggleWidth = 110, toggleHeight = 20;

    bool expanded = false, toggleHovered = false;
};
} // namespace elvane
