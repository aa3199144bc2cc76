/*
 * Draws a settings panel's background, sets up its controls and reads and writes configuration
 * members by type. The add functions hook each combo box, slider and toggle to changed(), which
 * passes the edit on to onChange unless a Loading object holds the loading flag. The readers
 * return a fallback or empty text for a missing or wrongly typed value, so a panel can load from
 * an incomplete configuration.
 */
#include "ui/Panel.h"

#include "base/brand/Brand.h"

namespace elvane
{
Panel::Panel (const juce::String& t) : title (t) { }
Panel::~Panel() = default;

void Panel::setPageLook (bool page)
{
    if (pageLook == page)
        return;
    pageLook = page;
    // The bounds have not changed, so JUCE would not call this itself; a panel whose layout
    // depends on the look needs it.
    resized();
    repaint();
}

void Panel::paint (juce::Graphics& g)
{
    if (!drawsCard)
        return;
    auto r = getLocalBounds().toFloat();
    if (pageLook)
    {
        g.setColour (panelColours::page.withAlpha (0.55f));
        g.fillRoundedRectangle (r, 8.0f);
        return;
    }
    g.setColour (panelColours::card);
    g.fillRoundedRectangle (r, 8.0f);
    g.setColour (juce::Colours::white);
    g.setFont (juce::Font (14.0f, juce::Font::bold));
    // The title takes the rows from 12 to 30, which a panel's own layout has to leave free. The
    // page look draws no title.
    g.drawText (title, 16, 12, getWidth() - 32, 18, juce::Justification::centredLeft, true);
}

// A bool counts as a number (true gives 1.0), but a string such as "5" gives the fallback, as does
// an `object` that is no object.
double Panel::number (const juce::var& object, const char* key, double fallback)
{
    const auto v = object.getProperty (key, {});
    if (v.isInt() || v.isInt64() || v.isDouble() || v.isBool())
        return (double) v;
    return fallback;
}

juce::String Panel::text (const juce::var& object, const char* key)
{
    const auto v = object.getProperty (key, {});
    return v.isString() ? v.toString() : juce::String();
}

// Numbers count too: 0 is false, any other is true. The string "true" gives the fallback.
bool Panel::flag (const juce::var& object, const char* key, bool fallback)
{
    const auto v = object.getProperty (key, {});
    if (v.isBool() || v.isInt() || v.isInt64() || v.isDouble())
        return (bool) v;
    return fallback;
}

// The var only refers to its object, so the change reaches every holder of that object despite the
// const. When `object` holds none, nothing is written.
void Panel::put (const juce::var& object, const char* key, const juce::var& value)
{
    if (auto* o = object.getDynamicObject())
        o->setProperty (key, value);
}

juce::ComboBox& Panel::addCombo (juce::ComboBox& box)
{
    addAndMakeVisible (box);
    // This takes the control's only onChange slot: a panel that sets its own handler afterwards
    // must call changed() from it.
    box.onChange = [this] { changed(); };
    return box;
}

juce::Slider& Panel::addSlider (juce::Slider& s, double min, double max, double step, const juce::String& suffix)
{
    s.setSliderStyle (juce::Slider::LinearHorizontal);
    s.setTextBoxStyle (juce::Slider::TextBoxRight, false, 64, 24);
    s.setRange (min, max, step);
    s.setTextValueSuffix (suffix);
    s.setColour (juce::Slider::trackColourId, panelColours::accent);
    s.setColour (juce::Slider::thumbColourId, juce::Colours::white);
    s.setColour (juce::Slider::backgroundColourId, panelColours::background);
    s.setColour (juce::Slider::textBoxTextColourId, juce::Colours::white);
    s.setColour (juce::Slider::textBoxOutlineColourId, juce::Colours::transparentBlack);
    s.onValueChange = [this] { changed(); };
    addAndMakeVisible (s);
    return s;
}

juce::ToggleButton& Panel::addToggle (juce::ToggleButton& t, const juce::String& caption)
{
    t.setButtonText (caption);
    t.setColour (juce::ToggleButton::tickColourId, panelColours::accent);
    t.setColour (juce::ToggleButton::textColourId, juce::Colours::white);
    t.onClick = [this] { changed(); };
    addAndMakeVisible (t);
    return t;
}

juce::Label& Panel::addLabel (juce::Label& l, const juce::String& caption)
{
    l.setText (caption, juce::dontSendNotification);
    styleLabel (l);
    l.setMinimumHorizontalScale (0.7f);
    addAndMakeVisible (l);
    return l;
}

// Loading puts back the flag it found, so when one load runs inside another, edits stay silent
// until the outer one ends.
void Panel::changed()
{
    if (!loading && onChange)
        onChange();
}
int Panel::wholeWidth (juce::Label& label)
{
    auto& laf = label.getLookAndFeel();
    return (int) std::ceil (laf.getLabelFont (label).getStringWidthFloat (label.getText()))
           + laf.getLabelBorderSize (label).getLeftAndRight();
}

int Panel::wholeWidth (juce::ComboBox& box)
{
    // The list draws its text in a label that leaves 30 pixels for the arrow.
    constexpr int arrow = 30, labelBorder = 10;
    const auto font = box.getLookAndFeel().getComboBoxFont (box);
    float widest = 0.0f;
    for (int i = 0; i < box.getNumItems(); ++i)
        widest = juce::jmax (widest, font.getStringWidthFloat (box.getItemText (i)));
    // Rounded up so that no fraction of a pixel is cut off: a widest item of 90.2 gives 91 + 30 +
    // 10 + 2 = 133. An empty list gives 42.
    return (int) std::ceil (widest) + arrow + labelBorder + 2;
}
} // namespace elvane
