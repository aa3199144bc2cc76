#pragma once

// Exclusion patterns that name one file. Removing a track writes such a pattern into `exclude`; the
// tool matches it against that name alone, and the app offers it back under its plain name. Strings
// are UTF-8. Header-only and free of dependencies.

#include <string>
#include <string_view>

namespace elvane::protocol
{
/** A pattern matching only `name`: "*" is written "[*]", "?" "[?]" and "[" "[[]"; everything else stays. */
inline std::string exactPattern (std::string_view name)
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

namespace detail
{
/** Bytes of the UTF-8 character that starts with `lead` (1 for a stray continuation byte). */
constexpr size_t utf8Length (unsigned char lead)
{
    if (lead >= 0xf0)
        return 4;
    if (lead >= 0xe0)
        return 3;
    if (lead >= 0xc0)
        return 2;
    return 1;
}
} // namespace detail

/** The file name an exact pattern stands for: each "[", one character and "]" is that character. Empty
    when the pattern is a real wildcard (a bare "*" or "?", or a "[" that does not enclose exactly one
    character). */
inline std::string nameOfExactPattern (std::string_view pattern)
{
    std::string out;
    for (size_t i = 0; i < pattern.size();)
    {
        const char c = pattern[i];
        if (c == '*' || c == '?')
            return {};
        if (c != '[')
        {
            out += c;
            ++i;
            continue;
        }
        const size_t length = i + 1 < pattern.size() ? detail::utf8Length ((unsigned char) pattern[i + 1]) : 0;
        const size_t close = i + 1 + length;
        if (length == 0 || close >= pattern.size() || pattern[close] != ']')
            return {};
        out.append (pattern.substr (i + 1, length));
        i = close + 1;
    }
    return out;
}
} // namespace elvane::protocol
