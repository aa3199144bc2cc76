#pragma once

#include "base/Juce.h"
#include "ui/TabPort.h"
#include "video/ChipLayout.h"
#include "video/PreviewRules.h"
#include "video/StillPreview.h"
#include "video/VideoButtons.h"

namespace elvane
{
class Shared;

/** The video window's content: a large still of one kind of output of the tab it is bound to, drawn
    by the tool, and the buttons that make that kind, export it, copy the chapter times, open the
    description and reveal the output folder. It follows the selected tab (the shell binds it) and that
    tab's edits, reloads and track changes, also while the window is hidden. Message thread only; the
    still (its wait, its side file ".preview_edit.json", the call and the read) is StillPreview's, which
    names the selected track for every kind. */
class VideoView : public juce::Component
{
public:
    explicit VideoView (Shared& shared);
    ~VideoView() override;

    /** Binds to a tab (or none): its kinds, `kind` or else the current kind when the tab has it (else
        the first), and a redraw at once. */
    void bind (TabPort* tab, const juce::String& kind = {});
    TabPort* boundTab() const { return tab.get(); }
    /** Makes a kind of the list current and redraws; other kinds are ignored. */
    void setKind (const juce::String& kind);
    const juce::String& currentKind() const noexcept { return kind; }
    const PreviewKinds& getKinds() const noexcept { return kinds; }

    /** Texts, visibility and enablement of the buttons, from the bound tab now. */
    void refreshButtons();
    const VideoButtons& buttonStates() const noexcept { return states; }

    // The bound tab's hooks.
    void tabEdited();
    void tabSelectionChanged();
    void tabStateLoaded();

    /** Asks the tool for the current kind now, killing a call still in flight. */
    void redraw();
    /** The made outputs of the bound tab; empty without one. */
    juce::String outputsLine() const;
    const juce::String& messageText() const noexcept { return message; }
    const juce::String& errorText() const noexcept { return drawing.errorText(); }
    const juce::Image& image() const noexcept { return drawing.image(); }
    bool isDrawing() const { return drawing.isDrawing(); }
    bool isWaiting() const { return drawing.isWaiting(); }
    const ChipLayout::Window& chipLayout() const noexcept { return chips; }
    juce::Rectangle<int> previewArea() const noexcept { return preview; }

    juce::TextButton primary, videoOnly, exportAe, outFolder, timestamps, youtube, redrawButton;

    void paint (juce::Graphics&) override;
    void resized() override;
    void mouseUp (const juce::MouseEvent&) override;

    static constexpr int width = 980, height = 760;

private:
    /** A kind chosen by the user or by the shell: the image and the message go, then a redraw. */
    void choose (const juce::String& key);
    /** A redraw after `delayMs` (at once for 0) when the tab has a configuration, else a repaint. */
    void schedule (int delayMs);
    bool hasConfig() const;
    void press (juce::Button& b);
    /** The width a button's text asks for, in the font it is drawn with, but at least `minimum`. */
    int wantedWidth (juce::TextButton& b, int minimum);
    /** One row of buttons, or two (making at the left, the rest at the right below) when one row is too
        narrow for every text whole. */
    int buttonRows (int width);
    void layoutButtons (juce::Rectangle<int> area, int rows);
    /** The note under the preview, for the chosen kind. */
    juce::String noteText() const;

    Shared& shared;
    juce::WeakReference<TabPort> tab;
    bool single = false;
    PreviewKinds kinds;
    juce::String kind = protocol::toName (protocol::OutputKind::elvane);
    juce::String message;
    StillPreview drawing;
    VideoButtons states;
    ChipLayout::Window chips;
    juce::Rectangle<int> preview, note, outputs;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VideoView)
};
} // namespace elvane
