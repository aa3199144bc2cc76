#include "render/CueSheet.h"

#include <cmath>
#include <cstdio>

namespace elvane::render
{
std::string cueTime (double seconds)
{
    const long long frames = std::isfinite (seconds) && seconds > 0 ? std::llround (seconds * cueFramesPerSecond) : 0LL;
    const long long perMinute = 60LL * cueFramesPerSecond;
    char buf[48];
    std::snprintf (buf,
                   sizeof (buf),
                   "%02lld:%02lld:%02lld",
                   frames / perMinute,
                   (frames % perMinute) / cueFramesPerSecond,
                   frames % cueFramesPerSecond);
    return buf;
}

std::string cueQuoted (const std::string& text)
{
    std::string out = "\"";
    for (const char ch : text)
    {
        const auto c = static_cast<unsigned char> (ch);
        if (c == '"' || c == '\\')
            out += '\\';
        out += c < 0x20 || c == 0x7f ? ' ' : ch;
    }
    return out + "\"";
}

std::string cueSheet (const std::string& wavName,
                      const std::string& album,
                      const std::string& albumArtist,
                      const std::vector<Chapter>& chapters)
{
    std::string s;
    if (!albumArtist.empty())
        s += "PERFORMER " + cueQuoted (albumArtist) + "\n";
    s += "TITLE " + cueQuoted (album) + "\n";
    s += "FILE " + cueQuoted (wavName) + " WAVE\n";
    int n = 0;
    for (const auto& c : chapters)
    {
        char head[32];
        std::snprintf (head, sizeof (head), "  TRACK %02d AUDIO\n", ++n);
        s += head;
        s += "    TITLE " + cueQuoted (c.title) + "\n";
        if (!c.artist.empty())
            s += "    PERFORMER " + cueQuoted (c.artist) + "\n";
        s += "    INDEX 01 " + cueTime (c.start) + "\n";
    }
    return s;
}
} // namespace elvane::render
