#pragma once

#include "app/Overlay.h"

#include <utility>
#include <vector>

namespace elvane
{
/** How to use the application, over the whole shell; closed by any click or key. */
class HelpOverlay : public Overlay
{
public:
    /** The help items (title, text), in order, in the current language. */
    static std::vector<std::pair<juce::String, juce::String>> items();

    /** The box the items are drawn in, for the current size and language. */
    juce::Rectangle<int> box() const override;

    /** How wide the items' texts are set, and how one is laid out at that width. */
    int textWidth() const;
    static juce::TextLayout textLayout (const juce::String& text, float width);
    /** The width of the titles' column; the texts take the rest. */
    int titleColumn() const;

    void paint (juce::Graphics&) override;

private:
    static constexpr int padding = 32, titleHeight = 44, itemGap = 18, maxWidth = 760;
    static constexpr float lineSpacing = 3.0f;
};
} // namespace elvane
