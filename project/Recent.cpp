/*
 * Computes the recent-projects list from the stored lines and hands changes back to the settings.
 * Listing and adding check the paths on disk, while removing only matches text. Filtering works on
 * a copy, so list() hides a vanished package without deleting its stored line.
 */
#include "project/Recent.h"

#include "base/AppSettings.h"
#include "project/Package.h"

namespace elvane::project
{
namespace
{
bool isPackageFolder (const juce::String& path)
{
    if (!juce::File::isAbsolutePath (path))
        return false;
    const juce::File f (path);
    // looksLikeProject accepts the extension alone, so isDirectory() is what keeps deleted
    // packages and plain files out.
    return f.isDirectory() && looksLikeProject (f);
}
} // namespace

juce::StringArray Recent::filter (const juce::StringArray& stored)
{
    juce::StringArray out;
    for (const auto& line : stored)
        if (line.isNotEmpty() && isPackageFolder (line))
            out.addIfNotAlreadyThere (line);
    return out;
}

juce::StringArray Recent::withAdded (const juce::StringArray& stored, const juce::File& package)
{
    auto list = filter (stored);
    // Removed before it is inserted, so a reopened package moves up instead of appearing twice; a
    // ninth entry pushes out the last.
    list.removeString (package.getFullPathName());
    list.insert (0, package.getFullPathName());
    while (list.size() > maxEntries)
        list.remove (list.size() - 1);
    return list;
}

juce::StringArray Recent::withRemoved (const juce::StringArray& stored, const juce::File& package)
{
    auto list = stored;
    list.removeString (package.getFullPathName());
    list.removeEmptyStrings();
    return list;
}

juce::StringArray Recent::list (const AppSettings& settings) { return filter (settings.recentProjects()); }

void Recent::add (AppSettings settings, const juce::File& package)
{
    settings.setRecentProjects (withAdded (settings.recentProjects(), package));
    settings.save();
}

void Recent::remove (AppSettings settings, const juce::File& package)
{
    settings.setRecentProjects (withRemoved (settings.recentProjects(), package));
}
} // namespace elvane::project
