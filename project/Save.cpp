/*
 * Turns a SaveInput into a package folder holding audio, assets, a manifest and a project file.
 * save() picks the folder to work in, fill() does the work there, and save() then renames or
 * cleans up. Within fill() each of the two folders is first synced and then pruned to the names
 * just used, with a manifest map per folder passed through both steps. The JSON files come last,
 * since they record the maps and the rewritten config those steps produce. Errors travel up as
 * text, an empty string meaning success.
 */
#include "project/Save.h"

#include "project/FileSync.h"
#include "project/JsonFile.h"
#include "project/Package.h"
#include "project/SafePath.h"

namespace elvane::project
{
namespace
{
juce::var objectOr (const juce::var& v) { return v.isObject() ? v : juce::var (new juce::DynamicObject()); }

/** The audio names, and in an album the images lying beside them, each once. */
juce::StringArray filesToCopy (const SaveInput& in)
{
    juce::StringArray names;
    for (const auto& n : in.audioNames)
        names.addIfNotAlreadyThere (n);
    // Only the top level of the source folder is searched. prune() later gets this same list, so
    // an image that has left the source folder also leaves the package.
    if (in.mode != singleMode)
        for (const auto& f :
             in.sourceFolder.findChildFiles (juce::File::findFiles, false, "*", juce::File::FollowSymlinks::no))
            if (!f.getFileName().startsWithChar ('.') && f.hasFileExtension (imageExtensions))
                names.addIfNotAlreadyThere (f.getFileName());
    return names;
}

/** Deletes the files of `folder` that `keep` does not name, and their entries in `map`. */
void prune (const juce::File& folder, const juce::StringArray& keep, juce::var& map)
{
    for (const auto& f : folder.findChildFiles (juce::File::findFiles, false, "*", juce::File::FollowSymlinks::no))
        if (!keep.contains (f.getFileName()))
            f.deleteFile();
    // A juce::var holding an object shares it by reference, so removals here show in the caller's
    // map and end up in the manifest.
    if (auto* m = map.getDynamicObject())
    {
        // Names are gathered first because removing a property while iterating over the set would
        // invalidate the loop.
        juce::StringArray gone;
        for (const auto& p : m->getProperties())
            if (!keep.contains (p.name.toString()))
                gone.add (p.name.toString());
        for (const auto& g : gone)
            m->removeProperty (g);
    }
}

juce::String projectText (const SaveInput& in, const juce::var& config)
{
    auto* o = new juce::DynamicObject();
    o->setProperty ("format", formatName);
    o->setProperty ("version", formatVersion);
    o->setProperty ("app", in.appVersion);
    o->setProperty ("saved", juce::Time::getCurrentTime().toISO8601 (true));
    o->setProperty ("mode", in.mode);
    o->setProperty ("name", in.name);
    // A single points at its one file inside the audio folder, taken from index 0 of the names; an
    // album points at the folder itself.
    o->setProperty ("source",
                    in.mode == singleMode ? juce::String (audioFolder) + "/" + in.audioNames[0]
                                          : juce::String (audioFolder));
    o->setProperty ("out", in.outDir.getFullPathName());
    o->setProperty ("origin", in.sourceFolder.getFullPathName());
    o->setProperty ("config", config);
    return JsonFile::format (juce::var (o)) + "\n";
}

/** Builds or updates the package in `work`; empty on success. */
juce::String fill (const SaveInput& in,
                   const juce::File& work,
                   juce::int64 total,
                   const std::function<void (double)>& progress,
                   const std::atomic<bool>* cancel)
{
    const auto manifest = JsonFile::readObject (work.getChildFile (manifestJson));
    // A fresh package has no earlier entries, so both maps then start as empty objects.
    auto audio = objectOr (manifest.getProperty ("audio", {}));
    auto assets = objectOr (manifest.getProperty ("assets", {}));

    const auto audioDir = work.getChildFile (audioFolder), assetsDir = work.getChildFile (assetsFolder);
    const auto names = filesToCopy (in);
    juce::int64 done = 0;
    for (const auto& name : names)
    {
        // Cancelling is checked only between these files; once the loop ends, the assets and JSON
        // files are carried through.
        if (cancel != nullptr && cancel->load())
            return "cancelled";
        // A track is a file of its folder, never a path that climbs out of it.
        if (!SafePath::isPlainName (name)
            || !detail::syncFile (in.sourceFolder.getChildFile (name), audioDir.getChildFile (name), audio, name))
            return "cannot copy " + name;
        done += in.sourceFolder.getChildFile (name).getSize();
        // The total counts audio only, while an album's images also add to the sum: 80 MB of audio
        // plus 40 MB of images would give 1.5, hence the clamp to 1.0.
        if (progress && total > 0)
            progress (juce::jlimit (0.0, 1.0, (double) done / (double) total));
    }
    prune (audioDir, names, audio);

    // Assigning a var would share its object, so a deep clone keeps the caller's absolute paths
    // out of reach of the rewriting below.
    auto config = in.config.clone();
    juce::StringArray produced;
    juce::String failed;
    rewriteAssets (config,
                   [&] (const juce::String& stem, const juce::String& value) -> juce::var
                   {
                       // The callback has no way to stop the walk, so after the first failure it
                       // hands the remaining values back untouched.
                       if (failed.isNotEmpty() || value.isEmpty() || !juce::File::isAbsolutePath (value))
                           return value;
                       const juce::File source (value);
                       const auto name = assetName (stem, source);
                       if (!detail::syncFile (source, assetsDir.getChildFile (name), assets, name))
                       {
                           failed = "cannot copy " + source.getFileName();
                           return value;
                       }
                       // Only names listed here survive the prune of the assets folder.
                       produced.add (name);
                       return juce::String (assetsFolder) + "/" + name;
                   });
    if (failed.isNotEmpty())
        return failed;
    prune (assetsDir, produced, assets);

    auto* m = new juce::DynamicObject();
    m->setProperty ("audio", audio);
    m->setProperty ("assets", assets);
    if (!detail::writeText (work.getChildFile (manifestJson), JsonFile::format (juce::var (m))))
        return "cannot write manifest.json";
    if (!detail::writeText (work.getChildFile (projectJson), projectText (in, config)))
        return "cannot write project.json";
    return {};
}
} // namespace

juce::String save (const SaveInput& in, const std::function<void (double)>& progress, const std::atomic<bool>* cancel)
{
    const auto& target = in.target;
    const bool inPlace = target.isDirectory() && looksLikeProject (target);
    if (target.existsAsFile())
        return "a file with this name already exists";
    if (target.isDirectory() && !inPlace)
        return "cannot rename to " + target.getFileName(); // never swap a folder of other things away

    // Being a sibling keeps the work folder on the target's volume, so "A.elvpack.saving" can
    // become "A.elvpack" by a rename.
    const auto work = inPlace ? target : target.getSiblingFile (target.getFileName() + ".saving");
    if (!inPlace)
    {
        // Leftovers of an interrupted save would otherwise mix with the new files.
        work.deleteRecursively();
        if (!work.createDirectory())
            return "cannot create " + work.getFullPathName();
    }

    juce::int64 total = 0;
    for (const auto& n : in.audioNames)
        total += in.sourceFolder.getChildFile (n).getSize();
    if (!inPlace && work.getBytesFreeOnVolume() < total + spareBytes)
    {
        work.deleteRecursively();
        return "not enough disk space";
    }

    auto error = fill (in, work, total, progress, cancel);
    if (error.isEmpty() && !inPlace && !work.moveFileTo (target))
        error = "cannot rename to " + target.getFileName();
    // In place, the work folder is the user's own package, so it must never be deleted on failure.
    if (error.isNotEmpty() && !inPlace)
        work.deleteRecursively();
    return error;
}
} // namespace elvane::project
