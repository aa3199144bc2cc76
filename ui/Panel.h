#pragma once

#include "base/Juce.h"
#include "base/brand/Palette.h"
#include "model/Model.h"
#include "protocol/ConfigSchema.h"

#include <functional>

namespace elvane
{
/** Base of the settings panels: reads its controls from the configuration and writes them back.
    Setting controls while loading fires nothing, so a load never looks like an edit. */
class Panel : public juce::Component
{
public:
    explicit Panel (const juce::String& title = {});
    ~Panel() override;

    /** Fired when the user changes any control (never while loading). */
    std::function<void()> onChange;

    virtual void load (const Model&) { }
    /** Writes the controls into the objects the configuration already holds; creates none. */
    virtual void store (Model&) const { }
    virtual int preferredHeight() const { return 420; }

    /** The compact look used when the panel is an inspector page. */
    void setPageLook (bool page);
    bool isPageLook() const noexcept { return pageLook; }
    bool isLoading() const noexcept { return loading; }
    const juce::String& getTitle() const noexcept { return title; }

    void paint (juce::Graphics&) override;

    /** The width that shows a label's text whole on one line, and a list's longest item whole beside
        its arrow, in the fonts they are drawn with. */
    static int wholeWidth (juce::Label& label);
    static int wholeWidth (juce::ComboBox& box);

    // Reading and writing members of configuration objects.
    static double number (const juce::var& object, const char* key, double fallback);
    static juce::String text (const juce::var& object, const char* key);
    static bool flag (const juce::var& object, const char* key, bool fallback);
    static void put (const juce::var& object, const char* key, const juce::var& value);

protected:
    juce::ComboBox& addCombo (juce::ComboBox& box);
    juce::Slider& addSlider (juce::Slider& slider, double min, double max, double step, const juce::String& suffix);
    juce::Slider& addSlider (juce::Slider& slider, protocol::range::Span span, const juce::String& suffix)
    {
        return addSlider (slider, span.min, span.max, span.step, suffix);
    }
    juce::ToggleButton& addToggle (juce::ToggleButton& toggle, const juce::String& text);
    juce::Label& addLabel (juce::Label& label, const juce::String& text);
    void changed();

    /** Holds the loading flag for the lifetime of a load. */
    struct Loading
    {
        explicit Loading (Panel& p) : panel (p), previous (p.loading) { panel.loading = true; }
        ~Loading() { panel.loading = previous; }
        Panel& panel;
        bool previous;
    };

    /** Whether the panel draws its own card (the inline highlight panel does not). */
    bool drawsCard = true;

private:
    juce::String title;
    bool loading = false, pageLook = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Panel)
};

/** Colours shared by the panels' controls. */
namespace panelColours
{
inline const juce::Colour accent = brand::colours::accent, background = brand::colours::line,
                          card = brand::colours::surface, page = brand::colours::control,
                          label = brand::colours::secondary;
}
} // namespace elvane
