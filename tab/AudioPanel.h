#pragma once

#include "ui/Panel.h"

namespace elvane
{
/** The album-wide audio settings: section and crossfade lengths, fade curve, level matching,
    output target, ending, beat-matched joins, bass swap and limiter. */
class AudioPanel : public Panel
{
public:
    AudioPanel();

    void load (const Model&) override;
    void store (Model&) const override;
    void resized() override;
    /** Seven rows of label and control, and the two toggles, in the page look. */
    int preferredHeight() const override { return 480; }

    /** Item of a combo box for a stored string: the 1-based position in `values`, 1 when unknown. */
    static int itemFor (const juce::StringArray& values, const juce::String& stored);
    /** The stored string for a combo box's selection (item 1 when nothing is selected). */
    static juce::String valueFor (const juce::StringArray& values, int selectedId);

    static const juce::StringArray& curveValues();
    static const juce::StringArray& levelValues();
    static const juce::StringArray& targetValues();
    static const juce::StringArray& endingValues();
    static const juce::StringArray& beatMatchValues();

    juce::Slider section, fade;
    juce::ComboBox curve, level, target, ending, beatMatch;
    juce::ToggleButton bassSwap, limiter;

private:
    juce::Label sectionLabel, fadeLabel, curveLabel, levelLabel, targetLabel, endingLabel, beatMatchLabel;
};
} // namespace elvane
