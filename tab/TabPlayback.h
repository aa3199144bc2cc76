#pragma once

#include "base/Juce.h"
#include "tab/FilePlayer.h"

#include <functional>
#include <optional>

namespace elvane
{
class Shared;
class TabDocument;
class WaveformView;
class ElvanePlayer;

/** A tab's own player: the section of the current track as the demo uses it, the track from a point or
    from its start, and a rendered file (the joins), each through the application's one output. Its
    playhead shows on the waveform while the waveform's file plays. Stopping it also stops the tab's
    demo player. Message thread only. */
class TabPlayback
{
public:
    TabPlayback (Shared& shared,
                 const void* owner,
                 const TabDocument& document,
                 WaveformView& waveform,
                 ElvanePlayer& demo);

    std::function<void (const juce::String&, juce::Colour)> onStatus;
    /** Playback started: the tab's timer must run. */
    std::function<void()> onStarted;

    /** Plays `f` from `start` until `end` (-1: to the end of the file). */
    void playFile (const juce::File& f, double start, double end);
    /** Stops this player and the demo player. */
    void stop();
    /** Stops this player only (another owner, maybe the demo player, took the output). */
    void stopPreview();
    void playSection();
    void playWhole();
    /** Space: stops whatever plays, else plays the current section. */
    void toggle();
    /** This player or the demo player plays, or a file is still set. */
    bool isPlaying() const;
    /** Nothing to follow: the tab's timer may stop as far as playback goes. */
    bool isIdle() const { return !audio.isPlaying() && !audio.isLoaded(); }
    /** The timer's part: follows the position and stops at the end time or the end of the file. */
    void tick();

    /** What the section of a track is, from its fade-in to the end of its section. */
    static std::optional<juce::Range<double>> sectionBounds (const juce::var& config, const juce::var& track);

private:
    juce::var currentTrack() const;
    void showPlayhead (double seconds);

    const TabDocument& doc;
    WaveformView& waveform;
    ElvanePlayer& demo;
    FilePlayer audio;
    double endTime = -1.0;
    double shownPlayhead = -1.0;
    /** Expires with this object: callbacks that may outlive it hold it weakly and then do nothing. */
    std::shared_ptr<bool> alive = std::make_shared<bool> (true);

    JUCE_DECLARE_NON_COPYABLE (TabPlayback)
};
} // namespace elvane
