#include "video/CardsWindow.h"

#include "app/brand/Palette.h"
#include "app/i18n/Lang.h"
#include "video/CardsView.h"

namespace elvane
{
CardsWindow::CardsWindow (MainComponent* tab, juce::LookAndFeel& laf)
    : juce::DocumentWindow (U ("Elvanist — 인트로·엔딩"),
                            brand::colours::background,
                            juce::DocumentWindow::minimiseButton | juce::DocumentWindow::closeButton),
      content (new CardsView (tab))
{
    setUsingNativeTitleBar (true);
    content->setLookAndFeel (&laf);
    content->setSize (width, height);
    setContentOwned (content, true);
    setResizable (true, false);
    setResizeLimits (minWidth, minHeight, maxWidth, maxHeight);
    centreWithSize (getWidth(), getHeight());
}

CardsWindow::~CardsWindow() { content->setLookAndFeel (nullptr); }
} // namespace elvane
