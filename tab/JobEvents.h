#pragma once

#include "base/Juce.h"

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
    double fraction = -1.0;    // -1: the step count is unknown, the bar stays where it is
    juce::StringArray skipped; // the file names of the outputs a `skipped` event left as they were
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
/** `lastLine` is the run's last JSON line, `warning` the last warning or skip it reported; `writesOutputs`
    says whether the run's command writes outputs (a stopped one leaves part files behind). */
Outcome ofExit (const juce::String& label,
                int code,
                const juce::String& lastLine,
                const juce::String& warning,
                bool writesOutputs = false);

/** Why a run failed: the tool's last `error` message, else the exit code. */
juce::String reasonOf (int code, const juce::String& lastLine);

/** The code the runner gives a run that was stopped. */
constexpr int stoppedCode = -2;

/** What the status line adds to the end of a chain whose steps left existing outputs as they were
    (`names`, their file names): that they were skipped, and which; empty when none were. */
juce::String skippedNote (const juce::StringArray& names);

/** What the status line adds after a render whose report (the state's `report`) holds warnings: their count
    and where to read them; empty when it holds none. */
juce::String reportNote (const juce::var& state);

/** The file names of the existing-output question: the first five, then "…". */
juce::String existingList (const juce::var& files);
} // namespace elvane::jobevents
