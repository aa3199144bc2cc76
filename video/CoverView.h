#pragma once

#include "base/Juce.h"
#include "video/StillReader.h"

#include <functional>
#include <optional>

namespace elvane
{
/** The cover tile of the video style panel: the image the videos use and where it comes from. A click
    anywhere asks for another image; one image file dropped on it becomes the cover. The picture is
    decoded off the message thread, at the tile's size (a cover may be a print master). */
class CoverView : public juce::Component, public juce::FileDragAndDropTarget
{
public:
    CoverView();

    /** From the state's `cover` object: its kind ("config", "folder", "embedded", "missing" or none),
        the image file, the image the tool extracted (used when the file is not a readable image), and
        the tool's verdict when it gave one: its one-line reason why the cover can't be used, empty when
        it can. Without a verdict, a picture this side decodes itself and cannot is taken as unusable.
        `judged` runs once the tile has decoded what it shows (at once when there is nothing to decode),
        unless a newer set came first. The same cover again, its files unchanged, is not decoded again. */
    void set (const juce::String& kind,
              const juce::File& path,
              const juce::File& preview,
              const std::optional<juce::String>& problem = std::nullopt,
              std::function<void()> judged = {});

    std::function<void()> onClick;
    std::function<void (const juce::File&)> onFile;

    /** What the caption says for a cover, and whether it is a warning (no cover, a missing one, or one
        that can't be used). */
    struct Caption
    {
        juce::String text;
        bool warning = false;
    };
    static Caption captionFor (const juce::String& kind, const juce::File& path, const juce::String& problem = {});
    /** What the caption says of an image this side could not decode. */
    static juce::String unreadable (const juce::File& image);
    /** Exactly one file, with an image extension the tool reads. */
    static bool acceptsFiles (const juce::StringArray& files);

    const Caption& caption() const noexcept { return shown; }
    /** Whether the cover as last set can be used: false when the tool or this side found it unusable. */
    bool isUsable() const noexcept { return usable; }
    const juce::Image& image() const noexcept { return picture; }
    /** A picture is being decoded: the caption may still change. */
    bool isReading() const noexcept { return reader.isReading(); }
    bool isHovered() const noexcept { return hover; }

    void paint (juce::Graphics&) override;
    void mouseUp (const juce::MouseEvent&) override;
    bool isInterestedInFileDrag (const juce::StringArray& files) override { return acceptsFiles (files); }
    void fileDragEnter (const juce::StringArray&, int, int) override;
    void fileDragExit (const juce::StringArray&) override;
    void filesDropped (const juce::StringArray& files, int x, int y) override;

private:
    void show (const Caption& caption);
    /** The decoded picture arrived: without the tool's verdict, failing to decode is one. */
    void decoded (const juce::Image& image);

    juce::Image picture;
    Caption shown;
    bool usable = false, hover = false;
    StillReader reader;
    /** What was set last, with its files' sizes and times, so that the same cover is not decoded again. */
    juce::String shownKey;
    /** The last set, while its picture is decoded. */
    struct Pending
    {
        juce::String kind;
        juce::File path;
        bool verdictGiven = false;
        std::function<void()> judged;
    } pending;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CoverView)
};
} // namespace elvane
