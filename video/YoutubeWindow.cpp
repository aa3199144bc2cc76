/*
 * Puts a new YoutubeView into a scrolling tool window and keeps a typed pointer to it.
 */
#include "video/YoutubeWindow.h"

#include "base/i18n/Lang.h"
#include "video/YoutubeView.h"

namespace elvane
{
// The base is constructed before `content`, which can therefore fetch the view back from the
// window.
YoutubeWindow::YoutubeWindow (MainComponent* tab, juce::LookAndFeel& laf)
    : ToolWindow (U ("Elvanist — 유튜브 설명란"),
                  scrolled (new YoutubeView (tab), &YoutubeView::heightFor, width, height),
                  laf),
      content (static_cast<YoutubeView*> (scrolledContent (getContentComponent())))
{
    setResizeLimits (minWidth, minHeight, maxWidth, maxHeight);
}
} // namespace elvane
