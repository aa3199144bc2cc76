#pragma once

#include "base/Juce.h"

#include <map>
#include <optional>

namespace elvane
{
/** The tool's state as the views read it: what the last `state` said about the album beside its
    configuration. An absent or wrong-typed member reads as "not there". The state is the tool's alone:
    the app reads it and never writes it. */
struct StateView
{
    /** An analysis exists. */
    bool exists = false;
    /** The demo's WAV, when the tool says it was made. */
    juce::File demoWav;
    /** The made outputs as the tool lists them, for the line that names them. */
    juce::var outputs;
    /** The video's chapter times, and the WAV's own track changes (without the intro cards). */
    juce::String timestamps, demoTimestamps;
    /** What the player marks on the demo: the WAV's own track changes, else the video's. */
    const juce::String& playerMarks() const noexcept
    {
        return demoTimestamps.isNotEmpty() ? demoTimestamps : timestamps;
    }

    /** The cover the videos use, and what the tool found wrong with it (none when it said nothing). */
    struct Cover
    {
        juce::String kind;
        juce::File path, preview;
        std::optional<juce::String> problem;
    } cover;

    /** A track's length in seconds by its file name; 0 when the tool gave none. */
    double duration (const juce::String& fileName) const;

    static StateView read (const juce::var& state);

private:
    std::map<juce::String, double> durations;
};
} // namespace elvane
