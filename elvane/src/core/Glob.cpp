#include "core/Glob.h"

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

std::string exactPattern (const std::string& name)
{
    std::string out;
    out.reserve (name.size() + 8);
    for (char c : name)
    {
        if (c == '*')
            out += "[*]";
        else if (c == '?')
            out += "[?]";
        else if (c == '[')
            out += "[[]";
        else
            out += c;
    }
    return out;
}

std::string nameOfExactPattern (const std::string& pattern)
{
    std::string out;
    for (size_t i = 0; i < pattern.size(); ++i)
    {
        const char c = pattern[i];
        if (c == '*' || c == '?')
            return {};
        if (c == '[')
        {
            if (i + 2 >= pattern.size() || pattern[i + 2] != ']')
                return {};
            out += pattern[i + 1];
            i += 2;
            continue;
        }
        out += c;
    }
    return out;
}
} // namespace elvane
