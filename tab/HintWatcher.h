#pragma once

#include "base/Juce.h"

#include <functional>

namespace elvane
{
/** Shows the tooltip of whatever the pointer enters inside a tab on the tab's status line: the first
    non-empty tooltip from the entered component up to the tab, on one line. Listens to the mouse over
    all of the tab's descendants, and so also tells when the user acts there (a click or a key). */
class HintWatcher : public juce::MouseListener, private juce::KeyListener
{
public:
    /** `tab` is where the search stops; over `positional` (the header) the tip depends on where the
        pointer is, so moves there are followed too. */
    HintWatcher (juce::Component& tab, juce::Component& positional);
    ~HintWatcher() override;

    /** Whether hints are on (the setting "tooltips"). */
    std::function<bool()> enabled;
    std::function<void (const juce::String&)> show;
    /** The user pressed a mouse button or a key inside the tab. */
    std::function<void()> acted;

    /** The hint for a component: its tooltip or its nearest parent's, up to (not including) `stop`. */
    static juce::String hintFor (juce::Component* c, juce::Component* stop);

    void mouseEnter (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void mouseMove (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent&) override;

private:
    bool keyPressed (const juce::KeyPress&, juce::Component*) override;
    void update (juce::Component* c);

    juce::Component& tab;
    juce::Component& positional;
};
} // namespace elvane
