#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace elvane
{
/** True when the file name ends in one of the audio extensions the tool reads
    ("wav;aif;aiff;flac;mp3;m4a;aac;ogg;opus;alac;wv"), in any case. */
bool isAudioFileName (const std::string& fileName);

/** What a command works on: an album folder, or one audio file (single-file mode). */
class Source
{
public:
    enum class Mode
    {
        album,
        single
    };

    /** Checks the path: an existing folder, or an existing file with an audio extension.
        False with a user-facing (translated) reason otherwise. */
    static bool open (const std::string& path, Source& out, std::string& error);

    Mode mode() const { return m; }
    bool isSingle() const { return m == Mode::single; }
    const std::filesystem::path& path() const { return p; }
    /** The folder, or the folder holding the file: track file names resolve in it. */
    const std::filesystem::path& browseFolder() const { return browse; }
    /** The album's default name: the folder name, or the file name without extension. */
    std::string name() const;
    /** A track file's full path from its name inside the browse folder. */
    std::filesystem::path resolve (const std::string& fileName) const { return browse / fileName; }

    /** True when `fileName` names a file of this source: a plain name directly in the browse folder that
        stays there once symbolic links are followed (in single-file mode only the file itself). A track
        is never read from anywhere else, whatever a configuration says. */
    bool holds (const std::string& fileName) const;

    /** Audio files directly in the browse folder (hidden files left out), in natural order
        of names; in single-file mode just the file. */
    std::vector<std::string> audioFileNames() const;

    /** Audio files of the folder reached through links that lead outside it: never read, since what lies
        outside the album is not the album's (0 in single-file mode). */
    int linksLeadingOutside() const;

private:
    /** Names of the folder's visible audio files that lie inside it, or of those that lead outside. */
    std::vector<std::string> audioEntries (bool inside) const;

    Mode m = Mode::album;
    std::filesystem::path p, browse;
};

/** True when `fileName` is a plain name (no folder part, not "." or "..") of an entry of `folder` that,
    with symbolic links followed, still lies directly in `folder`. Whether it exists is not checked. */
bool liesInFolder (const std::filesystem::path& folder, const std::string& fileName);

/** Natural order of names: digit runs compare by value ("2 a" before "10 a"), the rest by
    case-folded bytes; ties fall back to plain byte order so the order is total. */
bool naturalLess (const std::string& a, const std::string& b);
} // namespace elvane
