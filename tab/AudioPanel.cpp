/*
 * Shows the album's audio settings as sliders, combo boxes and toggles. The constructor fills the
 * controls and gives the sliders and combo boxes their starting values; load reads m.config
 * through AudioSettings into the controls, and store gathers them into a new AudioSettings that it
 * writes back to m.config. The combo boxes hold display texts only, so itemFor and valueFor go
 * between an item's id and the stored string by position. That needs each box's texts to stand in
 * the order of its value list.
 */
#include "tab/AudioPanel.h"

#include "base/i18n/Lang.h"
#include "model/AudioSettings.h"
#include "protocol/ConfigSchema.h"

namespace elvane
{
namespace key = protocol::key;

namespace
{
// Ids start at 1 because JUCE uses 0 for no selection: the text at index 2 gets id 3.
void fill (juce::ComboBox& box, const juce::StringArray& texts)
{
    for (int i = 0; i < texts.size(); ++i)
        box.addItem (texts[i], i + 1);
}
} // namespace

const juce::StringArray& AudioPanel::curveValues() { return AudioSettings::curves(); }
const juce::StringArray& AudioPanel::levelValues() { return AudioSettings::levels(); }
const juce::StringArray& AudioPanel::targetValues() { return AudioSettings::targets(); }
const juce::StringArray& AudioPanel::endingValues() { return AudioSettings::endings(); }

const juce::StringArray& AudioPanel::beatMatchValues() { return AudioSettings::beatMatches(); }

// Position 2 gives item 3; position 0 and the -1 of an unknown string both give item 1. An unknown
// string thus shows as the first choice, and the next store writes that choice in its place.
int AudioPanel::itemFor (const juce::StringArray& values, const juce::String& stored)
{
    const int i = values.indexOf (stored);
    return i > 0 ? i + 1 : 1;
}

// Undoes itemFor: with three values, id 3 reads values[2], and id 4 falls back to values[0].
juce::String AudioPanel::valueFor (const juce::StringArray& values, int selectedId)
{
    return juce::isPositiveAndNotGreaterThan (selectedId, values.size()) ? values[selectedId - 1] : values[0];
}

AudioPanel::AudioPanel() : Panel (U ("오디오"))
{
    addLabel (sectionLabel, U ("구간 길이"));
    addSlider (section, protocol::range::segSecAlbum, U (" 초"));
    addLabel (fadeLabel, U ("크로스페이드"));
    addSlider (fade, protocol::range::fadeSec, U (" 초"));

    addLabel (curveLabel, U ("페이드 곡선"));
    // A new choice needs its text here and its stored string at the same position in
    // curveValues(); the other boxes pair up the same way.
    fill (curve, { U ("로그 (기본)"), "equal-power", U ("직선") });
    addCombo (curve);

    addLabel (levelLabel, U ("곡별 레벨"));
    fill (level, { U ("마스터 그대로"), U ("전부 맞추기"), U ("튀는 곡만") });
    addCombo (level);

    addLabel (targetLabel, U ("출력 레벨"));
    fill (target, { U ("원본 (TP -1 dB 지킴)"), U ("유튜브 -14 LUFS") });
    addCombo (target);

    addLabel (endingLabel, U ("마지막 곡"));
    fill (ending, { U ("구간 끝에서 페이드아웃"), U ("곡 끝까지") });
    addCombo (ending);

    addLabel (beatMatchLabel, U ("비트 맞춰 잇기"));
    fill (beatMatch, { U ("자동"), U ("켜기 (직접 정한 시작점도)"), U ("끄기") });
    addCombo (beatMatch);
    beatMatch.setTooltip (
        U ("들어오는 곡의 다운비트를 나가는 곡에 맞추고, 템포 차이가 8% 이내면 크로스페이드 동안 템포도 맞춤. 조용한 "
           "도입부는 건너뛰어 레벨을 지킴. 자동은 직접 정한 시작점을 그대로 두고, 끄기는 예전처럼 이음"));
    beatMatchLabel.setTooltip (beatMatch.getTooltip());

    addToggle (bassSwap, U ("저역 스왑 (킥 겹침 방지)"));
    addToggle (limiter, U ("리미터"));
    limiter.setTooltip (U ("TP 넘는 피크만 누름. 끄면 TP 천장 넘을 때 전체 게인을 내림"));

    section.setValue (protocol::defaults::segSecAlbum, juce::dontSendNotification);
    fade.setValue (protocol::defaults::fadeSec, juce::dontSendNotification);
    // Has to follow the fill calls, since an id the box doesn't hold yet would leave it blank.
    for (auto* b : { &curve, &level, &target, &ending, &beatMatch })
        b->setSelectedId (1, juce::dontSendNotification);
}

void AudioPanel::load (const Model& m)
{
    const Loading scope (*this);
    const auto a = AudioSettings::read (m.config);
    // Set without notification, so that loaded values don't reach the controls' listeners as
    // edits.
    section.setValue (a.sectionSec, juce::dontSendNotification);
    fade.setValue (a.fadeSec, juce::dontSendNotification);
    curve.setSelectedId (itemFor (curveValues(), a.curve), juce::dontSendNotification);
    level.setSelectedId (itemFor (levelValues(), a.level), juce::dontSendNotification);
    target.setSelectedId (itemFor (targetValues(), a.target), juce::dontSendNotification);
    ending.setSelectedId (itemFor (endingValues(), a.ending), juce::dontSendNotification);
    beatMatch.setSelectedId (itemFor (beatMatchValues(), a.beatMatch), juce::dontSendNotification);
    bassSwap.setToggleState (a.bassSwap, juce::dontSendNotification);
    limiter.setToggleState (a.limiter, juce::dontSendNotification);
}

void AudioPanel::store (Model& m) const
{
    // Starts fresh rather than from m.config, so a control's value is passed on only if a line
    // below copies it.
    AudioSettings a;
    a.sectionSec = section.getValue();
    a.fadeSec = fade.getValue();
    a.curve = valueFor (curveValues(), curve.getSelectedId());
    a.bassSwap = bassSwap.getToggleState();
    a.beatMatch = valueFor (beatMatchValues(), beatMatch.getSelectedId());
    a.level = valueFor (levelValues(), level.getSelectedId());
    a.limiter = limiter.getToggleState();
    a.target = valueFor (targetValues(), target.getSelectedId());
    a.ending = valueFor (endingValues(), ending.getSelectedId());
    a.write (m.config);
}

void AudioPanel::resized()
{
    struct Row
    {
        juce::Label* label;
        juce::Component* control;
    };
    const Row rows[] = { { &sectionLabel, &section },    { &fadeLabel, &fade },     { &curveLabel, &curve },
                         { &levelLabel, &level },        { &targetLabel, &target }, { &endingLabel, &ending },
                         { &beatMatchLabel, &beatMatch } };

    const int w = getWidth();
    if (isPageLook())
    {
        // Each row takes 60 pixels, so seven end at 12 + 7 * 60 = 432, and two toggles of 24 end
        // at 480, the number preferredHeight() returns. A change to the rows or gaps has to change
        // it too.
        int y = 12;
        for (auto& r : rows)
        {
            r.label->setBounds (12, y, w - 24, 18);
            r.control->setBounds (12, y + 20, w - 24, 30);
            y += 18 + 2 + 30 + 10;
        }
        bassSwap.setBounds (12, y, w - 24, 24);
        limiter.setBounds (12, y + 24, w - 24, 24);
        return;
    }

    const int labelWidth = currentLang() == Lang::ko ? 92 : 116;
    int y = 42;
    for (auto& r : rows)
    {
        r.label->setBounds (16, y, labelWidth, 30);
        // In a narrow panel the rest can fall below zero: a width of 100 with a label of 92 leaves
        // -30, which becomes 0.
        r.control->setBounds (16 + labelWidth + 6, y, juce::jmax (0, w - 32 - labelWidth - 6), 30);
        y += 36;
    }
    bassSwap.setBounds (16, y, w - 32, 30);
    limiter.setBounds (16, y + 36, w - 32, 30);
}
} // namespace elvane
