#pragma once

#include "base/Juce.h"

#include <functional>
#include <memory>

namespace elvane
{
/** The save chooser for a project package. A package is a folder on this desktop, and a file chooser
    given an existing folder opens inside it; this one opens beside the package with its name typed in,
    so saving over it again is one click, and asks before replacing it. */
class PackageChooser
{
public:
    PackageChooser() = default;
    ~PackageChooser();

    /** Calls `chosen` with the picked file, or with none when cancelled; never after this object is gone. */
    void launch (const juce::String& title,
                 const juce::File& proposed,
                 const juce::String& extension,
                 std::function<void (const juce::File&)> chosen);

    /** What the dialog's answer means: a folder with no name typed is no answer. */
    static juce::File answer (const juce::File& selected, const juce::String& extension);

private:
    std::unique_ptr<juce::FileChooser> native;
    std::unique_ptr<juce::WildcardFileFilter> filter;
    std::unique_ptr<juce::FileBrowserComponent> browser;
    std::unique_ptr<juce::FileChooserDialogBox> box;
    std::shared_ptr<bool> alive = std::make_shared<bool> (true);

    JUCE_DECLARE_NON_COPYABLE (PackageChooser)
};
} // namespace elvane
