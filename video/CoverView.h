#pragma once

#include "app/Juce.h"

#include <functional>

namespace elvane
{
/** The cover tile of the video style panel: the image the videos use and where it comes from. A click
    anywhere asks for another image; one image file dropped on it becomes the cover. */
class CoverView : public juce::Component, public juce::FileDragAndDropTarget
{
public:
    CoverView();

    /** From the state's `cover` object: its kind ("config", "folder", "embedded", "missing" or none),
        the image file and the image the tool extracted, used when the file is not a readable image. */
    void set (const juce::String& kind, const juce::File& path, const juce::File& preview);

    std::function<void()> onClick;
    std::function<void (const juce::File&)> onFile;

    /** What the caption says for a cover, and whether it is a warning (no cover, or a missing one). */
    struct Caption
    {
        juce::String text;
        bool warning = false;
    };
    static Caption captionFor (const juce::String& kind, const juce::File& path);
    /** Exactly one file, with an image extension the tool reads. */
    static bool acceptsFiles (const juce::StringArray& files);

    const Caption& caption() const noexcept { return shown; }
    const juce::Image& image() const noexcept { return picture; }
    bool isHovered() const noexcept { return hover; }

    void paint (juce::Graphics&) override;
    void mouseUp (const juce::MouseEvent&) override;
    bool isInterestedInFileDrag (const juce::StringArray& files) override { return acceptsFiles (files); }
    void fileDragEnter (const juce::StringArray&, int, int) override;
    void fileDragExit (const juce::StringArray&) override;
    void filesDropped (const juce::StringArray& files, int x, int y) override;

private:
    juce::Image picture;
    Caption shown;
    bool hover = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CoverView)
};
} // namespace elvane
