/*
 * Draws the strip of tabs and turns mouse input into callbacks, keeping no tab data beyond the
 * copy that refresh compares against. Both paint and mouseDown fetch a fresh model and pass it to
 * layoutFor, which fills strip; the painting helpers and the hit tests read their rectangles from
 * there. Hovering and double clicks use the strip as it was last laid out. The hover fields are
 * written only by updateHover; paint reads them to light the part under the mouse.
 */
#include "app/TabStrip.h"

#include "app/update/Update.h"
#include "base/brand/Palette.h"
#include "base/brand/TextDrawing.h"
#include "base/i18n/Lang.h"

#include <cmath>

namespace elvane
{
namespace
{
const juce::Colour stripColour = brand::colours::strip, hoverColour = brand::colours::surface;
constexpr int stripBottom = 38;         // the line under the strip; the active tab joins the content below it
constexpr double progressSteps = 400.0; // finer changes of a job's progress are not worth a repaint
// layoutFor measures the chip's label in this font and paintChip draws it in the same one; if the
// two differ, the label no longer fits its chip.
const juce::Font chipFont() { return juce::Font (12.5f, juce::Font::bold); }
} // namespace

bool TabStrip::Tab::looksLike (const Tab& o) const
{
    // Progress counts as equal when it rounds to the same of 400 steps: 0.500 and 0.501 both give
    // 200, while 0.502 gives 201 and so a repaint.
    return title == o.title && running == o.running && queued == o.queued && unsavedEdits == o.unsavedEdits
           && unsavedProject == o.unsavedProject && saving == o.saving
           && std::lround (progress * progressSteps) == std::lround (o.progress * progressSteps);
}

TabStrip::TabStrip() { setWantsKeyboardFocus (false); }

TabStrip::Model TabStrip::current() const { return model ? model() : Model(); }

void TabStrip::setUpdateVersion (const juce::String& version)
{
    updateVersion = version;
    repaint();
}

void TabStrip::refresh()
{
    const auto now = current().tabs;
    // The sizes come first because this form of std::equal reads as many elements of shown as now
    // has, which would run past the end of a shorter shown.
    const bool same =
        now.size() == shown.size()
        && std::equal (
            now.begin(), now.end(), shown.begin(), [] (const Tab& a, const Tab& b) { return a.looksLike (b); });
    if (same)
        return;
    shown = now;
    repaint();
}

void TabStrip::layoutFor (const Model& m)
{
    StripLayout::Input in;
    in.width = getWidth();
    in.numTabs = (int) m.tabs.size();
    in.active = m.active;
    // Goes in as the scroll position so far and comes back below as the one compute settled on, so
    // each layout starts from the last one's result.
    in.firstVisible = firstVisible;
    if (updateVersion.isNotEmpty())
        in.chipTextWidth = (int) std::ceil (chipFont().getStringWidthFloat (update::chipLabel (updateVersion)));
    strip = StripLayout::compute (in);
    firstVisible = strip.first;
}

void TabStrip::paint (juce::Graphics& g)
{
    const auto m = current();
    // The loop below indexes strip by model position, so the layout has to come from this same m;
    // an older one could hold fewer rectangles than there are tabs.
    layoutFor (m);
    g.setColour (stripColour);
    g.fillRect (0, 0, getWidth(), stripBottom);

    // The line along the strip's bottom, broken under the active tab.
    g.setColour (brand::colours::line);
    const bool hasActive = juce::isPositiveAndBelow (m.active, (int) m.tabs.size());
    const auto activeRect = hasActive ? strip.tabs[(size_t) m.active] : juce::Rectangle<int>();
    // Empty both when no tab is active and when the active one is out of view; the line then runs
    // unbroken. In a strip 800 wide with the active tab from 100 to 260, it covers 0 to 100 and
    // 260 to 800.
    if (activeRect.isEmpty())
        g.fillRect (0, stripBottom, getWidth(), 1);
    else
    {
        g.fillRect (0, stripBottom, activeRect.getX(), 1);
        g.fillRect (activeRect.getRight(), stripBottom, getWidth() - activeRect.getRight(), 1);
    }

    // A tab out of view has an empty rectangle and isn't painted; its running job shows only
    // through the colour of the overflow button.
    bool hiddenJobRuns = false;
    for (int i = 0; i < (int) m.tabs.size(); ++i)
    {
        const auto r = strip.tabs[(size_t) i];
        if (r.isEmpty())
            hiddenJobRuns = hiddenJobRuns || m.tabs[(size_t) i].running;
        else
            paintTab (g, m.tabs[(size_t) i], r, i == m.active, i == hoverTab, i == hoverClose);
    }
    paintOverflow (g, (int) m.tabs.size(), hiddenJobRuns);
    paintPlus (g);
    paintChip (g);
}

void TabStrip::paintTab (juce::Graphics& g,
                         const Tab& t,
                         juce::Rectangle<int> r,
                         bool isActive,
                         bool hovered,
                         bool closeHovered)
{
    if (isActive || hovered)
    {
        juce::Path shape;
        const auto body = juce::Rectangle<float> (
            (float) r.getX(), (float) r.getY(), (float) r.getWidth(), (float) (StripLayout::height - r.getY()));
        shape.addRoundedRectangle (
            body.getX(), body.getY(), body.getWidth(), body.getHeight(), 7.0f, 7.0f, true, true, false, false);
        g.setColour (isActive ? brand::colours::background : hoverColour.withAlpha (0.5f));
        g.fillPath (shape);
    }

    // Status mark: running, waiting, unsaved.
    int textX = r.getX() + 26;
    const float cy = (float) r.getCentreY();
    const float cx = (float) r.getX() + 15.0f;
    if (t.running)
    {
        g.setColour (brand::colours::accent);
        g.fillEllipse (cx - 3.5f, cy - 3.5f, 7.0f, 7.0f);
    }
    else if (t.queued)
    {
        g.setColour (brand::colours::secondary);
        g.drawEllipse (cx - 3.0f, cy - 3.0f, 6.0f, 6.0f, 1.2f);
    }
    else if (t.unsavedEdits || t.unsavedProject)
    {
        g.setColour (brand::colours::dimmed);
        g.fillEllipse (cx - 2.5f, cy - 2.5f, 5.0f, 5.0f);
    }
    else
        textX -= 16;

    const bool showClose = isActive || hovered;
    // The cross takes 30 pixels at the right. On a marked tab 160 wide the title gets 26 to 130,
    // so 104 pixels; on one 40 wide it would get -16, which jmax turns into 0.
    const int textRight = showClose ? r.getRight() - 30 : r.getRight() - 8;
    g.setFont (juce::Font (13.5f, isActive ? juce::Font::bold : juce::Font::plain));
    g.setColour (isActive ? brand::colours::text : hovered ? brand::colours::secondary : brand::colours::dimmed);
    brand::drawText (g,
                     t.title,
                     textX,
                     r.getY(),
                     juce::jmax (0, textRight - textX),
                     r.getHeight(),
                     juce::Justification::centredLeft,
                     true);

    if (showClose)
    {
        // A 9 pixel cross centred in a 20 pixel box that ends 8 from the tab's right edge. hitAt
        // decides what counts as the cross, so its area and this box have to stay in step.
        const float x0 = (float) (r.getRight() - 28) + 5.5f;
        const float y0 = (float) (r.getY() + (r.getHeight() - 20) / 2) + 5.5f;
        g.setColour (closeHovered ? brand::colours::text : brand::colours::dimmed);
        g.drawLine (x0, y0, x0 + 9.0f, y0 + 9.0f, 1.5f);
        g.drawLine (x0 + 9.0f, y0, x0, y0 + 9.0f, 1.5f);
    }

    // A negative progress means there is none to show. The bar leaves 6 pixels free on each side:
    // a tab 160 wide at 0.25 gets 148 * 0.25 = 37 pixels.
    if ((t.running || t.saving) && t.progress >= 0.0)
    {
        const auto bar = juce::Rectangle<float> ((float) r.getX() + 6.0f,
                                                 (float) r.getBottom() - 2.0f,
                                                 (float) (r.getWidth() - 12) * (float) juce::jmin (t.progress, 1.0),
                                                 2.0f);
        // The gradient spans the whole track, not the bar, so its colours stay in place while the
        // bar grows.
        g.setGradientFill (brand::gradient ({ (float) r.getX() + 6.0f, 0.0f }, { (float) r.getRight() - 6.0f, 0.0f }));
        g.fillRect (bar);
    }
}

// count is the number of all the tabs, not just of the hidden ones.
void TabStrip::paintOverflow (juce::Graphics& g, int count, bool hiddenJobRuns)
{
    if (strip.overflow.isEmpty())
        return;
    const auto r = strip.overflow.toFloat();
    g.setColour (hoverColour.withAlpha (hoverOverflow ? 0.9f : 0.5f));
    g.fillRoundedRectangle (r, 6.0f);
    g.setFont (juce::Font (12.5f, juce::Font::bold));
    g.setColour (hiddenJobRuns   ? brand::colours::accent
                 : hoverOverflow ? brand::colours::text
                                 : brand::colours::secondary);
    g.drawText (
        juce::String::fromUTF8 ("▾ ") + juce::String (count), strip.overflow, juce::Justification::centred, false);
}

void TabStrip::paintPlus (juce::Graphics& g)
{
    const auto c = strip.plus.toFloat().getCentre();
    g.setColour (hoverPlus ? brand::colours::text : brand::colours::dimmed);
    g.drawLine (c.x - 5.5f, c.y, c.x + 5.5f, c.y, 1.5f);
    g.drawLine (c.x, c.y - 5.5f, c.x, c.y + 5.5f, 1.5f);
}

void TabStrip::paintChip (juce::Graphics& g)
{
    if (strip.chip.isEmpty())
        return;
    const auto r = strip.chip.toFloat();
    g.setGradientFill (brand::gradient (r.getTopLeft(), r.getTopRight()));
    g.setOpacity (hoverChip ? 1.0f : 0.85f);
    g.fillRoundedRectangle (r, r.getHeight() * 0.5f);
    g.setOpacity (1.0f);
    g.setColour (brand::colours::onGradient);
    g.setFont (chipFont());
    g.drawText (update::chipLabel (updateVersion), strip.chip, juce::Justification::centred, false);
}

void TabStrip::updateHover (juce::Point<int> p)
{
    const auto hit = strip.hitAt (p);
    const int tabIndex = hit.part == StripLayout::Hit::Part::tab ? hit.tab : -1;
    // Holds the tab's index as well, so at most one cross lights up; -1 stands for none.
    const int close = hit.onClose ? tabIndex : -1;
    const bool plus = hit.part == StripLayout::Hit::Part::plus, chip = hit.part == StripLayout::Hit::Part::chip,
               overflow = hit.part == StripLayout::Hit::Part::overflow;
    if (tabIndex == hoverTab && close == hoverClose && plus == hoverPlus && chip == hoverChip
        && overflow == hoverOverflow)
        return;
    hoverTab = tabIndex;
    hoverClose = close;
    hoverPlus = plus;
    hoverChip = chip;
    hoverOverflow = overflow;
    setMouseCursor (chip ? juce::MouseCursor::PointingHandCursor : juce::MouseCursor::NormalCursor);
    repaint();
}

void TabStrip::mouseMove (const juce::MouseEvent& e) { updateHover (e.getPosition()); }
void TabStrip::mouseExit (const juce::MouseEvent&) { updateHover ({ -1, -1 }); }

void TabStrip::mouseDown (const juce::MouseEvent& e)
{
    const auto m = current();
    // The tabs may have changed since the last paint; laying out again makes hit.tab an index into
    // the model as it is now.
    layoutFor (m);
    const auto hit = strip.hitAt (e.getPosition());
    // Calling an empty std::function throws, so a request nobody has set is dropped here.
    auto call = [] (const std::function<void()>& f)
    {
        if (f)
            f();
    };
    auto callWith = [] (const std::function<void (int)>& f, int i)
    {
        if (f)
            f (i);
    };
    using Part = StripLayout::Hit::Part;
    switch (hit.part)
    {
        case Part::plus:
            call (onPlus);
            return;
        case Part::chip:
            call (onChip);
            return;
        case Part::overflow:
            call (onOverflow);
            return;
        case Part::none:
            return;
        case Part::tab:
            break;
    }
    // The cross shows, and so answers, only on the active and the hovered tab.
    const bool close = e.mods.isMiddleButtonDown() || ((hit.tab == m.active || hit.tab == hoverTab) && hit.onClose);
    callWith (close ? onClose : onSelect, hit.tab);
}

void TabStrip::mouseDoubleClick (const juce::MouseEvent& e)
{
    // Only blank strip above the bottom line counts; presses on a tab or button were already
    // handled by mouseDown.
    if (e.getPosition().y >= stripBottom || strip.hitAt (e.getPosition()).part != StripLayout::Hit::Part::none)
        return;
    if (onEmptyDoubleClick)
        onEmptyDoubleClick();
}
} // namespace elvane
