#pragma once

#include "base/Juce.h"

#include <functional>
#include <vector>

namespace elvane
{
/** The album tab's settings box: a strip of page titles above a scrolling view of the selected page. */
class InspectorTabs : public juce::Component
{
public:
    struct Page
    {
        juce::String title;
        juce::Component* component = nullptr; // not owned
        std::function<int (int)> height;      // page width → page height; may be empty
    };

    InspectorTabs();
    ~InspectorTabs() override;

    /** Replaces the pages, keeping the selected index when it still exists. */
    void setPages (std::vector<Page> newPages);
    void select (int index);

    int getSelected() const noexcept { return selected; }
    int getNumPages() const noexcept { return (int) pages.size(); }
    const Page* page (int index) const;
    juce::Viewport& getViewport() noexcept { return viewport; }
    /** Where the tab of page `index` is drawn (empty when out of range). */
    juce::Rectangle<int> tabBounds (int index) const;

    /** The height that shows a page `pageHeight` high whole, with the strip of titles above it. */
    static int heightFor (int pageHeight) { return pageHeight + stripTop + stripHeight + stripGap + bottomGap; }
    static constexpr int stripTop = 8, stripHeight = 36, stripGap = 4, bottomGap = 8;

    /** Fired with the new index when the selection changes. */
    std::function<void (int)> onChange;

    void paint (juce::Graphics&) override;
    void resized() override;
    void mouseUp (const juce::MouseEvent&) override;

private:
    void layoutPage();
    juce::Rectangle<int> stripBounds() const;

    std::vector<Page> pages;
    int selected = 0;
    juce::Viewport viewport;
    juce::Component content;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (InspectorTabs)
};
} // namespace elvane
