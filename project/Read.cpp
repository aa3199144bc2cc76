#include "project/Read.h"

#include "project/JsonFile.h"
#include "project/Package.h"
#include "project/SafePath.h"
#include "project/Utf8.h"

namespace elvane::project
{
namespace
{
/** The stored version, 0 when absent, -1 when it is not a whole number. */
int versionOf (const juce::var& v)
{
    if (v.isVoid())
        return 0;
    if (v.isInt() || v.isInt64())
        return (int) juce::jlimit ((juce::int64) -1, (juce::int64) 1000000, (juce::int64) v);
    if (v.isDouble() && std::floor ((double) v) == (double) v)
        return (int) juce::jlimit (-1.0, 1000000.0, (double) v);
    return -1;
}

juce::String textOr (const juce::var& project, const char* key, const juce::String& fallback)
{
    const auto v = project.getProperty (key, {});
    return v.isString() ? v.toString() : fallback;
}
} // namespace

bool read (const juce::File& package, Data& data, juce::String& error)
{
    if (package.existsAsFile() && package.hasFileExtension (extension))
    {
        error = "legacy";
        return false;
    }
    // A path that is not UTF-8 text can't be handed to the tool, written into JSON or named in a
    // folder without turning into other characters.
    if (!Utf8::isValid (package.getFullPathName()))
    {
        error = "unreadable";
        return false;
    }
    error = "format";
    if (!package.isDirectory() || !looksLikeProject (package))
        return false;
    const auto projectFile = SafePath::inside (package, projectJson, SafePath::Kind::file);
    if (!projectFile)
        return false;
    const auto project = JsonFile::readObject (*projectFile);
    if (!project.isObject() || project.getProperty ("format", {}) != juce::var (formatName))
        return false;
    const int version = versionOf (project.getProperty ("version", {}));
    if (version < 0)
        return false;
    if (version > formatVersion)
    {
        error = "version";
        return false;
    }
    if (version < formatVersion)
    {
        error = "legacy";
        return false;
    }

    Data d;
    d.mode = textOr (project, "mode", albumMode);
    if (d.mode != albumMode && d.mode != singleMode)
        return false;
    // The name also names a default output folder: a plain name, never a path, and never one with
    // characters that stand for bytes that could not be read.
    d.name = textOr (project, "name", {}).trim();
    if (!SafePath::isPlainName (d.name) || d.name.contains (Utf8::replacement()))
        d.name = package.getFileNameWithoutExtension();

    const auto source = textOr (project, "source", audioFolder);
    const auto sourceKind = d.mode == singleMode ? SafePath::Kind::file : SafePath::Kind::folder;
    if (const auto found = SafePath::inside (package, source, sourceKind))
    {
        if (sourceKind == SafePath::Kind::folder && !SafePath::allInside (package, *found))
            return false; // a link among the audio that leads elsewhere
        d.source = *found;
    }
    else
    {
        // Gone is not the same as leading elsewhere: a source that is only missing says so.
        const bool plain = source.isNotEmpty() && !juce::File::isAbsolutePath (source) && !source.contains ("..")
                           && !source.startsWithChar ('/');
        const auto where = package.getChildFile (source);
        if (!plain || where.exists() || juce::File (where.getFullPathName()).isSymbolicLink())
            return false;
        error = "missing";
        return false;
    }

    const auto out = textOr (project, "out", {});
    if (juce::File::isAbsolutePath (out))
    {
        const juce::File dir (out);
        if (dir != package && !dir.isAChildOf (package) && !SafePath::within (package, dir))
            d.outDir = dir;
    }

    if (const auto origin = textOr (project, "origin", {}); juce::File::isAbsolutePath (origin))
        d.origin = juce::File (origin);

    d.config = project.getProperty ("config", {}).clone();
    rewriteAssets (d.config,
                   [&] (const juce::String&, const juce::String& value) -> juce::var
                   {
                       if (value.isEmpty())
                           return value;
                       if (const auto f = SafePath::inside (package, value, SafePath::Kind::file);
                           f && value.startsWith (juce::String (assetsFolder) + "/"))
                           return f->getFullPathName();
                       d.droppedAssets.add (value);
                       return {};
                   });
    data = d;
    error.clear();
    return true;
}
} // namespace elvane::project
