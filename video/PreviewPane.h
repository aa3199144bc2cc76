#pragma once

#include "base/Juce.h"
#include "tool/OneShotCall.h"
#include "video/ChipLayout.h"
#include "video/PreviewRules.h"
#include "video/StillReader.h"

#include <functional>

namespace elvane
{
/** A tab's small still of what its video will look like, redrawn shortly after every change. The tool
    draws it: the pane asks for one frame of the chosen kind as a PNG in the work folder and shows that
    file. Chips pick the kind; "Open larger" opens the video window on it. A pane that is not on screen
    draws nothing: what it was asked for meanwhile makes one redraw once it shows again. Message thread
    only; the tool runs on the call's own thread. */
class PreviewPane : public juce::Component, private juce::Timer
{
public:
    PreviewPane();
    ~PreviewPane() override;

    /** The tool's arguments for a kind and the PNG it writes; empty when no preview can be made now. */
    std::function<juce::StringArray (const juce::String& kind, const juce::File& png)> makeCommand;
    /** The tab's work folder. */
    std::function<juce::File()> workFolder;
    std::function<void (const juce::String& kind)> onOpenLarger;

    /** New kinds; the first becomes the current one and the image goes. Starts nothing. */
    void setKinds (const PreviewKinds& kinds);
    const PreviewKinds& getKinds() const noexcept { return kinds; }
    const juce::String& currentKind() const noexcept { return kind; }

    /** A redraw `delayMs` from now (0: at once) while on screen, restarting any wait; off screen, only
        the wish is kept for when the pane shows again. */
    void request (int delayMs);
    /** Asks the tool for the current kind now, killing a call still in flight. */
    void redraw();
    /** The pane or a component it sits in was shown or hidden. */
    void showingChanged();

    bool isStale() const noexcept { return stale; }
    bool isDrawing() const { return call.isRunning() || reader.isReading(); }
    /** A redraw is due once the wait ends. */
    bool isWaiting() const { return isTimerRunning(); }
    const juce::Image& image() const noexcept { return picture; }
    const juce::String& errorText() const noexcept { return error; }
    const juce::File& pngFile() const noexcept { return png; }
    const ChipLayout::Pane& layout() const noexcept { return placed; }
    juce::TextButton& openLargerButton() noexcept { return openLarger; }

    void paint (juce::Graphics&) override;
    void resized() override;
    void mouseUp (const juce::MouseEvent&) override;
    void visibilityChanged() override { showingChanged(); }

private:
    void timerCallback() override { redraw(); }
    /** The end of a call: the image the tool wrote replaces the shown one, or the failure is kept. */
    void finished (const OneShotCall::Result& result);
    void choose (const juce::String& key);

    PreviewKinds kinds;
    juce::String kind = protocol::toName (protocol::OutputKind::single);
    juce::Image picture;
    juce::File png;
    juce::String error;
    bool stale = false;
    OneShotCall call;
    StillReader reader;
    juce::TextButton openLarger;
    ChipLayout::Pane placed;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PreviewPane)
};
} // namespace elvane
