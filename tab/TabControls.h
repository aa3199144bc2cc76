#pragma once

#include "base/Juce.h"

namespace elvane
{
class TabDocument;
class TabJobs;

/** What every control of a tab shows, decided in one place from the state of the document and of the
    jobs: which controls are visible, which are enabled, and the texts that change with the mode and the
    jobs. The tab applies it after every change; nothing else sets these states. */
struct TabControls
{
    /** The facts the controls depend on. */
    struct Input
    {
        bool hasSource = false, loaded = false, single = false, busy = false;
        bool hasTrack = false; // a current track exists
        bool trackSkipped = false, trackHasStart = false, trackStartKnown = false;
        bool trackHasIntro = false; // the current track is an album's first active one

        static Input of (const TabDocument& document, const TabJobs& jobs);
    };

    struct Control
    {
        bool visible = false, enabled = true;
        juce::String text, tooltip;

        bool operator== (const Control& o) const
        {
            return visible == o.visible && enabled == o.enabled && text == o.text && tooltip == o.tooltip;
        }
    };

    // header
    Control analyse, videoTick, shortsTick, render;
    // body
    Control startPage, waveform, trackList, inspector, player, previewPane, highlightPanel, videoPanel;
    Control playSection, stop, joins, back, fromStart, intro;
    // status bar
    Control volume, outFolder;

    static TabControls compute (const Input& in);
};
} // namespace elvane
