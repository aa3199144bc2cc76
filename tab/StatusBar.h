#pragma once

#include "base/Juce.h"
#include "base/brand/Palette.h"
#include "tab/TabControls.h"

#include <functional>

namespace elvane
{
/** The strip along the bottom of a tab: the progress of the running job just above its line, the
    status text (or the hint for the control under the pointer), the running job's elapsed time, the
    preview volume and the "Output folder" button. */
class StatusBar : public juce::Component
{
public:
    /** The bar proper; the component is progressHeight taller, for the progress line above it. */
    static constexpr int height = 44, progressHeight = 3;

    StatusBar();

    /** A routine text (progress, "Saving done"). While a result is held it waits behind it. */
    void setStatus (const juce::String& text, juce::Colour colour);
    /** A text the user must get to read (a refusal, "Preset saved"): it stays, over routine texts and
        hints, until the user acts next (releaseResult). */
    void setResult (const juce::String& text, juce::Colour colour);
    /** The user acted: a held result gives way to the newest routine text that came after it. */
    void releaseResult();
    bool holdsResult() const noexcept { return held; }
    /** The text shown (the held result, else the newest routine text). */
    const juce::String& statusText() const noexcept { return text; }
    juce::Colour statusColour() const noexcept { return colour; }
    void setHint (const juce::String& hint);
    const juce::String& hint() const noexcept { return hintText; }
    /** The running job: its progress (negative: none reported) and when it started (0: no job runs). */
    void setJob (double progress, double startMs);
    double shownProgress() const noexcept { return progress; }
    void setVolume (double v);
    void apply (const TabControls& controls);

    /** The user moved the volume slider. */
    std::function<void (double)> onVolume;
    std::function<void()> onOutFolder;

    juce::Slider& volumeSlider() noexcept { return volume; }
    juce::Button& outFolderButton() noexcept { return outFolder; }

    void paint (juce::Graphics&) override;
    void resized() override;

private:
    juce::Rectangle<int> bar() const { return getLocalBounds().withTrimmedTop (progressHeight); }
    void paintSpeaker (juce::Graphics&) const;
    juce::String elapsedText() const;

    juce::String text, hintText, waiting;
    juce::Colour colour = brand::colours::secondary, waitingColour;
    bool held = false, hasWaiting = false;
    double progress = -1.0, jobStartMs = 0.0;
    juce::Slider volume;
    juce::TextButton outFolder;

    JUCE_DECLARE_NON_COPYABLE (StatusBar)
};
} // namespace elvane
