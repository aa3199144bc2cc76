#pragma once

#include "base/Juce.h"
#include "tab/FilePlayer.h"

namespace elvane
{
class Shared;

/** The strip that plays the rendered demo, with a numbered mark at every track change. */
class ElvanePlayer : public juce::Component, private juce::Timer
{
public:
    struct Mark
    {
        double time = 0.0;
        juce::String title;
    };

    explicit ElvanePlayer (Shared& shared);
    ~ElvanePlayer() override;

    /** Takes the rendered WAV (empty when none) and the tool's timestamp text. */
    void setSource (const juce::File& wav, const juce::String& timestamps);
    void toggle();
    void stop();

    bool isPlaying() const { return audio.isPlaying(); }
    double getLength() const noexcept { return length; }
    double getPosition() const noexcept { return position; }
    const juce::Array<Mark>& getMarks() const noexcept { return marks; }
    int getHoveredMark() const noexcept { return hovered; }
    const juce::File& getFile() const noexcept { return file; }
    juce::Rectangle<int> getTimeline() const noexcept { return timeline; }
    juce::TextButton& getButton() noexcept { return button; }

    /** Lines that start with m:ss or h:mm:ss; a title written "03. Song" loses its number. */
    static juce::Array<Mark> parseTimestamps (const juce::String& text);
    /** Where a press at x seeks to: the time under x, or a mark whose tick is less than 5 px away. */
    static double seekTime (double length, float barLeft, float barWidth, float x, const juce::Array<Mark>& marks);
    /** The last mark whose tick lies at or left of x, or -1. */
    static int markAt (double length, float barLeft, float barWidth, float x, const juce::Array<Mark>& marks);

    void paint (juce::Graphics&) override;
    void resized() override;
    void mouseMove (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;

private:
    void timerCallback() override;
    void pause();
    void seek (juce::Point<float> p);
    void updateHover (juce::Point<float> p);
    void showPlaying (bool playing);
    juce::Rectangle<float> bar() const;
    float markX (double seconds) const;
    void paintMarks (juce::Graphics&) const;
    void paintHoveredTitle (juce::Graphics&) const;

    Shared& shared;
    juce::File file;
    juce::Time fileTime;
    double length = 0.0, position = 0.0;
    juce::Array<Mark> marks;
    int hovered = -1;
    FilePlayer audio { shared, this };
    juce::Rectangle<int> timeline;
    juce::TextButton button;

    JUCE_DECLARE_WEAK_REFERENCEABLE (ElvanePlayer)
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ElvanePlayer)
};
} // namespace elvane
