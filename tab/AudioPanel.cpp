#include "tab/AudioPanel.h"

#include "app/i18n/Lang.h"

namespace elvane
{
namespace
{
void fill (juce::ComboBox& box, const juce::StringArray& texts)
{
    for (int i = 0; i < texts.size(); ++i)
        box.addItem (texts[i], i + 1);
}
} // namespace

const juce::StringArray& AudioPanel::curveValues()
{
    static const juce::StringArray v { "log", "equal_power", "linear" };
    return v;
}
const juce::StringArray& AudioPanel::levelValues()
{
    static const juce::StringArray v { "preserve", "match", "clamp" };
    return v;
}
const juce::StringArray& AudioPanel::targetValues()
{
    static const juce::StringArray v { "original", "youtube" };
    return v;
}
const juce::StringArray& AudioPanel::endingValues()
{
    static const juce::StringArray v { "fade", "natural" };
    return v;
}

int AudioPanel::itemFor (const juce::StringArray& values, const juce::String& stored)
{
    const int i = values.indexOf (stored);
    return i > 0 ? i + 1 : 1;
}

juce::String AudioPanel::valueFor (const juce::StringArray& values, int selectedId)
{
    return juce::isPositiveAndNotGreaterThan (selectedId, values.size()) ? values[selectedId - 1] : values[0];
}

AudioPanel::AudioPanel() : Panel (U ("오디오"))
{
    addLabel (sectionLabel, U ("구간 길이"));
    addSlider (section, 10.0, 60.0, 1.0, U (" 초"));
    addLabel (fadeLabel, U ("크로스페이드"));
    addSlider (fade, 0.5, 6.0, 0.5, U (" 초"));

    addLabel (curveLabel, U ("페이드 곡선"));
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

    addToggle (bassSwap, U ("저역 스왑 (킥 겹침 방지)"));
    addToggle (limiter, U ("리미터"));
    limiter.setTooltip (U ("TP 넘는 피크만 누름. 끄면 TP 천장 넘을 때 전체 게인을 내림"));

    section.setValue (30.0, juce::dontSendNotification);
    fade.setValue (2.5, juce::dontSendNotification);
    for (auto* b : { &curve, &level, &target, &ending })
        b->setSelectedId (1, juce::dontSendNotification);
}

void AudioPanel::load (const Model& m)
{
    const Loading scope (*this);
    const auto& c = m.config;
    const auto defaults = c.getProperty ("defaults", {});
    const auto loudness = c.getProperty ("loudness", {});
    const auto output = c.getProperty ("output", {});

    section.setValue (number (defaults, "seg_sec", 30.0), juce::dontSendNotification);
    fade.setValue (number (defaults, "fade_sec", 2.5), juce::dontSendNotification);
    curve.setSelectedId (itemFor (curveValues(), text (defaults, "curve")), juce::dontSendNotification);
    level.setSelectedId (itemFor (levelValues(), text (loudness, "mode")), juce::dontSendNotification);
    target.setSelectedId (itemFor (targetValues(), text (output, "target")), juce::dontSendNotification);
    ending.setSelectedId (itemFor (endingValues(), text (c, "ending")), juce::dontSendNotification);
    bassSwap.setToggleState (flag (defaults, "bass_swap", false), juce::dontSendNotification);
    limiter.setToggleState (flag (loudness, "limiter", false), juce::dontSendNotification);
}

void AudioPanel::store (Model& m) const
{
    const auto& c = m.config;
    const auto defaults = c.getProperty ("defaults", {});
    const auto loudness = c.getProperty ("loudness", {});
    const auto output = c.getProperty ("output", {});

    put (defaults, "seg_sec", section.getValue());
    put (defaults, "fade_sec", fade.getValue());
    put (defaults, "curve", valueFor (curveValues(), curve.getSelectedId()));
    put (defaults, "bass_swap", bassSwap.getToggleState());
    put (loudness, "mode", valueFor (levelValues(), level.getSelectedId()));
    put (loudness, "limiter", limiter.getToggleState());
    put (output, "target", valueFor (targetValues(), target.getSelectedId()));
    put (c, "ending", valueFor (endingValues(), ending.getSelectedId()));
}

void AudioPanel::resized()
{
    struct Row
    {
        juce::Label* label;
        juce::Component* control;
    };
    const Row rows[] = { { &sectionLabel, &section }, { &fadeLabel, &fade },     { &curveLabel, &curve },
                         { &levelLabel, &level },     { &targetLabel, &target }, { &endingLabel, &ending } };

    const int w = getWidth();
    if (isPageLook())
    {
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
        r.control->setBounds (16 + labelWidth + 6, y, juce::jmax (0, w - 32 - labelWidth - 6), 30);
        y += 36;
    }
    bassSwap.setBounds (16, y, w - 32, 30);
    limiter.setBounds (16, y + 36, w - 32, 30);
}
} // namespace elvane
