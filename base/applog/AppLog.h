#pragma once

#include "base/Juce.h"

/** The application's plain-text log, one file per local calendar day, and the problem report. */
namespace elvane::applog
{
/** The log folder: ELVANE_LOG_DIR when set, else $XDG_STATE_HOME/Elvanist/logs
    (default ~/.local/state/Elvanist/logs). */
juce::File dir();
/** "elvanist-" + local date + ".log" in the log folder, recomputed on every call. */
juce::File today();

/** The process-wide switch; on unless turned off. */
void setEnabled (bool on);
bool isEnabled();

/** Appends "HH:MM:SS " + message + "\n" to the file of the day. Any thread; never fails loudly. */
void write (const juce::String& message);

/** Deletes the log files last modified more than `days` days ago. */
void cleanup (int days);

/** The tool output line as the log keeps it: at most 500 characters, then " …". */
juce::String clip (const juce::String& line);

/** Where this platform keeps the user's crash reports of the application; may not exist. */
juce::File crashDir();

/** Packs recent logs, crash reports and info.txt (ending in `extra`) into a ZIP on the desktop,
    or in ELVANE_REPORT_DIR; returns the archive, or an empty File on failure. */
juce::File makeReport (const juce::String& version, const juce::String& extra);

/** makeReport with its folders given: the archive goes into `destDir`. */
juce::File makeReportIn (const juce::File& destDir,
                         const juce::File& logDir,
                         const juce::File& crashes,
                         const juce::String& version,
                         const juce::String& extra);
} // namespace elvane::applog
