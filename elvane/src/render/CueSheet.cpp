#include "render/CueSheet.h"

#include "core/OneLine.h"

#include <algorithm>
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
    // A cue sheet has no escapes: a quote inside would end the value, and a backslash is an ordinary
    // character. A double quote therefore becomes a single one; a line break would end the command.
    std::string out = oneLine (text);
    std::replace (out.begin(), out.end(), '"', '\'');
    return "\"" + out + "\"";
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
