/*
 * Copies picked images into the work folder under fixed names, and returns the copy, or an empty
 * File when a check or the copying fails.
 */
#include "video/StyleFiles.h"

namespace elvane
{
bool StyleFiles::isCoverImage (const juce::File& f) { return f.hasFileExtension (coverExtensions); }

juce::File StyleFiles::copyCover (const juce::File& workDir, const juce::File& image)
{
    if (!isCoverImage (image) || !image.existsAsFile() || !workDir.createDirectory())
        return {};
    // Only the extension survives from the picked name: Front.JPG becomes cover.jpg.
    const auto copy = workDir.getChildFile ("cover" + image.getFileExtension().toLowerCase());
    // The chosen file may be the work folder's cover itself: it is never deleted before it is read.
    for (auto& ext : juce::StringArray::fromTokens (coverExtensions, ";", {}))
        if (const auto old = workDir.getChildFile ("cover." + ext); old != image)
            old.deleteFile();
    // Picking the file already stored under this name succeeds without copying it onto itself.
    return copy == image || image.copyFileTo (copy) ? copy : juce::File();
}

juce::File StyleFiles::copyLogo (const juce::File& workDir, const juce::File& png, bool background)
{
    if (!png.existsAsFile() || !workDir.createDirectory())
        return {};
    const auto copy = workDir.getChildFile (background ? "bg_logo.png" : "logo.png");
    return copy == png || png.copyFileTo (copy) ? copy : juce::File();
}
} // namespace elvane
