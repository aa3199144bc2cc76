/*
 * Wraps a component in a native-titled window that owns it and takes its size, so the content
 * needs a size, as sized gives it, before construction.
 */
#include "app/ToolWindow.h"

#include "app/brand/Palette.h"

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
    setContentOwned (content, true);
    setResizable (true, false);
    centreWithSize (getWidth(), getHeight());
}

ToolWindow::~ToolWindow()
{
    // The base class deletes the content only after this body, so it can still be detached from
    // laf here.
    if (auto* c = getContentComponent())
        c->setLookAndFeel (nullptr);
}

juce::Component* ToolWindow::sized (juce::Component* content, int width, int height)
{
    content->setSize (width, height);
    return content;
}
} // namespace elvane
