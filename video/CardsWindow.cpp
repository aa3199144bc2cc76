/*
 * Wraps a new cards view in a tool window, then fetches the view back from the window's content,
 * so the base must be built first.
 */
#include "video/CardsWindow.h"

#include "base/i18n/Lang.h"
#include "video/CardsView.h"

namespace elvane
{
CardsWindow::CardsWindow (MainComponent* tab, juce::LookAndFeel& laf)
    : ToolWindow (U ("Elvanist — 인트로·엔딩"),
                  scrolled (new CardsView (tab), &CardsView::heightFor, width, height),
                  laf),
      content (static_cast<CardsView*> (scrolledContent (getContentComponent())))
{
    setResizeLimits (minWidth, minHeight, maxWidth, maxHeight);
}
} // namespace elvane
