#pragma once

#include "ui/Panel.h"

namespace elvane
{
/** The single-file tab's one-row panel: the Shorts length and the output level. */
class HighlightPanel : public Panel
{
public:
    HighlightPanel();

    void load (const Model&) override;
    void store (Model&) const override;
    void resized() override;

    juce::Slider length;
    juce::ComboBox target;

private:
    juce::Label lengthLabel, targetLabel;
};
} // namespace elvane
