#include "core/Glob.h"

#include "protocol/ExactPattern.h"

#include <fnmatch.h>

namespace elvane
{
bool globMatch (const std::string& pattern, const std::string& name)
{
    // A pattern that stands for one file (what removing a track writes) matches that name alone: folding
    // case there would also remove "song.wav" with "Song.wav".
    if (const auto exact = nameOfExactPattern (pattern); !exact.empty())
        return exact == name;
    // Backslashes are characters of file names here, not escapes: exact patterns escape with brackets.
    return ::fnmatch (pattern.c_str(), name.c_str(), FNM_CASEFOLD | FNM_NOESCAPE) == 0;
}

std::string exactPattern (const std::string& name) { return protocol::exactPattern (name); }

std::string nameOfExactPattern (const std::string& pattern) { return protocol::nameOfExactPattern (pattern); }
} // namespace elvane
