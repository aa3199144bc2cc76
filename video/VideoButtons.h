#pragma once

#include "base/Juce.h"
#include "protocol/OutputKinds.h"

namespace elvane
{
/** What the video window's buttons show, from the bound tab and the chosen kind, decided in one place:
    the primary button makes the chosen kind (or stops the tab's job), and the others export it, remake
    only the video, copy the chapter times, open the description, reveal the folder and redraw. A
    single file keeps only "Redraw": its header's "Make" and its menu's export serve there. */
struct VideoButtons
{
    /** The facts the buttons depend on. */
    struct Input
    {
        bool bound = false, loaded = false, single = false, busy = false; // busy: the tab's job runs or waits
        juce::String kind = protocol::toName (protocol::OutputKind::elvane);
        bool canMakeJob = false;    // the tab can make the chosen kind's job now
        bool canMakeVideo = false;  // ... and "video" (the rendered audio exists)
        bool canExportAe = false;   // the tab can export the chosen kind's job
        bool hasTimestamps = false; // the state's chapter times are not empty
        bool youtube = false;       // the shell offers the description
    };

    struct Button
    {
        bool visible = false, enabled = false;
        juce::String text;

        bool operator== (const Button& o) const
        {
            return visible == o.visible && enabled == o.enabled && text == o.text;
        }
    };

    Button primary, videoOnly, exportAe, outFolder, timestamps, youtube, redraw;

    static VideoButtons compute (const Input& in);
    /** The primary button's text for a kind when no job runs. */
    static juce::String primaryText (const juce::String& kind, bool single);
    /** "Outputs: " and the made outputs of the state's `outputs`, or "No outputs yet". */
    static juce::String outputsLine (const juce::var& outputs);
};
} // namespace elvane
