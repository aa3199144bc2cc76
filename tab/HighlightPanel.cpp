/*
 * Shows two settings of the configuration in one row: a length in seconds and an output level.
 * load fills the two controls from the model, store writes them back into the same two keys, and
 * resized shares out the row.
 */
#include "tab/HighlightPanel.h"

#include "base/i18n/Lang.h"
#include "protocol/ConfigSchema.h"
#include "tab/AudioPanel.h"

namespace elvane
{
HighlightPanel::HighlightPanel() : Panel (U ("숏츠 하이라이트"))
{
    drawsCard = false;

    const auto lengthTip =
        U ("파형 위 후보 칩을 누르거나 파형 아래 손잡이로 정한 지점이 숏츠 시작점. 거기서부터 이 길이만큼 "
           "잘라 세로 숏츠(3분 안)로 만듦. 가로 영상은 곡 전체로 만듦.");
    addLabel (lengthLabel, U ("숏츠 길이"));
    addSlider (length, protocol::range::segSecSingle, U (" 초"));
    lengthLabel.setTooltip (lengthTip);
    length.setTooltip (lengthTip);

    addLabel (targetLabel, U ("출력 레벨"));
    // load and store turn these ids into the configuration's values and back through
    // AudioPanel::targetValues(), so ids and list have to agree.
    target.addItem (U ("원본 (TP -1 dB 지킴)"), 1);
    target.addItem (U ("유튜브 -14 LUFS"), 2);
    addCombo (target);
    target.setTooltip (U ("숏츠·영상 음원 레벨. 유튜브 -14 LUFS 로 맞추면 유튜브에서 소리 크기가 안 깎임"));

    length.setValue (protocol::defaults::segSecSingle, juce::dontSendNotification);
    target.setSelectedId (1, juce::dontSendNotification);
}

void HighlightPanel::load (const Model& m)
{
    const Loading scope (*this);
    // This panel only ever shows a single file's highlight, whatever the configuration's mode says.
    const auto defaults = m.config.getProperty (protocol::key::defaults, {});
    const auto output = m.config.getProperty (protocol::key::output, {});
    // Set without notification, so that showing a loaded value does not look like an edit by the
    // user.
    length.setValue (number (defaults, protocol::key::segSec, protocol::defaults::segSecSingle),
                     juce::dontSendNotification);
    target.setSelectedId (AudioPanel::itemFor (AudioPanel::targetValues(), text (output, protocol::key::target)),
                          juce::dontSendNotification);
}

void HighlightPanel::store (Model& m) const
{
    // A var that holds an object shares it rather than copying it, so writing through the returned
    // value changes the model's own configuration.
    put (m.config.getProperty (protocol::key::defaults, {}), protocol::key::segSec, length.getValue());
    put (m.config.getProperty (protocol::key::output, {}),
         protocol::key::target,
         AudioPanel::valueFor (AudioPanel::targetValues(), target.getSelectedId()));
}

void HighlightPanel::resized()
{
    auto r = getLocalBounds();
    const int labelWidth = currentLang() == Lang::ko ? 64 : 92;
    // The list as wide as its longest choice, as long as the slider keeps most of the row.
    const int comboWidth = juce::jmin (juce::jmax (210, wholeWidth (target)), r.getWidth() * 2 / 5);

    target.setBounds (r.removeFromRight (comboWidth));
    r.removeFromRight (6);
    targetLabel.setBounds (r.removeFromRight (labelWidth));
    r.removeFromRight (18);
    lengthLabel.setBounds (r.removeFromLeft (labelWidth));
    length.setBounds (r);
}
} // namespace elvane
