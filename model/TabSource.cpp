/*
 * Works out where a tab reads and where it writes. bind() takes a folder or a file, derives the
 * mode and the browse folder from which of the two it is, and asks outDirFor() for an output
 * folder when the caller gives none. It calls neither canBind() nor outDirAllowed(): those are
 * separate questions for the caller.
 */
#include "model/TabSource.h"

#include "base/AppSettings.h"
#include "base/Environment.h"

#include "protocol/AudioFiles.h"
#include "protocol/Commands.h"
#include "protocol/ConfigSchema.h"

#include <filesystem>

namespace elvane
{
namespace
{
// isAChildOf is false for the folder itself, hence the separate equality test.
bool insideOrSame (const juce::File& dir, const juce::File& folder) { return dir == folder || dir.isAChildOf (folder); }
} // namespace

juce::File TabSource::canonical (const juce::File& f)
{
    if (f == juce::File())
        return f;
    // With an error_code, file system errors land in ec instead of being thrown, and the path
    // comes back as given.
    std::error_code ec;
    const auto p = std::filesystem::weakly_canonical (std::filesystem::path (f.getFullPathName().toStdString()), ec);
    return ec ? f : juce::File (juce::String (p.lexically_normal().string()));
}

juce::File TabSource::trackFile (const juce::var& track) const
{
    return browseDir.getChildFile (track.getProperty (protocol::key::file, "").toString());
}

juce::StringArray TabSource::common() const
{
    namespace flag = protocol::flag;
    return { source.getFullPathName(), flag::out, outDir.getFullPathName(), flag::progress, flag::progressJson };
}

bool TabSource::isAudioFile (const juce::File& f)
{
    return f.existsAsFile() && protocol::isAudioFileName (f.getFileName().toStdString());
}

bool TabSource::canBind (const juce::File& f) { return f.isDirectory() || isAudioFile (f); }

TabSource TabSource::bind (const juce::File& src, const juce::File& out, juce::PropertiesFile* props)
{
    TabSource s;
    // This looks at the disk, so a path that does not exist is bound as a single file.
    const bool folder = src.isDirectory();
    s.source = src;
    s.mode = folder ? TabMode::album : TabMode::single;
    s.browseDir = folder ? src : src.getParentDirectory();
    s.outDir = out != juce::File() ? out : outDirFor (src, props);
    return s;
}

juce::File TabSource::outDirFor (const juce::File& src, juce::PropertiesFile* props)
{
    // getChildFile returns an absolute path unchanged; the working directory matters only for a
    // relative one.
    if (const auto chosen = AppSettings (props).outFolder (src); chosen.isNotEmpty())
        return juce::File::getCurrentWorkingDirectory().getChildFile (chosen);
    // A folder keeps its whole name, since cutting an extension would turn "Vol.2" into "Vol"; the
    // file "song.wav" gives "song".
    const auto name = src.isDirectory() ? src.getFileName() : src.getFileNameWithoutExtension();
    const auto root = Environment::read().outRoot;
    if (root.isNotEmpty())
        return juce::File::getCurrentWorkingDirectory().getChildFile (root).getChildFile (name);
    return juce::File::getSpecialLocation (juce::File::userMusicDirectory)
        .getChildFile ("Elvanist")
        .getChildFile (name);
}

bool TabSource::outDirAllowed (const juce::File& dir, const juce::File& browseDir)
{
    // The resolved comparison catches a folder that is spelled outside the browse folder but leads
    // into it through a link.
    return !insideOrSame (dir, browseDir) && !insideOrSame (canonical (dir), canonical (browseDir));
}
} // namespace elvane
