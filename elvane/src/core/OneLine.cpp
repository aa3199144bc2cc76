#include "core/OneLine.h"

namespace elvane
{
namespace
{
/** The length of the control character or line break that starts at `i`, 0 when there is none. */
size_t breakAt (const std::string& s, size_t i)
{
    const auto byte = [&] (size_t k) { return k < s.size() ? static_cast<unsigned char> (s[k]) : 0u; };
    const unsigned c = byte (i);
    if (c < 0x20 || c == 0x7f)
        return 1;
    if (c == 0xc2 && byte (i + 1) >= 0x80 && byte (i + 1) <= 0x9f) // C1 controls, NEL among them
        return 2;
    if (c == 0xe2 && byte (i + 1) == 0x80 && (byte (i + 2) == 0xa8 || byte (i + 2) == 0xa9)) // U+2028, U+2029
        return 3;
    return 0;
}
} // namespace

std::string oneLine (const std::string& text)
{
    std::string out;
    out.reserve (text.size());
    bool space = false;
    for (size_t i = 0; i < text.size();)
    {
        if (const size_t n = breakAt (text, i); n > 0 || text[i] == ' ')
        {
            space = true;
            i += n > 0 ? n : 1;
            continue;
        }
        if (space && !out.empty())
            out += ' ';
        space = false;
        out += text[i++];
    }
    return out;
}
} // namespace elvane
