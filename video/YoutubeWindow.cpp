#include "video/YoutubeWindow.h"

#include "app/brand/Palette.h"
#include "app/i18n/Lang.h"
#include "video/YoutubeView.h"

namespace elvane
{
YoutubeWindow::YoutubeWindow (MainComponent* tab, juce::LookAndFeel& laf)
    : juce::DocumentWindow (U ("Elvanist — 유튜브 설명란"),
                            brand::colours::background,
                            juce::DocumentWindow::minimiseButton | juce::DocumentWindow::closeButton),
      content (new YoutubeView (tab))
{
    setUsingNativeTitleBar (true);
    content->setLookAndFeel (&laf);
    content->setSize (width, height);
    setContentOwned (content, true);
    setResizable (true, false);
    setResizeLimits (minWidth, minHeight, maxWidth, maxHeight);
    centreWithSize (getWidth(), getHeight());
}

YoutubeWindow::~YoutubeWindow() { content->setLookAndFeel (nullptr); }
} // namespace elvane
