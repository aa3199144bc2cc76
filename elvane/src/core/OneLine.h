#pragma once

#include <string>

namespace elvane
{
/** A name made fit for a line of text: line breaks and other control characters (also the Unicode line and
    paragraph separators and the C1 controls) become spaces, runs of spaces become one, and the ends are
    trimmed. A chapter line, a cue sheet entry or a tracklist row then holds the whole name and nothing more.
    Other bytes, even invalid UTF-8, are left as they are. */
std::string oneLine (const std::string& text);
} // namespace elvane
