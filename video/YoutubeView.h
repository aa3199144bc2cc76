#pragma once

#include "app/Juce.h"
#include "tool/OneShotCall.h"

#include <memory>
#include <vector>

namespace elvane
{
class MainComponent;

/** The YouTube title and description of a tab: five inputs kept in the tab's configuration exactly as
    typed, and what the tool composes from them, the album and the analysis, asked for again 600 ms
    after the last keystroke. The view composes nothing itself; it shows the tool's answer and copies it.
    An album shows it as an inspector page, a single file in a window of its own. Message thread only;
    the tool runs on the view's own call. */
class YoutubeView : public juce::Component, private juce::Timer
{
public:
    explicit YoutubeView (MainComponent* tab);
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
    const juce::StringArray& lastRequest() const noexcept { return call.argv(); }

    static int heightFor (int width) { return width >= wideFrom ? wideHeight : narrowHeight; }

    void paint (juce::Graphics&) override;
    void resized() override;
    void resizedNarrow();

    std::vector<Field> fields;
    juce::TextEditor descriptionEditor;
    juce::TextButton copyTitle, copyDescription;

    static constexpr int debounceMs = 600, firstRequestMs = 10;
    static constexpr int wideFrom = 640, wideHeight = 680, narrowHeight = 1080;

private:
    void timerCallback() override;
    void copy (bool wholeDescription);

    juce::Component::SafePointer<MainComponent> tab;
    juce::String generated, message, error;
    OneShotCall call;
    std::vector<juce::Rectangle<int>> labelAreas;
    juce::Rectangle<int> titleLabel, titleLine, descriptionLabel, messageLine;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (YoutubeView)
};
} // namespace elvane
