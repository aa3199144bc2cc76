/*
 * Builds separate windows that take their opening size from the content they own. The static
 * helpers give the content that size beforehand, either directly or through a viewport that lays
 * it out again whenever the window changes size.
 */
#include "ui/ToolWindow.h"

#include "base/brand/Palette.h"

namespace elvane
{
ToolWindow::ToolWindow (const juce::String& titleText, juce::Component* content, juce::LookAndFeel& laf)
    : juce::DocumentWindow (titleText,
                            brand::colours::background,
                            juce::DocumentWindow::minimiseButton | juce::DocumentWindow::closeButton)
{
    setUsingNativeTitleBar (true);
    if (content != nullptr)
        content->setLookAndFeel (&laf);
    // The window takes its size from the content here, so the content must already be sized; the
    // centring below uses the result.
    setContentOwned (content, true);
    setResizable (true, false);
    centreWithSize (getWidth(), getHeight());
}

ToolWindow::~ToolWindow()
{
    if (auto* c = getContentComponent())
        c->setLookAndFeel (nullptr);
}

juce::Component* ToolWindow::sized (juce::Component* content, int width, int height)
{
    content->setSize (width, height);
    return content;
}

namespace
{
class Scroller : public juce::Viewport
{
public:
    Scroller (juce::Component* content, std::function<int (int)> height) : heightFor (std::move (height))
    {
        setScrollBarsShown (true, false);
        setScrollBarThickness (8);
        setViewedComponent (content, true);
    }

    void resized() override
    {
        juce::Viewport::resized();
        auto* content = getViewedComponent();
        if (content == nullptr || !heightFor)
            return;
        // The first measurement decides whether a bar is needed, the second gives the height at
        // the width left. In a 400 by 500 view, content needing 600 at full width is laid out 392
        // wide.
        const int full = getWidth();
        const int w = heightFor (full) > getHeight() ? juce::jmax (0, full - getScrollBarThickness()) : full;
        content->setSize (w, juce::jmax (getHeight(), heightFor (w)));
    }

private:
    std::function<int (int)> heightFor;
};
} // namespace

juce::Component*
ToolWindow::scrolled (juce::Component* content, std::function<int (int)> heightFor, int width, int height)
{
    auto* scroller = new Scroller (content, std::move (heightFor));
    scroller->setSize (width, height);
    return scroller;
}
} // namespace elvane
