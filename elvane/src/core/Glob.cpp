#include "core/Glob.h"

#include <fnmatch.h>

namespace elvane
{
bool globMatch (const std::string& pattern, const std::string& name)
{
    return ::fnmatch (pattern.c_str(), name.c_str(), FNM_CASEFOLD) == 0;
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
