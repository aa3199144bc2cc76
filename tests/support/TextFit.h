#pragma once

// Whether every text a window shows in its labels and buttons is whole: the look and feel says how it
// draws each one (font, box, lines), the same line breaking lays it out, and the box must hold every
// character on lines no wider than it, and must not itself be cut off by the components around it.
#include "base/brand/LookAndFeel.h"
#include "base/brand/WrappedText.h"

#include <typeinfo>
#include <vector>

namespace elvane::test
{
struct CutText
{
    juce::String text, kind, shown;
    juce::Rectangle<int> bounds; // in the root's coordinates

    juce::String describe() const
    {
        return kind + " \"" + text + "\" at " + bounds.toString() + " shows \"" + shown + "\"";
    }
};

namespace textfit
{
inline juce::String kindOf (juce::Component& c)
{
    if (dynamic_cast<juce::ToggleButton*> (&c) != nullptr)
        return "toggle";
    if (dynamic_cast<juce::TextButton*> (&c) != nullptr)
        return "button";
    if (auto* l = dynamic_cast<juce::Label*> (&c))
        return dynamic_cast<juce::ComboBox*> (l->getParentComponent()) != nullptr ? "list" : "label";
    return typeid (c).name();
}

/** `area` of `c` in `root`'s coordinates, cut to what the components between show of it; a viewport
    shows its content by scrolling, so what lies outside it is not cut but scrolled away. */
inline juce::Rectangle<float> visiblePart (juce::Component& root, juce::Component& c, juce::Rectangle<float> area)
{
    auto shown = root.getLocalArea (&c, area);
    for (auto* p = c.getParentComponent(); p != nullptr && p != &root; p = p->getParentComponent())
    {
        if (dynamic_cast<juce::Viewport*> (p) != nullptr
            || dynamic_cast<juce::Viewport*> (p->getParentComponent()) != nullptr)
            return shown;
        shown = shown.getIntersection (root.getLocalArea (p, p->getLocalBounds().toFloat()));
    }
    return shown.getIntersection (root.getLocalBounds().toFloat());
}

inline void collect (juce::Component& root, juce::Component& c, brand::LookAndFeel& laf, std::vector<CutText>& out)
{
    for (auto* child : c.getChildren())
    {
        if (!child->isVisible() || child->getWidth() <= 0 || child->getHeight() <= 0)
            continue;
        // A label drawn in no colour is there for screen readers only (the alert box's message).
        auto* label = dynamic_cast<juce::Label*> (child);
        const bool unseen = label != nullptr && label->findColour (juce::Label::textColourId).isTransparent();
        if (const auto t = laf.drawnText (*child); t.has_value() && t->text.trim().isNotEmpty() && !unseen)
        {
            const brand::WrappedText wrapped (t->text, t->font, t->area.getWidth(), t->maxLines);
            const auto visible = visiblePart (root, *child, t->area);
            const bool cutOff = visible.getWidth() < t->area.getWidth() - 0.5f
                                || visible.getHeight() < juce::jmin (t->area.getHeight(), wrapped.height()) - 0.5f;
            if (!wrapped.isWhole() || !wrapped.fitsHeight (t->area.getHeight()) || cutOff)
                out.push_back ({ t->text,
                                 kindOf (*child) + (cutOff ? " (cut off by its parent)" : ""),
                                 wrapped.lines().joinIntoString (" / "),
                                 root.getLocalArea (child, child->getLocalBounds()) });
        }
        collect (root, *child, laf, out);
    }
}
} // namespace textfit

/** Every label and button under `root` whose text is not shown whole. */
inline std::vector<CutText> cutTexts (juce::Component& root, brand::LookAndFeel& laf)
{
    std::vector<CutText> out;
    textfit::collect (root, root, laf, out);
    return out;
}
} // namespace elvane::test
