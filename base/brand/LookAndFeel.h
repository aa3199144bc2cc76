#pragma once

#include "base/Juce.h"

#include <optional>

namespace elvane::brand
{
/** The one dark theme: palette, widget colours, embedded interface faces, buttons and alert boxes. */
class LookAndFeel : public juce::LookAndFeel_V4
{
public:
    LookAndFeel();

    /** Japanese text gets its own face; set once at start-up from the interface language. */
    void setJapanese (bool j) { japanese = j; }
    bool isJapanese() const { return japanese; }

    juce::Typeface::Ptr getTypefaceForFont (const juce::Font&) override;

    void drawButtonBackground (juce::Graphics&,
                               juce::Button&,
                               const juce::Colour& backgroundColour,
                               bool highlighted,
                               bool down) override;
    juce::Font getTextButtonFont (juce::TextButton&, int buttonHeight) override;
    void drawButtonText (juce::Graphics&, juce::TextButton&, bool highlighted, bool down) override;

    /** A component's own text as this look draws it (a label's, a button's): the text, its font, the
        box it goes in and how many lines it may take; nothing for other components. The drawing and
        the checks that every text fits whole read the same. */
    struct DrawnText
    {
        juce::String text;
        juce::Font font;
        juce::Rectangle<float> area;
        int maxLines = 1;
    };
    std::optional<DrawnText> drawnText (juce::Component&);

    // Texts are broken into lines by the language's rules and never squeezed.
    void drawLabel (juce::Graphics&, juce::Label&) override;
    void drawToggleButton (juce::Graphics&, juce::ToggleButton&, bool highlighted, bool down) override;
    juce::Rectangle<int>
    getTooltipBounds (const juce::String& text, juce::Point<int> screenPos, juce::Rectangle<int> parentArea) override;
    void drawTooltip (juce::Graphics&, const juce::String& text, int width, int height) override;

    void layoutFileBrowserComponent (juce::FileBrowserComponent&,
                                     juce::DirectoryContentsDisplayComponent*,
                                     juce::FilePreviewComponent*,
                                     juce::ComboBox* currentPathBox,
                                     juce::TextEditor* filenameBox,
                                     juce::Button* goUpButton) override;

    void drawAlertBox (juce::Graphics&,
                       juce::AlertWindow&,
                       const juce::Rectangle<int>& textArea,
                       juce::TextLayout&) override;
    int getAlertWindowButtonHeight() override { return 34; }
    juce::Font getAlertWindowTitleFont() override { return juce::Font (19.0f, juce::Font::bold); }
    juce::Font getAlertWindowMessageFont() override { return juce::Font (14.5f); }
    juce::Font getAlertWindowFont() override { return juce::Font (14.5f); }

    /** A copy of an OpenType/TrueType file whose line is `factor` em high, 80 % of it above the
        baseline, without line gap, in the hhea and OS/2 tables alike. Data that is too short or lacks
        one of the tables comes back unchanged. */
    static juce::MemoryBlock withVerticalMetrics (const void* data, size_t size, float factor);

    /** The colour scheme behind every widget colour not set by name. */
    static ColourScheme brandScheme();

    /** True for a button drawn as the brand's primary button (component property "brandPrimary"). */
    static bool isPrimary (const juce::Component& c);

    /** Name under which the faces that cover what the interface face lacks are reached. */
    static const char* fallbackFontName() noexcept { return "Elvanist Fallback"; }

private:
    bool japanese = false;
};
} // namespace elvane::brand
