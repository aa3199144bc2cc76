/*
 * Buffers raw bytes and decodes them only as whole lines, so a UTF-8 character split between two
 * chunks survives.
 */
#include "tool/LineSplitter.h"

namespace elvane
{
juce::StringArray LineSplitter::take (bool flush)
{
    juce::StringArray lines;
    const auto* bytes = static_cast<const char*> (buffer.getData());
    const auto size = buffer.getSize();
    size_t begin = 0;
    auto add = [&] (size_t from, size_t to)
    {
        auto line = juce::String::fromUTF8 (bytes + from, (int) (to - from)).trim();
        if (line.isNotEmpty())
            lines.add (line);
    };
    for (size_t i = scanned; i < size; ++i)
        if (bytes[i] == '\n')
        {
            add (begin, i);
            begin = i + 1;
        }
    if (flush && begin < size)
    {
        add (begin, size);
        begin = size;
    }
    if (begin > 0)
        buffer.removeSection (0, begin);
    // What remains holds no line feed: "ab\ncd" yields "ab", keeps "cd" and sets scanned to 2.
    scanned = buffer.getSize();
    return lines;
}
} // namespace elvane
