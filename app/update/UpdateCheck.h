#pragma once

#include "app/update/Update.h"
#include "base/AppSettings.h"

namespace elvane
{
/** The shell's side of the update check: the chip it shows, whether a check is under way, and what a
    start or an answer changes in the settings. The network is update::'s; message thread only. */
class UpdateCheck
{
public:
    /** A start checks at most once in this long. */
    static constexpr juce::int64 intervalMs = 20 * 60 * 60 * 1000;

    /** What a start looks at. */
    struct Start
    {
        bool persistent = false;     // an ordinary run that keeps its settings
        bool feedOverridden = false; // ELVANE_UPDATE_URL is set
        bool checksOn = true;        // the "updateCheck" setting
        bool checksOff = false;      // ELVANE_NO_UPDATE is set
        juce::int64 lastCheckMs = 0, nowMs = 0;
    };
    /** What a start does. */
    struct Plan
    {
        bool showStored = false; // show the chip of the last stored answer, without waiting for the network
        bool check = false;      // start an automatic check
    };
    static Plan atStart (const Start& s);

    /** The chip a stored answer shows: the stored version when it is newer than this one. */
    static std::pair<juce::String, juce::String> storedChip (const AppSettings& settings);

    /** Marks a check under way; false when one already is (the request is then ignored). */
    bool begin();
    bool inFlight() const noexcept { return running; }

    /** Takes an answer: counts it and, when it is ok in a persistent run, stores it. Returns the
        version the chip shows now: the answer's version when it is newer than this one, else empty. */
    juce::String finish (const update::Info& info, AppSettings settings, bool persistent, juce::int64 nowMs);

    int checks() const noexcept { return count; }
    bool lastOk() const noexcept { return ok; }

private:
    bool running = false, ok = false;
    int count = 0;
};
} // namespace elvane
