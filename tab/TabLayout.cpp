/*
 * Turns a body rectangle into the rectangles of a tab's regions by cutting strips off a shrinking
 * remainder. Each cut changes what the next one gets, so the order of the cuts decides who keeps
 * its size when room is short. Both arrangements only calculate: they touch no component and keep
 * no state.
 */
#include "tab/TabLayout.h"

namespace elvane
{
namespace
{
constexpr int albumMargin = 12, singleMargin = 16, rowHeight = 32, buttonGap = 8;
constexpr int playerHeight = 44, playerGap = 10, columnGap = 12, rightColumn = 432, previewHeight = 278;
constexpr int waveHeight = 168, listGap = 12, introFieldWidth = 70, introLabelGap = 6;
/** A button is as wide as its text plus this, but at least its minimum. */
constexpr int textPadding = 28, introLabelPadding = 12;
constexpr int singleWaveMin = 220;
constexpr double singleWaveShare = 0.46;
} // namespace

TabLayout::Album TabLayout::album (Rect body, const AlbumTexts& texts)
{
    Album a;
    auto area = body.reduced (albumMargin);
    a.player = area.removeFromBottom (juce::jmin (playerHeight, area.getHeight()));
    area.removeFromBottom (playerGap);

    // The right column takes at most 432, else half of what the gap leaves: a width of 600 gives
    // (600 - 12) / 2 = 294 to both sides.
    auto right = area.removeFromRight (juce::jmin (rightColumn, juce::jmax (0, (area.getWidth() - columnGap) / 2)));
    area.removeFromRight (columnGap);
    // With 722 high and 500 wanted, spare is 210 and the preview gets just that, leaving the
    // inspector its 500. With 600 wanted, spare is 110, the preview stops at 150 and the inspector
    // is left with 560.
    const int spare = right.getHeight() - columnGap - texts.inspectorWanted;
    const int previewH = texts.inspectorWanted > 0 ? juce::jlimit (previewLeast, previewHeight, spare) : previewHeight;
    a.preview = right.removeFromBottom (juce::jmin (previewH, right.getHeight()));
    right.removeFromBottom (columnGap);
    a.inspector = right;

    auto left = area;
    auto row = left.removeFromBottom (juce::jmin (rowHeight, left.getHeight()));
    left.removeFromBottom (buttonGap);
    a.waveform = left.removeFromBottom (juce::jmin (waveHeight, left.getHeight()));
    left.removeFromBottom (listGap);
    a.list = left;

    // Cuts from the shared row, so the calls below must run in the order the buttons stand, and a
    // narrow row squeezes the later ones first.
    auto button = [&row] (int minimum, int textWidth)
    {
        const int w = juce::jmin (row.getWidth(), juce::jmax (minimum, textWidth + textPadding));
        const auto r = row.removeFromLeft (w);
        row.removeFromLeft (buttonGap);
        return r;
    };
    a.playSection = button (110, texts.playSection);
    a.stop = button (72, texts.stop);
    a.joins = button (110, texts.joins);
    a.back = button (120, texts.back);
    a.introField = row.removeFromRight (juce::jmin (introFieldWidth, row.getWidth()));
    row.removeFromRight (introLabelGap);
    a.introLabel = row.removeFromRight (juce::jmin (row.getWidth(), texts.introLabel + introLabelPadding));
    return a;
}

TabLayout::Single TabLayout::single (Rect body, int panelWanted)
{
    Single s;
    auto area = body.reduced (singleMargin);
    int waveH = juce::jmax (singleWaveMin, juce::roundToInt (area.getHeight() * singleWaveShare));
    if (panelWanted > 0)
    {
        // A height of 868 has a share of 399. With 500 wanted the waveform drops to 868 - 12 - 32
        // - 8 - 500 = 316, and with 700 wanted it stops at 150.
        const int left = area.getHeight() - columnGap - rowHeight - buttonGap - panelWanted;
        waveH = juce::jlimit (juce::jmin (waveLeast, waveH), waveH, left);
    }
    waveH = juce::jmin (area.getHeight(), waveH);
    s.waveform = area.removeFromTop (waveH);
    area.removeFromTop (columnGap);

    auto row = area.removeFromTop (juce::jmin (rowHeight, area.getHeight()));
    auto button = [&row] (int width)
    {
        const auto r = row.removeFromLeft (juce::jmin (width, row.getWidth()));
        row.removeFromLeft (buttonGap);
        return r;
    };
    s.playSection = button (140);
    s.stop = button (80);
    s.fromStart = button (120);
    s.back = button (130);
    row.removeFromLeft (20 - buttonGap); // 20 in all after the last button
    s.highlight = row;

    area.removeFromTop (buttonGap);
    const int half = area.getWidth() / 2;
    s.preview = area.withWidth (juce::jmax (0, half - buttonGap));
    s.videoPanel = area.withTrimmedLeft (half + buttonGap);
    return s;
}
} // namespace elvane
