/*
 * Sorts paths by testing for a project first, then a folder, then an audio file. The project test
 * must come first, since a project folder would otherwise pass as an album.
 */
#include "app/PathKind.h"

#include "app/CommandLine.h"
#include "protocol/AudioFiles.h"
#include "tab/MainComponent.h"

namespace elvane
{
namespace
{
bool isAudio (const juce::File& f) { return f.existsAsFile() && f.hasFileExtension (protocol::audioExtensionList); }
} // namespace

PathKind::Restore PathKind::forRestore (const juce::File& f)
{
    if (f.isDirectory())
        return cmdline::looksLikeProject (f) ? Restore::project : Restore::album;
    return isAudio (f) ? Restore::single : Restore::skip;
}

PathKind::Drop PathKind::forDrop (const juce::File& f)
{
    // Unlike forRestore(), this tests existing files as well as folders for a project.
    if (f.exists() && cmdline::looksLikeProject (f))
        return Drop::project;
    if (f.isDirectory())
        return Drop::album;
    return isAudio (f) ? Drop::single : Drop::parentAlbum;
}

bool PathKind::canOpen (const juce::File& f) { return f.isDirectory() || isAudio (f); }
} // namespace elvane
