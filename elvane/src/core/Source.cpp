/*
 * Turns a path into a Source, either an album folder or a single audio file, and lists or checks
 * the file names that belong to it. open sets the mode, the path and the folder to browse, which
 * the other methods rely on. For an album, liesInFolder decides which names count as inside, and
 * naturalLess puts them in order.
 */
#include "core/Source.h"

#include "core/Messages.h"
#include "protocol/AudioFiles.h"

#include <algorithm>
#include <cctype>
#include <system_error>

namespace elvane
{
namespace fs = std::filesystem;

bool isAudioFileName (const std::string& fileName) { return protocol::isAudioFileName (fileName); }

// out is changed only on success; a failure sets error and leaves out as it was.
bool Source::open (const std::string& path, Source& out, std::string& error)
{
    if (path.empty())
    {
        error = tr ("No source given");
        return false;
    }
    std::error_code ec;
    fs::path p = fs::absolute (fs::path (path), ec);
    if (ec)
        p = path;
    p = p.lexically_normal();
    if (!p.has_filename() && p.has_parent_path())
        p = p.parent_path(); // "album/" → "album"

    if (fs::is_directory (p, ec))
    {
        out.m = Mode::album;
        out.p = p;
        out.browse = p;
        return true;
    }
    if (fs::is_regular_file (p, ec))
    {
        if (!isAudioFileName (p.filename().string()))
        {
            error = tr ("Not an audio file: {0}", { p.filename().string() });
            return false;
        }
        out.m = Mode::single;
        out.p = p;
        out.browse = p.parent_path();
        return true;
    }
    error = tr ("Source not found: {0}", { path });
    return false;
}

// The name has to be a single path component, and what it resolves to has to sit directly in the
// folder. A link to a file in a subfolder therefore fails, while one to a neighbour passes. A name
// that doesn't exist can pass as well, so true doesn't mean that the file is there.
bool liesInFolder (const fs::path& folder, const std::string& fileName)
{
    if (fileName.empty() || fileName == "." || fileName == ".." || fileName.find ('/') != std::string::npos
        || fileName.find ('\0') != std::string::npos)
        return false;
    std::error_code ec;
    // The folder is resolved too, or one reached through a link would never equal the resolved
    // parent.
    const auto home = fs::weakly_canonical (folder, ec);
    if (ec)
        return false;
    // weakly_canonical follows every link that exists, so a link leading out of the folder shows here.
    const auto real = fs::weakly_canonical (folder / fileName, ec);
    return !ec && real.parent_path() == home;
}

bool Source::holds (const std::string& fileName) const
{
    if (isSingle())
        return fileName == p.filename().string();
    return liesInFolder (browse, fileName);
}

std::string Source::name() const { return isSingle() ? p.stem().string() : p.filename().string(); }

std::vector<std::string> Source::audioFileNames() const
{
    if (isSingle())
        return { p.filename().string() };
    // A directory is read in no particular order, so the names are sorted here.
    auto names = audioEntries (true);
    std::sort (names.begin(), names.end(), naturalLess);
    return names;
}

int Source::linksLeadingOutside() const { return isSingle() ? 0 : static_cast<int> (audioEntries (false).size()); }

// Gives the audio files for which liesInFolder equals inside: true for the album's own, false for
// those linksLeadingOutside counts. An error while reading the folder ends the list with the names
// found so far.
std::vector<std::string> Source::audioEntries (bool inside) const
{
    std::vector<std::string> names;
    std::error_code ec;
    for (fs::directory_iterator it (browse, ec), end; !ec && it != end; it.increment (ec))
    {
        const auto name = it->path().filename().string();
        if (name.empty() || name[0] == '.')
            continue;
        // A separate error code, so an entry that can't be examined, such as a broken link, is
        // skipped without ending the loop.
        std::error_code e2;
        if (!it->is_regular_file (e2) || !isAudioFileName (name) || liesInFolder (browse, name) != inside)
            continue;
        names.push_back (name);
    }
    return names;
}

// Puts "track2" before "track10" and ignores the case of ASCII letters.
bool naturalLess (const std::string& a, const std::string& b)
{
    size_t i = 0, j = 0;
    while (i < a.size() && j < b.size())
    {
        const auto ca = (unsigned char) a[i], cb = (unsigned char) b[j];
        if (std::isdigit (ca) && std::isdigit (cb))
        {
            size_t ei = i, ej = j;
            while (ei < a.size() && std::isdigit ((unsigned char) a[ei]))
                ++ei;
            while (ej < b.size() && std::isdigit ((unsigned char) b[ej]))
                ++ej;
            // compare by value: strip leading zeros, then length, then digits
            size_t si = i, sj = j;
            // The last digit is always kept, so "000" is compared as "0".
            while (si + 1 < ei && a[si] == '0')
                ++si;
            while (sj + 1 < ej && b[sj] == '0')
                ++sj;
            // Without leading zeros the longer run is the larger number; digits are compared as
            // text, so a long run can't overflow.
            if (ei - si != ej - sj)
                return ei - si < ej - sj;
            const int c = a.compare (si, ei - si, b, sj, ej - sj);
            if (c != 0)
                return c < 0;
            i = ei;
            j = ej;
            continue;
        }
        const int la = std::tolower (ca), lb = std::tolower (cb);
        if (la != lb)
            return la < lb;
        ++i;
        ++j;
    }
    if ((a.size() - i) != (b.size() - j))
        return (a.size() - i) < (b.size() - j);
    // Names equal so far, such as "track01" and "track1", are ordered by their bytes, so only
    // identical names tie.
    return a < b;
}
} // namespace elvane
