#include "project/Utf8.h"

#include <cstring>
#include <dirent.h>

namespace elvane::project
{
namespace
{
/** The length of the well-formed sequence at `p` (of `left` bytes), or 0 when there is none. */
size_t sequenceAt (const unsigned char* p, size_t left)
{
    const unsigned char b = p[0];
    if (b < 0x80)
        return 1;
    size_t length = 0;
    unsigned char low = 0x80, high = 0xbf; // the allowed range of the second byte
    if (b >= 0xc2 && b <= 0xdf)
        length = 2;
    else if (b >= 0xe0 && b <= 0xef)
    {
        length = 3;
        if (b == 0xe0)
            low = 0xa0; // overlong below
        if (b == 0xed)
            high = 0x9f; // the surrogates above
    }
    else if (b >= 0xf0 && b <= 0xf4)
    {
        length = 4;
        if (b == 0xf0)
            low = 0x90; // overlong below
        if (b == 0xf4)
            high = 0x8f; // past U+10FFFF above
    }
    else
        return 0; // a continuation byte, C0, C1 or F5 and up
    if (left < length || p[1] < low || p[1] > high)
        return 0;
    for (size_t i = 2; i < length; ++i)
        if ((p[i] & 0xc0) != 0x80)
            return 0;
    return length;
}
/** How many of the first bytes form well-formed sequences. */
size_t validPrefix (const char* bytes, size_t size)
{
    const auto* p = reinterpret_cast<const unsigned char*> (bytes);
    size_t i = 0;
    while (i < size)
    {
        const auto n = sequenceAt (p + i, size - i);
        if (n == 0)
            break;
        i += n;
    }
    return i;
}
} // namespace

bool Utf8::isValid (const char* bytes, size_t size) { return validPrefix (bytes, size) == size; }

bool Utf8::isValid (const juce::String& s) { return isValid (s.toRawUTF8(), s.getNumBytesAsUTF8()); }

juce::String Utf8::replacement() { return juce::String::charToString ((juce::juce_wchar) 0xfffd); }

juce::String Utf8::toText (const char* bytes, size_t size)
{
    const auto* p = reinterpret_cast<const unsigned char*> (bytes);
    juce::MemoryOutputStream text;
    const auto mark = replacement();
    for (size_t i = 0; i < size;)
    {
        if (p[i] == 0)
            break; // a string ends at its first zero byte
        const auto n = sequenceAt (p + i, size - i);
        if (n == 0)
        {
            text << mark;
            ++i;
            continue;
        }
        text.write (p + i, n);
        i += n;
    }
    return text.toUTF8();
}

juce::String Utf8::toText (const juce::String& s)
{
    return isValid (s) ? s : toText (s.toRawUTF8(), s.getNumBytesAsUTF8());
}

juce::String Utf8::unreadableBeside (const juce::File& f)
{
    if (f.exists())
        return {};
    const auto folder = f.getParentDirectory();
    const auto wanted = f.getFileName().toStdString();
    auto* dir = ::opendir (folder.getFullPathName().toRawUTF8());
    if (dir == nullptr)
        return {};
    juce::String shown;
    while (auto* entry = ::readdir (dir))
    {
        const auto* name = entry->d_name;
        const auto size = std::strlen (name);
        if (isValid (name, size))
            continue;
        // What survives of such a name is at most the text before its first bad byte.
        const auto good = validPrefix (name, size);
        if (good > 0 && wanted.compare (0, good, name, good) == 0)
        {
            shown = folder.getChildFile (toText (name, size)).getFullPathName();
            break;
        }
    }
    ::closedir (dir);
    return shown;
}
} // namespace elvane::project
