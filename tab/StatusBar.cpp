/*
 * Shows the status line, the job's progress and elapsed time, the preview volume and the result
 * folder button. What the line says depends on three sources: a result set by setResult() holds
 * the line until releaseResult(), ordinary messages wait behind it, and a hint covers an ordinary
 * message without replacing it. The setters store their values and repaint; paint() then decides
 * what is seen and how much room the text gets.
 */
#include "tab/StatusBar.h"
#include "base/brand/Palette.h"

#include "base/Format.h"
#include "base/i18n/Lang.h"

#include <utility>

namespace elvane
{
namespace
{
const juce::Colour lineColour = brand::colours::line, dim = brand::colours::dimmed, grey = brand::colours::secondary,
                   accent = brand::colours::accent;
constexpr float textSize = 13.5f;

/** The status line's face: the bold one, as the header's. */
juce::Font statusFont() { return juce::Font (textSize, juce::Font::bold); }
constexpr int margin = 16, buttonWidth = 100, buttonHeight = 28, volumeWidth = 150, speakerWidth = 26;

juce::ColourGradient brandGradient (float x1, float x2, float y) { return brand::gradient ({ x1, y }, { x2, y }); }

int textWidth (const juce::String& text, float size)
{
    return juce::roundToInt (std::ceil (juce::Font (size).getStringWidthFloat (text)));
}

/** Stands for a line break on the one status line. */
juce::String lineJoin() { return juce::String::fromUTF8 ("   \xc2\xb7   "); }
} // namespace

StatusBar::StatusBar()
{
    // The bar itself lets clicks through, while the button and the slider still get theirs.
    setInterceptsMouseClicks (false, true);

    outFolder.setButtonText (U ("결과 폴더"));
    outFolder.onClick = [this]
    {
        if (onOutFolder)
            onOutFolder();
    };
    // Added hidden, like the slider; apply() decides when each is shown.
    addChildComponent (outFolder);

    volume.setSliderStyle (juce::Slider::LinearHorizontal);
    volume.setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
    volume.setRange (0.0, 1.0, 0.01);
    volume.setColour (juce::Slider::trackColourId, accent);
    volume.setColour (juce::Slider::thumbColourId, juce::Colours::white);
    volume.setColour (juce::Slider::backgroundColourId, lineColour);
    volume.setTooltip (U ("미리듣기 볼륨 (구간·하이라이트·Elvane 전체 듣기 공통). 결과 파일에는 영향 없음"));
    volume.onValueChange = [this]
    {
        if (onVolume)
            onVolume (volume.getValue());
    };
    addChildComponent (volume);
}

void StatusBar::setStatus (const juce::String& t, juce::Colour c)
{
    // Only the newest message waits; an earlier one is overwritten.
    if (held)
    {
        waiting = t;
        waitingColour = c;
        hasWaiting = true;
        return;
    }
    text = t;
    colour = c;
    repaint();
}

void StatusBar::setResult (const juce::String& t, juce::Colour c)
{
    held = true;
    // A message left waiting from before is dropped, so it cannot surface after this newer result.
    hasWaiting = false;
    text = t;
    colour = c;
    repaint();
}

void StatusBar::releaseResult()
{
    if (!held)
        return;
    // Must be cleared before setStatus(), which would otherwise put the message back to waiting.
    // With none waiting the result text stays, though a hint may now cover it.
    held = false;
    if (std::exchange (hasWaiting, false))
        setStatus (waiting, waitingColour);
    repaint();
}

void StatusBar::setHint (const juce::String& h)
{
    if (h == hintText)
        return;
    hintText = h;
    repaint();
}

void StatusBar::setJob (double p, double startMs)
{
    // Equal values are ignored only when no job runs, that is when `startMs` is not above 0. A
    // negative progress means no bar and no percentage.
    if (p == progress && startMs == jobStartMs && startMs <= 0.0)
        return;
    progress = p;
    jobStartMs = startMs;
    repaint(); // the elapsed time moves on while a job runs
}

// Set silently, so that `onVolume` is not called for a value that came from outside.
void StatusBar::setVolume (double v) { volume.setValue (v, juce::dontSendNotification); }

void StatusBar::apply (const TabControls& c)
{
    volume.setVisible (c.volume.visible);
    outFolder.setVisible (c.outFolder.visible);
}

void StatusBar::resized()
{
    const auto b = bar();
    // Placed first, because the slider's position is measured from the button's left edge, whether
    // or not the button is visible.
    outFolder.setBounds (b.getRight() - margin - buttonWidth, b.getY() + 8, buttonWidth, buttonHeight);
    const auto volumeArea =
        juce::Rectangle<int> (outFolder.getX() - margin - volumeWidth, b.getY(), volumeWidth, b.getHeight());
    volume.setBounds (volumeArea.withTrimmedLeft (speakerWidth).withSizeKeepingCentre (volumeWidth - speakerWidth, 20));
}

juce::String StatusBar::elapsedText() const
{
    // `jobStartMs` must come from this same millisecond counter, not from the wall clock.
    auto elapsed = mmss ((juce::Time::getMillisecondCounterHiRes() - jobStartMs) / 1000.0);
    if (progress >= 0.0)
        elapsed =
            juce::String (juce::roundToInt (juce::jlimit (0.0, 1.0, progress) * 100.0)) + " %" + lineJoin() + elapsed;
    return elapsed;
}

void StatusBar::paint (juce::Graphics& g)
{
    const auto b = bar();
    g.setColour (lineColour);
    g.fillRect (0, b.getY(), getWidth(), 1);
    if (progress >= 0.0)
    {
        const float w = (float) juce::jlimit (0.0, 1.0, progress) * (float) getWidth();
        // The gradient spans the full width rather than the filled part, so the colours stay in
        // place as the bar grows.
        g.setGradientFill (brandGradient (0.0f, (float) getWidth(), 0.0f));
        g.fillRect (juce::Rectangle<float> (0.0f, 0.0f, w, (float) progressHeight));
    }

    // Room is kept at the right for the controls: at a width of 1000 with the volume shown, 1000 -
    // 32 - 300 = 668 pixels remain.
    int textRoom = getWidth() - 2 * margin - (volume.isVisible() ? 300 : 120);
    if (jobStartMs > 0.0)
    {
        const auto elapsed = elapsedText();
        const int w = textWidth (elapsed, textSize) + 4;
        g.setColour (dim);
        g.setFont (statusFont());
        g.drawText (
            elapsed, margin + textRoom - w, b.getY(), w, b.getHeight(), juce::Justification::centredRight, false);
        // The elapsed time takes the right end of the room, and the message gets what is left.
        textRoom -= w + margin;
    }
    g.setFont (statusFont());
    const bool showHint = hintText.isNotEmpty() && !held;
    g.setColour (showHint ? grey : colour);
    g.drawText (showHint ? hintText : text,
                margin,
                b.getY(),
                juce::jmax (0, textRoom),
                b.getHeight(),
                juce::Justification::centredLeft,
                true);

    if (volume.isVisible())
        paintSpeaker (g);
}

void StatusBar::paintSpeaker (juce::Graphics& g) const
{
    // A box and a cone, then two arcs.
    const float x = (float) volume.getX() - (float) speakerWidth, cy = (float) bar().getCentreY();
    // Drawn in the strip that resized() trims off to the left of the slider.
    juce::Path speaker;
    speaker.addRectangle (x + 2.0f, cy - 3.0f, 4.0f, 6.0f);
    speaker.startNewSubPath (x + 6.0f, cy - 3.0f);
    speaker.lineTo (x + 11.0f, cy - 7.0f);
    speaker.lineTo (x + 11.0f, cy + 7.0f);
    speaker.lineTo (x + 6.0f, cy + 3.0f);
    speaker.closeSubPath();
    g.setColour (grey);
    g.fillPath (speaker);
    juce::Path waves;
    // Angles run clockwise from the top, so 0.6 to 2.54 is centred on 1.57, pointing right. The
    // last argument starts a new sub-path, which keeps the two arcs from being joined by a line.
    waves.addCentredArc (x + 11.0f, cy, 4.0f, 4.0f, 0.0f, 0.6f, 2.54f, true);
    waves.addCentredArc (x + 11.0f, cy, 7.5f, 7.5f, 0.0f, 0.6f, 2.54f, true);
    g.strokePath (waves, juce::PathStrokeType (1.3f));
}
} // namespace elvane
