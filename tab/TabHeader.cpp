/*
 * Draws a tab's top band, lays out its buttons and passes clicks on as callbacks. setSource()
 * stores what paint() draws; apply() sets the buttons' texts and visibility, then calls resized(),
 * which packs the visible ones against the right edge. paint() reads those positions to find the
 * room left for the source's name and keeps the name's rectangle in nameRect, which getTooltip()
 * tests against the pointer. Some button widths depend on the mode, so when both change,
 * setSource() belongs before apply().
 */
#include "tab/TabHeader.h"

#include "base/brand/Brand.h"
#include "base/brand/Palette.h"
#include "base/brand/TextDrawing.h"
#include "base/i18n/Lang.h"

namespace elvane
{
namespace
{
const juce::Colour lineColour = brand::colours::line, dim = brand::colours::dimmed, accent = brand::colours::accent;

/** Where the mode and the source's name start, right of the mark and the product name. */
constexpr int nameLeft = 216;
/** The mark and the product name: a release there shows the credits. */
constexpr int brandWidth = 206;
// 14 above and 36 for the button leave 14 below in the 64-pixel band, so the row sits centred.
constexpr int buttonTop = 14, buttonHeight = 36, rightMargin = 16;

// Rounded up, so a width of 57.2 gives 58 and no fraction of a pixel is lost.
int textWidth (const juce::String& text, float size)
{
    return juce::roundToInt (std::ceil (juce::Font (size).getStringWidthFloat (text)));
}

/** A path with the home folder written as "~". */
juce::String tildePath (const juce::File& f)
{
    const auto home = juce::File::getSpecialLocation (juce::File::userHomeDirectory).getFullPathName();
    const auto path = f.getFullPathName();
    // The slash keeps out a sibling that begins the same way: with the home /home/me, /home/me/a
    // becomes ~/a, but /home/me2/a stays whole.
    if (home.isNotEmpty() && (path == home || path.startsWith (home + "/")))
        return "~" + path.substring (home.length());
    return path;
}

// A hidden button takes no room in resized(); a disabled one keeps its place.
void show (juce::Component& c, const TabControls::Control& state)
{
    c.setVisible (state.visible);
    c.setEnabled (state.enabled);
}
} // namespace

TabHeader::TabHeader()
{
    menu.setButtonText (U ("☰"));
    menu.setTooltip (U ("메뉴"));
    // The callback is tested at the click, so the owner may set it after construction.
    menu.onClick = [this]
    {
        if (onMenu)
            onMenu();
    };
    addAndMakeVisible (menu);

    jobs.setButtonText (U ("작업"));
    jobs.setTooltip (U ("지금 걸려 있는 작업 목록 (모든 탭)"));
    jobs.onClick = [this]
    {
        if (onJobs)
            onJobs();
    };
    addAndMakeVisible (jobs);

    analyse.onClick = [this]
    {
        if (onAnalyse)
            onAnalyse();
    };
    // Added hidden, like the ticks and the render button below; apply() decides when they show.
    addChildComponent (analyse);

    videoTick.setButtonText (U ("영상"));
    videoTick.setTooltip (U ("렌더 끝나면 MP4 영상·썸네일까지 이어서 만듦"));
    shortsTick.setButtonText (U ("숏츠"));
    shortsTick.setTooltip (U ("렌더 끝나면 세로 숏츠(3분 안)까지 이어서 만듦"));
    for (auto* t : { &videoTick, &shortsTick })
    {
        t->setColour (juce::ToggleButton::tickColourId, accent);
        t->setColour (juce::ToggleButton::textColourId, juce::Colours::white);
        t->onClick = [this]
        {
            // The toggle has already flipped when onClick runs, so these are the new states.
            if (onTicks)
                onTicks (videoTick.getToggleState(), shortsTick.getToggleState());
        };
        addChildComponent (*t);
    }

    render.getProperties().set ("brandPrimary", true);
    render.onClick = [this]
    {
        if (onRender)
            onRender();
    };
    addChildComponent (render);
}

void TabHeader::setSource (const juce::File& src, TabMode m, const juce::File& out, const juce::String& name)
{
    source = src;
    shownName = name;
    mode = m;
    outDir = out;
    repaint();
}

void TabHeader::apply (const TabControls& c)
{
    analyse.setButtonText (c.analyse.text);
    show (analyse, c.analyse);
    show (videoTick, c.videoTick);
    show (shortsTick, c.shortsTick);
    render.setButtonText (c.render.text);
    render.setTooltip (c.render.tooltip);
    show (render, c.render);
    resized();
}

void TabHeader::setJobsCount (int n)
{
    // Zero or less shows the bare word. The slot in resized() has a fixed width, so a new count
    // needs no layout.
    const auto text = n <= 0 ? U ("작업") : U ("작업 ") + juce::String (n);
    if (jobs.getButtonText() != text)
        jobs.setButtonText (text);
}

void TabHeader::setTicks (bool video, bool shorts)
{
    // No notification, or setting the stored states would call onTicks as if the user had clicked.
    videoTick.setToggleState (video, juce::dontSendNotification);
    shortsTick.setToggleState (shorts, juce::dontSendNotification);
}

void TabHeader::resized()
{
    const bool single = mode == TabMode::single;
    // 34 is added to the text's width, with 56 as the least: a text of 20 gives 56, one of 30
    // gives 64.
    const auto tickWidth = [] (juce::ToggleButton& t)
    { return juce::jmax (56, textWidth (t.getButtonText(), 14.0f) + 34); };
    struct Slot
    {
        juce::Component* c;
        int width, gap;
    };
    // Left to right; a gap is the space after its button and counts only while that button is
    // visible.
    const Slot slots[] = { { &menu, 40, 8 },
                           { &jobs, 80, 20 },
                           { &analyse, single ? 130 : 80, 4 },
                           { &videoTick, tickWidth (videoTick), 8 },
                           { &shortsTick, tickWidth (shortsTick), 8 },
                           { &render, single ? 120 : 100, 0 } };

    int total = 0, lastGap = 0;
    for (auto& s : slots)
        if (s.c->isVisible())
        {
            total += s.width + s.gap;
            lastGap = s.gap;
        }
    // The last visible button has nothing after it. With just menu and jobs, 40 + 8 + 80 + 20 =
    // 148 less 20 is 128, so in a width of 1000 the row starts at 856 and ends at 984.
    total -= lastGap;

    // A parent lower than the full band shortens the buttons, down to 0 but not below.
    const int h = juce::jlimit (0, buttonHeight, getParentHeight() - buttonTop);
    int x = getWidth() - rightMargin - total;
    for (auto& s : slots)
        if (s.c->isVisible())
        {
            s.c->setBounds (x, buttonTop, s.width, h);
            x += s.width + s.gap;
        }
}

juce::String TabHeader::sourceName() const
{
    if (shownName.isNotEmpty())
        return shownName;
    // A folder keeps its whole name, since "Vol.1" would otherwise lose ".1". The album mode
    // covers a folder that isDirectory() cannot find on disk.
    return source.isDirectory() || mode == TabMode::album ? source.getFileName() : source.getFileNameWithoutExtension();
}

void TabHeader::paint (juce::Graphics& g)
{
    brand::drawLogo (g, { 16.0f, 12.0f, 40.0f, 40.0f });
    brand::drawGradientText (g, "Elvanist", { 66, 12, 140, 40 }, 24.0f);

    // Emptied first, so that without a source no old rectangle remains for the tooltip.
    nameRect = {};
    if (source != juce::File())
    {
        int right = getWidth() - rightMargin;
        for (auto* b : { (juce::Component*) &menu, (juce::Component*) &jobs, (juce::Component*) &analyse })
            if (b->isVisible())
                right = juce::jmin (right, b->getX());
        // Ends 12 before the leftmost visible button: with the menu at 856 the name gets 856 - 12
        // - 216 = 628. A narrow window gives 0, not a negative width.
        const int room = juce::jmax (0, right - 12 - nameLeft);

        g.setColour (dim);
        g.setFont (juce::Font (11.5f, juce::Font::bold));
        g.drawText (mode == TabMode::single ? U ("곡 하나") : U ("Elvane"),
                    nameLeft,
                    8,
                    room,
                    20,
                    juce::Justification::topLeft,
                    true);

        const auto name = sourceName();
        const juce::Font nameFont (15.0f, juce::Font::bold);
        const int w = juce::jmin (room, juce::roundToInt (std::ceil (nameFont.getStringWidthFloat (name))));
        g.setColour (juce::Colours::white);
        g.setFont (nameFont);
        brand::drawText (g, name, nameLeft, 32, w, 22, juce::Justification::centredLeft, true);
        nameRect = { nameLeft, 8, w, 48 };
    }

    g.setColour (lineColour);
    g.fillRect (0, getHeight() - 1, getWidth(), 1);
}

void TabHeader::mouseUp (const juce::MouseEvent& e)
{
    // Only the place of the release counts, not where the press began.
    if (e.eventComponent == this && juce::Rectangle<int> (0, 0, brandWidth, height).contains (e.getPosition())
        && onCredits)
        onCredits();
}

juce::String TabHeader::getTooltip()
{
    if (source == juce::File() || !nameRect.contains (getMouseXYRelative()))
        return {};
    return U ("원본: ") + tildePath (source) + "\n" + U ("결과 폴더: ") + tildePath (outDir);
}
} // namespace elvane
