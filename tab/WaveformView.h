#pragma once

#include "base/Juce.h"
#include "model/TrackEntry.h"

#include <functional>

namespace elvane
{
/** The current track's waveform with the candidate chips above it and the start handle below.
    Shows the current track's typed entry (its candidates, pick, start and intro) and reports gestures
    to the tab, which edits the configuration. Message thread only; the thumbnail reads in JUCE's background thread. */
class WaveformView : public juce::Component, public juce::SettableTooltipClient, private juce::ChangeListener
{
public:
    struct Chip
    {
        juce::Rectangle<float> rect;
        int number = 0; // 1-based candidate number
        double time = 0.0;
    };

    /** Places chips centred on xs (already in time order) into three rows; returns each chip's row. */
    static juce::Array<int> chipRows (const juce::Array<float>& xs);
    /** Start value for a drag to x over a wave area [left, left + width) of a track of T seconds. */
    static double dragValue (float x, float left, float width, double T);

    explicit WaveformView (juce::AudioFormatManager& formats);
    ~WaveformView() override;

    void setTrack (const juce::File& file, const TrackEntry& track, double fadeSec, double segSec, bool intro);
    /** Writes the playhead (seconds, -1 = none); repaints only on a visible move. */
    void setPlayhead (double seconds);
    double getPlayhead() const noexcept { return playhead; }

    const juce::File& getFile() const noexcept { return file; }
    double totalLength() const { return thumbnail.getTotalLength(); }
    /** Effective start: the dragged value while dragging, else the track's start (-1 = none). */
    double effectiveStart() const;
    bool startIsManual() const;
    int hoveredChip() const noexcept { return hovered; }
    bool isDraggingHandle() const noexcept { return dragging; }
    const juce::Array<Chip>& chips() const noexcept { return chipList; }
    juce::Rectangle<float> handleBounds() const noexcept { return handleRect; }
    juce::Rectangle<float> waveBounds() const noexcept { return waveRect; }
    float xOf (double t) const;

    std::function<void (int)> onPick;
    std::function<void (double)> onStartDragged, onPlayFrom;

    void paint (juce::Graphics&) override;
    void resized() override;
    void mouseMove (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;

private:
    juce::Rectangle<float> span (double from, double to) const; // a stretch of time over the wave's height
    juce::Rectangle<float> sectionBar (double from, double length) const;
    int pickNumber() const;
    void paintEmpty (juce::Graphics&) const;
    void paintWave (juce::Graphics&, double start);
    void paintIntro (juce::Graphics&) const;
    void paintChips (juce::Graphics&, bool manual) const;
    void paintChipMarker (juce::Graphics&, const Chip&, bool active) const;
    void paintChipBody (juce::Graphics&, const Chip&, bool active) const;
    void paintHandle (juce::Graphics&, double start, bool manual) const;
    void paintRuler (juce::Graphics&) const;
    void changeListenerCallback (juce::ChangeBroadcaster*) override;
    void layoutChips();
    void layoutHandle();
    int chipAt (juce::Point<float>) const;
    juce::Rectangle<float> handleHitArea() const { return handleRect.expanded (6.0f, 4.0f); }
    juce::String standingTooltip() const;
    void setHovered (int number);

    juce::AudioThumbnailCache cache { 8 };
    juce::AudioThumbnail thumbnail;
    juce::File file;
    TrackEntry track;
    double fade = 2.5, seg = 30.0;
    bool intro = false;
    double playhead = -1.0;
    int hovered = 0;

    juce::Array<Chip> chipList;
    juce::Rectangle<float> handleRect, waveRect;
    bool dragging = false, dragMoved = false;
    double dragValueNow = 0.0;

    JUCE_DECLARE_NON_COPYABLE (WaveformView)
};
} // namespace elvane
