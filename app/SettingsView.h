#pragma once

#include "base/Juce.h"
#include "base/i18n/Lang.h"

#include <functional>

namespace elvane
{
class Shared;

/** The four preferences the rest of the application reads from the settings: the interface language
    (applied by a restart), hardware video encoding, completion notifications and the automatic update
    check. Every change is stored and saved at once. */
class SettingsView : public juce::Component
{
public:
    explicit SettingsView (Shared& shared);

    static constexpr int width = 420, height = 476;

    /** Set by the shell: asks for the restart into the chosen language. */
    std::function<void()> onRestart;

    /** The language last chosen here, or the stored one at construction. */
    Lang chosen() const noexcept { return chosenLang; }
    /** The language button of `l`. */
    juce::ToggleButton& languageButton (Lang l) noexcept;

    juce::ToggleButton ko, ja, en;
    juce::TextButton restart;
    juce::ToggleButton hardware, notifications, updates;

    void paint (juce::Graphics&) override;
    void resized() override;

private:
    void choose (Lang l);
    void showRestart();
    /** The height of a toggle's row at `width`: taller when its text takes two lines. */
    static int rowFor (juce::ToggleButton& toggle, int width);

    Shared& shared;
    Lang chosenLang;
    juce::Rectangle<int> languageHeading, restartNote, videoHeading, hardwareNote, notifyHeading, updateHeading;
};
} // namespace elvane
