#include "tab/HintWatcher.h"

namespace elvane
{
namespace
{
/** Stands for a line break when a tooltip is shown on the one status line. */
juce::String lineJoin() { return juce::String::fromUTF8 ("   \xc2\xb7   "); }
} // namespace

HintWatcher::HintWatcher (juce::Component& t, juce::Component& p) : tab (t), positional (p)
{
    tab.addMouseListener (this, true);
    tab.addKeyListener (this);
}

HintWatcher::~HintWatcher()
{
    tab.removeKeyListener (this);
    tab.removeMouseListener (this);
}

void HintWatcher::mouseDown (const juce::MouseEvent&)
{
    if (acted)
        acted();
}

bool HintWatcher::keyPressed (const juce::KeyPress&, juce::Component*)
{
    if (acted)
        acted();
    return false; // only watching: the key goes on to whoever handles it
}

juce::String HintWatcher::hintFor (juce::Component* c, juce::Component* stop)
{
    juce::String tip;
    for (; c != nullptr && c != stop && tip.isEmpty(); c = c->getParentComponent())
        if (auto* client = dynamic_cast<juce::TooltipClient*> (c))
            tip = client->getTooltip();
    return tip.replace ("\r\n", "\n").replace ("\n", lineJoin());
}

void HintWatcher::update (juce::Component* c)
{
    if (show)
        show (enabled && !enabled() ? juce::String() : hintFor (c, &tab));
}

void HintWatcher::mouseEnter (const juce::MouseEvent& e)
{
    if (e.eventComponent != &tab)
        update (e.eventComponent);
}

void HintWatcher::mouseExit (const juce::MouseEvent& e)
{
    if (e.eventComponent != &tab && show)
        show ({});
}

void HintWatcher::mouseMove (const juce::MouseEvent& e)
{
    // Elsewhere the tip is the same all over a component; over the header only the source's name has one.
    if (e.eventComponent == &positional || e.eventComponent == &tab)
        update (e.eventComponent);
}
} // namespace elvane
