/*
 * Brings a copied file up to date or writes a text file, in both cases by filling a sibling first
 * and then moving it onto the target. syncFile decides from the caller's map whether a copy is
 * needed and updates that map only after the move succeeded, so a failed copy is tried again on
 * the next call. writeText keeps no record and compares contents instead.
 */
#include "project/FileSync.h"

namespace elvane::project::detail
{
namespace
{
juce::int64 mtimeOf (const juce::File& f) { return f.getLastModificationTime().toMilliseconds(); }

bool current (const juce::File& source, const juce::File& destination, const juce::var& entry)
{
    return destination.existsAsFile() && entry.isObject()
           && (juce::int64) entry.getProperty ("size", -1) == source.getSize()
           && (juce::int64) entry.getProperty ("mtime", -1) == mtimeOf (source)
           && destination.getSize() == source.getSize();
}
} // namespace

juce::File tmpSibling (const juce::File& f) { return f.getSiblingFile (f.getFileName() + ".tmp"); }

bool syncFile (const juce::File& source, const juce::File& destination, juce::var& map, const juce::String& key)
{
    if (source == destination || !source.existsAsFile())
        return destination.existsAsFile();
    if (current (source, destination, map.getProperty (key, {})))
        return true;

    const auto tmp = tmpSibling (destination);
    tmp.deleteFile();
    if (!destination.getParentDirectory().createDirectory() || !source.copyFileTo (tmp)
        || !tmp.moveFileTo (destination))
    {
        tmp.deleteFile();
        return false;
    }
    // A map that is not an object takes no entry: the copy still counts as done, but the next call
    // makes it again.
    if (auto* m = map.getDynamicObject())
    {
        auto* entry = new juce::DynamicObject();
        entry->setProperty ("size", source.getSize());
        entry->setProperty ("mtime", mtimeOf (source));
        entry->setProperty ("src", source.getFullPathName());
        m->setProperty (key, juce::var (entry));
    }
    return true;
}

bool writeText (const juce::File& f, const juce::String& text)
{
    const auto lf = text.replace ("\r\n", "\n");
    // Compared after the conversion, so a file that holds CRLF differs and is rewritten.
    if (f.existsAsFile() && f.loadFileAsString() == lf)
        return true;
    const auto tmp = tmpSibling (f);
    if (!tmp.replaceWithText (lf, false, false, "\n") || !tmp.moveFileTo (f))
    {
        tmp.deleteFile();
        return false;
    }
    return true;
}
} // namespace elvane::project::detail
