#pragma once

#include "app/Juce.h"

namespace elvane::jobevents
{
/** What a tool's line or its exit means for the tab's status line. Pure functions of the label of the
    job, the tool's JSON and the exit code. */

/** A line's effect while the job runs. */
struct Effect
{
    enum class Kind
    {
        none,     // nothing to show (an unknown event)
        progress, // `status` and, when the tool counts its steps, `fraction`
        warning,  // `warning` is kept for the end of the job
        error,    // `status` in red at once; the exit code still decides the end
    } kind = Kind::none;
    juce::String status, warning;
    double fraction = -1.0; // -1: the step count is unknown, the bar stays where it is
};
Effect ofEvent (const juce::String& label, const juce::var& event);

/** How a run ended. */
struct Outcome
{
    enum class Kind
    {
        done,    // exit 0
        stopped, // stopped by the user
        failed,  // any other exit
        exists,  // exit 3 with an `exists` event: the outputs are there, ask what to do
    } kind = Kind::failed;
    juce::String status;
    juce::Colour colour;
};
/** `lastLine` is the run's last JSON line, `warning` the last warning or skip it reported. */
Outcome ofExit (const juce::String& label, int code, const juce::String& lastLine, const juce::String& warning);

/** Why a run failed: the tool's last `error` message, else the exit code. */
juce::String reasonOf (int code, const juce::String& lastLine);

/** The code the runner gives a run that was stopped. */
constexpr int stoppedCode = -2;

/** The file names of the existing-output question: the first five, then "…". */
juce::String existingList (const juce::var& files);
} // namespace elvane::jobevents
