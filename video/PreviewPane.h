#pragma once

#include "base/Juce.h"
#include "video/ChipLayout.h"
#include "video/PreviewRules.h"
#include "video/StillPreview.h"

#include <functional>

namespace elvane
{
/** A tab's small still of what its video will look like, redrawn shortly after every change. The tool
    draws it: the pane asks for one frame of the chosen kind as a PNG in the work folder and shows that
    file. Chips pick the kind; "Open larger" opens the video window on it. A pane that is not on screen
    draws nothing: what it was asked for meanwhile makes one redraw once it shows again. Message thread
    only; the still (its wait, its side file ".preview_inline.json", the call and the read) is
    StillPreview's, which names the selected track only where PreviewRules::inlineTrack says. */
class PreviewPane : public juce::Component
{
public:
    PreviewPane();
    ~PreviewPane() override;

    std::function<void (const juce::String& kind)> onOpenLarger;
    /** The still the pane shows; its owner says what it is drawn from (StillPreview::subject). */
    StillPreview& still() noexcept { return drawing; }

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
    bool isDrawing() const { return drawing.isDrawing(); }
    /** A redraw is due once the wait ends. */
    bool isWaiting() const { return drawing.isWaiting(); }
    const juce::Image& image() const noexcept { return drawing.image(); }
    const juce::String& errorText() const noexcept { return drawing.errorText(); }
    const juce::File& pngFile() const noexcept { return drawing.pngFile(); }
    const ChipLayout::Pane& layout() const noexcept { return placed; }
    juce::TextButton& openLargerButton() noexcept { return openLarger; }

    void paint (juce::Graphics&) override;
    void resized() override;
    void mouseUp (const juce::MouseEvent&) override;
    void visibilityChanged() override { showingChanged(); }

private:
    void choose (const juce::String& key);

    PreviewKinds kinds;
    juce::String kind = protocol::toName (protocol::OutputKind::single);
    bool stale = false;
    StillPreview drawing;
    juce::TextButton openLarger;
    ChipLayout::Pane placed;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PreviewPane)
};
} // namespace elvane
