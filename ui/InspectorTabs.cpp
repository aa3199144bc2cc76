/*
 * Shows one page at a time, out of components the caller owns, in a scrolling view below a strip
 * of drawn tabs. A click and a new page list both end in select(), which switches visibility,
 * scrolls to the top and lays the page out. Tab positions are not stored: paint() and mouseUp()
 * both get them from tabBounds(), so a click finds the tab drawn there.
 */
#include "ui/InspectorTabs.h"
#include "base/brand/Palette.h"

namespace elvane
{
namespace
{
const juce::Font tabFont() { return juce::Font (13.0f, juce::Font::bold); }
} // namespace

InspectorTabs::InspectorTabs()
{
    viewport.setViewedComponent (&content, false);
    viewport.setScrollBarsShown (true, false);
    viewport.setScrollBarThickness (8);
    addAndMakeVisible (viewport);
}

InspectorTabs::~InspectorTabs()
{
    // The pages are not owned, so they are only detached. Each component must still exist here,
    // since its parent is read; one that has moved to another parent is left there.
    for (auto& p : pages)
        if (p.component != nullptr && p.component->getParentComponent() == &content)
            content.removeChildComponent (p.component);
}

const InspectorTabs::Page* InspectorTabs::page (int index) const
{
    return juce::isPositiveAndBelow (index, (int) pages.size()) ? &pages[(size_t) index] : nullptr;
}

void InspectorTabs::setPages (std::vector<Page> newPages)
{
    for (auto& p : pages)
        if (p.component != nullptr && p.component->getParentComponent() == &content)
            content.removeChildComponent (p.component);

    pages = std::move (newPages);
    for (auto& p : pages)
        if (p.component != nullptr)
            content.addChildComponent (p.component);

    // The page is shown anew even when the index stays; a new page list is no user choice, so no onChange.
    const int previous = selected;
    // With -1 as the index before, select() fires no onChange. It also clamps: if page 4 was
    // selected and three pages remain, page 2 is shown.
    selected = -1;
    select (previous);
}

void InspectorTabs::select (int index)
{
    const int before = selected;
    selected = juce::jlimit (0, juce::jmax (0, (int) pages.size() - 1), index);
    for (size_t i = 0; i < pages.size(); ++i)
        if (pages[i].component != nullptr)
            pages[i].component->setVisible ((int) i == selected);
    viewport.setViewPosition (0, 0);
    layoutPage();
    repaint();
    // Last, so that a listener finds the new page already laid out. Choosing the selected page
    // again scrolls it to the top but fires nothing.
    if (selected != before && before >= 0 && onChange)
        onChange (selected);
}

juce::Rectangle<int> InspectorTabs::stripBounds() const
{
    auto r = getLocalBounds().reduced (8, 0);
    r.removeFromTop (stripTop);
    return r.removeFromTop (juce::jmin (stripHeight, r.getHeight()));
}

juce::Rectangle<int> InspectorTabs::tabBounds (int index) const
{
    const int n = (int) pages.size();
    // With no pages this turns away every index, so the division by n below is never by zero.
    if (!juce::isPositiveAndBelow (index, n))
        return {};
    const auto strip = stripBounds().reduced (3);
    const auto font = tabFont();
    int sum = 0;
    std::vector<int> natural;
    for (auto& p : pages)
    {
        natural.push_back (font.getStringWidth (p.title) + 20);
        sum += natural.back();
    }
    // Spare width is shared equally, and the last tab takes what rounding leaves. In a strip 297
    // wide, natural widths 60 and 80 give extra = (297 - 140 - 2) / 2 = 77: the first tab is 137
    // wide, the last 158. When the titles do not fit, extra is negative and the tabs before the
    // last shrink to no less than 40.
    const int extra = (strip.getWidth() - sum - 2 * (n - 1)) / n;
    int x = strip.getX();
    for (int i = 0; i < n; ++i)
    {
        const int w = i == n - 1 ? strip.getRight() - x : juce::jmax (40, natural[(size_t) i] + extra);
        if (i == index)
            return { x, strip.getY(), juce::jmax (0, w), strip.getHeight() };
        x += w + 2;
    }
    return {};
}

void InspectorTabs::paint (juce::Graphics& g)
{
    g.setColour (brand::colours::surface);
    g.fillRoundedRectangle (getLocalBounds().toFloat(), 10.0f);
    const auto strip = stripBounds();
    g.setColour (brand::colours::background);
    g.fillRoundedRectangle (strip.toFloat(), 8.0f);

    for (int i = 0; i < (int) pages.size(); ++i)
    {
        const auto r = tabBounds (i);
        if (i == selected)
        {
            g.setColour (brand::colours::control);
            g.fillRoundedRectangle (r.toFloat(), 6.0f);
            g.setColour (juce::Colours::white);
            g.setFont (tabFont());
        }
        else
        {
            g.setColour (brand::colours::secondary);
            g.setFont (juce::Font (13.0f));
        }
        g.drawFittedText (pages[(size_t) i].title, r.reduced (2, 0), juce::Justification::centred, 1, 0.8f);
    }
}

void InspectorTabs::resized()
{
    auto r = getLocalBounds().reduced (8, 0);
    r.removeFromBottom (bottomGap);
    r.setTop (stripBounds().getBottom() + stripGap);
    viewport.setBounds (r);
    layoutPage();
}

void InspectorTabs::layoutPage()
{
    // Room for the scroll bar is left even when it is hidden, so the page keeps its width when the
    // bar appears.
    const int width = juce::jmax (0, viewport.getWidth() - viewport.getScrollBarThickness());
    int height = viewport.getHeight();
    if (auto* p = page (selected))
        if (p->height)
            height = juce::jmax (height, p->height (width));
    content.setSize (width, height);
    if (auto* p = page (selected))
        if (p->component != nullptr)
            p->component->setBounds (0, 0, width, height);
}

void InspectorTabs::mouseUp (const juce::MouseEvent& e)
{
    for (int i = 0; i < (int) pages.size(); ++i)
        if (tabBounds (i).contains (e.getPosition()))
        {
            select (i);
            return;
        }
}
} // namespace elvane
