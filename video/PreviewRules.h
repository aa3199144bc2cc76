#pragma once

#include "base/Juce.h"
#include "protocol/OutputKinds.h"

#include <vector>

namespace elvane
{
/** One kind of output a preview can show: its key (what the tool is asked for) and its label. */
struct PreviewKind
{
    juce::String key, label;

    bool operator== (const PreviewKind& o) const { return key == o.key; }
};
using PreviewKinds = std::vector<PreviewKind>;

/** What the previews show and when they redraw: the kinds each place offers, how long each event
    waits before the still is asked for, and the tool's arguments for a still. */
struct PreviewRules
{
    // ---- kinds ----------------------------------------------------------------------------------
    /** The inline preview of an album, of a single file, and of an album on its "Intro & outro" page. */
    static PreviewKinds albumKinds();
    static PreviewKinds singleKinds();
    static PreviewKinds cardKinds();
    /** The video window's kinds for the bound tab. */
    static PreviewKinds windowKinds (bool single);
    static bool isCard (const juce::String& kind) { return kind.startsWith (cardPrefix); }
    /** The job that makes a kind: a card is part of the Elvane video, a single file's thumbnail is
        the thumbnail job; the others make themselves. */
    static juce::String jobKind (const juce::String& kind);
    static juce::StringArray keysOf (const PreviewKinds& kinds);

    // ---- when a redraw happens ----------------------------------------------------------------------
    enum class Event
    {
        edited,       // the configuration changed
        stateLoaded,  // the tool's state was read again
        arranged,     // the tab laid out an album's panels
        trackChanged, // another track became the selected one
        chosen,       // the user asked for another kind, a redraw, or another page
    };
    /** How long the inline preview waits after an event; each new event restarts the wait, so a burst
        of edits gives one redraw. */
    static int paneDelayMs (Event e);
    /** The same for the video window, which follows a track change only for the per-track kinds. */
    static int windowDelayMs (Event e);
    static bool isPerTrack (const juce::String& kind)
    {
        const auto k = protocol::values::outputKind.find (kind.toStdString());
        return k && protocol::isPerTrack (*k);
    }

    // ---- the tool's still ---------------------------------------------------------------------------
    struct Still
    {
        juce::File source, outDir, sideFile, png;
        juce::String kind;
        int track = 0; // 1-based; 0 names none
    };
    /** "still", the source, "--out" and the output folder, "--card" C or "--kind" K, "--json" the side
        file, "--png" the image, "--progress" "json", and "--track" N when a track is named. */
    static juce::StringArray stillArgs (const Still& s);
    /** The track the inline preview names: an album's selected track, except for the thumbnail and the
        cards, which show the album; a single file names none (the tool takes its one track). */
    static int inlineTrack (const juce::String& kind, bool album, int selectedTrack);

    /** The image a preview kind is written to in the work folder: inline_preview_K.png or preview_K.png. */
    static juce::File pngFor (const juce::File& workFolder, const juce::String& kind, bool window);

    static constexpr const char* cardPrefix = protocol::values::cardPrefix.data();
};
} // namespace elvane
