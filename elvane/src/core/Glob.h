#pragma once

#include <string>

namespace elvane
{
/** Shell-style match of a file name ("*", "?", "[...]"; a backslash is an ordinary character), ignoring
    case, so "*instrumental*" also leaves out "Song (Instrumental).flac". A pattern that names one file
    (see exactPattern) matches exactly that name. */
bool globMatch (const std::string& pattern, const std::string& name);

/** A pattern matching only `name`: "*" → "[*]", "?" → "[?]", "[" → "[[]". */
std::string exactPattern (const std::string& name);

/** The file name an exact pattern stands for, or "" when the pattern is a real wildcard. */
std::string nameOfExactPattern (const std::string& pattern);
} // namespace elvane
