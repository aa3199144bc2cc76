#pragma once

#include "ui/ToolWindow.h"

namespace elvane
{
class TabPort;

/** One of a single file's editors in a window of its own, made for the tab it edits: titled and sized
    as the view says (`windowTitle`, `windowLimits`), the view scrolling up and down when the window is
    shorter than the view needs at its width (`heightFor`). The close button only hides the window. */
template <typename View>
class EditorWindow : public ToolWindow
{
public:
    EditorWindow (TabPort* tab, juce::LookAndFeel& laf) : EditorWindow (new View (tab), laf) { }

    View& view() const noexcept { return *content; }

private:
    EditorWindow (View* v, juce::LookAndFeel& laf)
        : ToolWindow (View::windowTitle(),
                      scrolled (v, &View::heightFor, View::windowLimits.width, View::windowLimits.height),
                      laf),
          content (v)
    {
        const auto& l = View::windowLimits;
        setResizeLimits (l.minWidth, l.minHeight, l.maxWidth, l.maxHeight);
    }

    View* content; // owned by the window

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (EditorWindow)
};

class CardsView;
class YoutubeView;
/** A single file's intro and outro editor. */
using CardsWindow = EditorWindow<CardsView>;
/** A single file's YouTube title and description. */
using YoutubeWindow = EditorWindow<YoutubeView>;
} // namespace elvane
