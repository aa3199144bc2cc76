#pragma once

#include "base/Juce.h"
#include "model/TabSource.h"
#include "tool/OneShotCall.h"
#include "video/StillReader.h"

#include <functional>
#include <optional>

namespace elvane
{
/** One still of a tab's video, drawn by the tool and shown by a preview (the inline pane, the video
    window): the wait that turns a burst of requests into one redraw, the side file with the configuration
    as it is now, the one-shot call of the tool's `still`, and the background read of the image it writes.
    The owners differ only in the side file's name, the image's name and which track a kind names; those
    are given when it is made. It draws nothing itself: `onChanged` says when what it shows has changed.
    Message thread only; the tool runs on the call's thread, the image is read on the reader's. */
class StillPreview : private juce::Timer
{
public:
    /** What a still is made from, read when it is asked for: what the tab is bound to, the one-member
        wrapper {"config": ...} of its configuration and its selected track (1-based, 0 for none). */
    struct Subject
    {
        TabSource source;
        juce::var config;
        int selectedTrack = 0;

        bool isAlbum() const { return source.mode != TabMode::single; }
    };
    /** The track a still of `kind` names (1-based; 0 names none). */
    using TrackRule = std::function<int (const juce::String& kind, const Subject& subject)>;

    /** `sideFile` is the name of the side file in the work folder; `windowImages` picks the video
        window's image names (preview_K.png) over the inline pane's (inline_preview_K.png). */
    StillPreview (juce::String sideFile, bool windowImages, TrackRule track);
    ~StillPreview() override;

    /** What to draw now; none when there is nothing to draw (no configuration yet). */
    std::function<std::optional<Subject>()> subject;
    /** The image, the failure or the drawing state changed. */
    std::function<void()> onChanged;

    /** A redraw of `kind` `delayMs` from now, restarting any wait; at once for 0 or less. */
    void request (const juce::String& kind, int delayMs);
    /** Kills the call in flight and asks the tool for `kind` now; without a subject, or when the side
        file can't be written, nothing starts. */
    void redraw (const juce::String& kind);
    /** Kills the call in flight: its end is never shown. */
    void cancel();
    /** The image goes, and a read on its way with it (another kind, another tab). */
    void forget();

    const juce::Image& image() const noexcept { return picture; }
    const juce::String& errorText() const noexcept { return error; }
    /** The image the last still was asked to write. */
    const juce::File& pngFile() const noexcept { return png; }
    bool isDrawing() const { return call.isRunning() || reader.isReading(); }
    /** A redraw is due once the wait ends. */
    bool isWaiting() const { return isTimerRunning(); }
    /** The arguments of the last call asked for. */
    const juce::StringArray& lastCall() const noexcept { return call.argv(); }

private:
    void timerCallback() override;
    void finished (const OneShotCall::Result& result);
    void changed();

    const juce::String sideFileName;
    const bool window;
    const TrackRule trackRule;
    juce::String pendingKind;
    juce::Image picture;
    juce::File png;
    juce::String error;
    OneShotCall call;
    StillReader reader;

    JUCE_DECLARE_NON_COPYABLE (StillPreview)
};
} // namespace elvane
