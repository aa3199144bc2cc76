/*
 * Decides whether a path stays inside a root folder by resolving both on disk and comparing the
 * results part by part. inside, within and allInside share two helpers for this, real and under,
 * and under gives a sound answer only for paths that real has resolved. A path that does not exist
 * cannot be resolved and counts as not inside.
 */
#include "project/SafePath.h"

#include <filesystem>

namespace elvane::project
{
namespace
{
namespace fs = std::filesystem;

fs::path pathOf (const juce::File& f) { return fs::path (f.getFullPathName().toStdString()); }

/** The path with every link followed; nothing when it does not exist. */
std::optional<fs::path> real (const fs::path& p)
{
    // With the error code, a missing file or a loop of links gives nothing instead of an
    // exception.
    std::error_code ec;
    auto c = fs::canonical (p, ec);
    if (ec)
        return std::nullopt;
    return c;
}

// Whole parts are compared, not characters: "/a/pack2" is not under "/a/pack", since pack2 and
// pack differ. Equal paths count as under.
bool under (const fs::path& root, const fs::path& p)
{
    auto r = root.begin(), q = p.begin();
    for (; r != root.end(); ++r, ++q)
        if (q == p.end() || *q != *r)
            return false;
    return true;
}
} // namespace

bool SafePath::isPlainName (const juce::String& name)
{
    return name.isNotEmpty() && name != "." && name != ".." && !name.containsChar ('/') && !name.containsChar ('\\')
           && !name.containsChar (0);
}

bool SafePath::within (const juce::File& root, const juce::File& f)
{
    const auto r = real (pathOf (root)), p = real (pathOf (f));
    return r && p && under (*r, *p);
}

std::optional<juce::File> SafePath::inside (const juce::File& root, const juce::String& relative, Kind kind)
{
    if (relative.isEmpty() || relative.startsWithChar ('/') || relative.startsWithChar ('\\')
        || juce::File::isAbsolutePath (relative) || relative.containsChar (0))
        return std::nullopt;
    juce::StringArray parts;
    // Both separators split, so the ".." in "a\..\b" is caught too.
    parts.addTokens (relative, "/\\", {});
    for (const auto& part : parts)
        if (part == "." || part == "..")
            return std::nullopt;
    parts.removeEmptyStrings();
    if (parts.isEmpty())
        return std::nullopt;

    const auto r = real (pathOf (root));
    if (!r)
        return std::nullopt;
    fs::path joined = *r;
    for (const auto& part : parts)
        joined /= part.toStdString();
    const auto p = real (joined);
    // A link may lead back to the root itself, which under() accepts, so that case is refused
    // separately.
    if (!p || !under (*r, *p) || *p == *r)
        return std::nullopt;
    std::error_code ec;
    const bool right = kind == Kind::file ? fs::is_regular_file (*p, ec) : fs::is_directory (*p, ec);
    if (!right)
        return std::nullopt;
    return juce::File (juce::String (p->string()));
}

bool SafePath::allInside (const juce::File& root, const juce::File& folder, int maxEntries)
{
    const auto r = real (pathOf (root));
    if (!r)
        return false;
    std::error_code ec;
    int seen = 0;
    // Links are not followed into: each entry is judged by where it leads, and a folder link that
    // stays inside is walked where it lies.
    for (fs::recursive_directory_iterator it (pathOf (folder), fs::directory_options::none, ec), end; !ec && it != end;
         it.increment (ec))
    {
        // A folder with more entries than the limit is refused, not passed half checked.
        if (++seen > maxEntries)
            return false;
        const auto p = real (it->path());
        if (!p || !under (*r, *p))
            return false;
        std::error_code e2;
        if (!fs::is_regular_file (*p, e2) && !fs::is_directory (*p, e2))
            return false;
    }
    // An unreadable folder ends the loop through `ec` and must not pass as checked.
    return !ec;
}
} // namespace elvane::project
