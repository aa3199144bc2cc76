/*
 * Tells packages from other paths, edits a project's configuration in place and names the copies.
 * rewriteAssets only walks the asset values and leaves each decision to its callback; the stems it
 * passes have the form assetName expects.
 */
#include "project/Package.h"

namespace elvane::project
{
bool looksLikeProject (const juce::File& f)
{
    // The extension alone settles it without a look at the disk, so a path that does not exist can
    // pass.
    return f.hasFileExtension (extension) || (f.isDirectory() && f.getChildFile (projectJson).existsAsFile());
}

void rewriteAssets (juce::var& config,
                    const std::function<juce::var (const juce::String& stem, const juce::String& value)>& visit)
{
    auto* video = config.getProperty (protocol::key::video, {}).getDynamicObject();
    if (video == nullptr)
        return;
    for (const char* key : assetKeys)
    {
        const auto value = video->getProperty (key);
        if (!value.isString())
            continue;
        const auto replaced = visit (key, value.toString());
        if (replaced.isVoid())
            video->removeProperty (key);
        else
            video->setProperty (key, replaced);
    }

    auto* intro = video->getProperty (protocol::key::intro).getDynamicObject();
    const auto* logos = intro != nullptr ? intro->getProperty (collabLogos).getArray() : nullptr;
    if (logos == nullptr)
        return;
    // Collected apart and stored at the end, because `logos` points into the array being replaced.
    juce::Array<juce::var> kept;
    for (int i = 0; i < logos->size(); ++i)
    {
        const auto& value = logos->getReference (i);
        if (!value.isString())
        {
            kept.add (value);
            continue;
        }
        // Numbers follow the stored position, whatever was skipped or dropped before: ["a.png", 5,
        // "b.png"] visits collab_logo_1 and collab_logo_3.
        const auto replaced = visit ("collab_logo_" + juce::String (i + 1), value.toString());
        if (!replaced.isVoid())
            kept.add (replaced);
    }
    intro->setProperty (collabLogos, kept);
}

void nameAlbum (juce::var& config, const juce::String& shownName)
{
    auto* c = config.getDynamicObject();
    namespace key = protocol::key;
    // A missing mode reads as an empty string, so such a configuration is treated as an album.
    if (c == nullptr || shownName.trim().isEmpty() || c->getProperty (key::mode).toString() == protocol::singleMode)
        return;
    if (const auto album = c->getProperty (key::album); album.isString() && album.toString().trim().isNotEmpty())
        return;
    c->setProperty (key::album, shownName.trim());
}

juce::String assetName (const juce::String& stem, const juce::File& source)
{
    return stem + source.getFileExtension().toLowerCase();
}
} // namespace elvane::project
