#pragma once

#include "base/Juce.h"
#include "model/TabListener.h"
#include "tool/OneShotCall.h"
#include "ui/TabPort.h"
#include "ui/ToolWindow.h"

#include <memory>
#include <vector>

namespace elvane
{
/** The YouTube title and description of a tab: five inputs kept in the tab's configuration exactly as
    typed, and what the tool composes from them, the album and the analysis. The text goes straight into
    an upload, so it is asked for again 600 ms after anything it is made from changes: a keystroke, any
    other edit, an undo, a preset, a restored project, a new state after a job (an analysis brings the
    album's name, a render the chapters). The fields show the configuration's values at all times. The
    view composes nothing itself; it shows the tool's answer and copies it, and a copy asked for while a
    newer answer is due waits for that answer. An album shows it as an inspector page, a single file in
    a window of its own. Message thread only; the tool runs on the view's own call. */
class YoutubeView : public juce::Component, private juce::Timer, private TabListener
{
public:
    explicit YoutubeView (TabPort* tab);
    ~YoutubeView() override;

    struct Field
    {
        std::unique_ptr<juce::TextEditor> editor;
        juce::String key;
        bool multiLine = false;
    };

    /** The tool's answer arrived (or failed): `code` -2 is a replaced or stopped call. */
    void done (int exitCode, const juce::String& lastJsonLine);
    /** The side file the request reads. */
    juce::File sideFile() const;

    const juce::String& title() const noexcept { return generated; }
    juce::String description() const { return descriptionEditor.getText(); }
    const juce::String& messageText() const noexcept { return message; }
    const juce::String& errorText() const noexcept { return error; }
    bool isAsking() const { return call.isRunning(); }
    bool isWaiting() const { return isTimerRunning(); }
    /** The title and description shown are the tool's answer for the tab's configuration as it is. */
    bool isCurrent() const { return answered && !isTimerRunning() && !call.isRunning(); }
    /** A copy waits for the answer that is due. */
    bool isCopyWaiting() const noexcept { return pendingCopy != Copy::none; }
    /** The warning beside the title (longer than YouTube takes), empty when there is none. */
    juce::String titleWarning() const;
    const juce::StringArray& lastRequest() const noexcept { return call.argv(); }

    static int heightFor (int width) { return width >= wideFrom ? wideHeight : narrowHeight; }
    /** A single file's description opens in a window of its own (YoutubeWindow): its title and size. */
    static juce::String windowTitle();
    static constexpr WindowLimits windowLimits { 980, 680, 760, 520, 1800, 1400 };

    void paint (juce::Graphics&) override;
    void resized() override;
    void resizedNarrow();

    std::vector<Field> fields;
    juce::TextEditor descriptionEditor;
    juce::TextButton copyTitle, copyDescription;

    static constexpr int debounceMs = 600, firstRequestMs = 10;
    /** YouTube refuses longer titles; it counts characters, not bytes. */
    static constexpr int titleLimit = 100;
    static constexpr int wideFrom = 640, wideHeight = 680, narrowHeight = 1080;

private:
    enum class Copy
    {
        none,
        title,
        description
    };

    void timerCallback() override;
    void tabEdited() override;
    void tabStateLoaded() override;
    /** The fields show what the configuration holds (after an undo, a preset, a restore). */
    void showFields();
    /** Asks again after the usual wait; the first request goes at once. */
    void schedule();
    juce::String request() const;
    void copy (Copy what);
    void copyNow (Copy what);
    /** A copy that was waiting for an answer that will not come. */
    void dropCopy (const juce::String& why);

    juce::WeakReference<TabPort> tab;
    juce::String generated, message, error;
    /** The side file's text of the last request, and whether the texts shown are its answer. */
    juce::String asked;
    bool everAsked = false, answered = false;
    Copy pendingCopy = Copy::none;
    OneShotCall call;
    std::vector<juce::Rectangle<int>> labelAreas;
    juce::Rectangle<int> titleLabel, titleLine, descriptionLabel, messageLine;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (YoutubeView)
};
} // namespace elvane
