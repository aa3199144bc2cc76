/*
 * Works out a track's title and artist from its file name and lets tags override them. The name
 * loses its folder, extension and track number in that order, and only then is split at " - ",
 * since the number may be followed by that same separator. Tags are trimmed like the name's parts,
 * and each replaces its own field only.
 */
#include "core/TrackNames.h"

#include <cctype>

namespace elvane
{
namespace
{
std::string trim (const std::string& s)
{
    size_t a = 0, b = s.size();
    while (a < b && (std::isspace ((unsigned char) s[a]) || s[a] == '_'))
        ++a;
    while (b > a && (std::isspace ((unsigned char) s[b - 1]) || s[b - 1] == '_'))
        --b;
    return s.substr (a, b - a);
}

std::string stripTrackNumber (const std::string& s)
{
    size_t i = 0;
    while (i < s.size() && std::isspace ((unsigned char) s[i]))
        ++i;
    const size_t digits = i;
    while (i < s.size() && std::isdigit ((unsigned char) s[i]))
        ++i;
    const size_t n = i - digits;
    // Four digits or more are taken for part of the name, so "1999 - Song" stays whole, and so
    // does a name that is nothing but a number.
    if (n == 0 || n > 3 || i >= s.size())
        return s;
    // a number glued to a word ("2Pac", "1999s") is part of the name
    size_t j = i;
    bool separated = false;
    while (j < s.size() && (s[j] == ' ' || s[j] == '.' || s[j] == '-' || s[j] == '_' || s[j] == ')'))
    {
        separated = true;
        ++j;
    }
    // Nothing after the separators means the number is all there is, so it is kept.
    if (!separated || j >= s.size())
        return s;
    // "01 - Artist - Title" and "01. Title" both lose the number and its separator
    return s.substr (j);
}
} // namespace

TrackName nameFromFileName (const std::string& fileName, protocol::NameOrder nameOrder)
{
    std::string stem = fileName;
    if (const auto slash = stem.find_last_of ('/'); slash != std::string::npos)
        stem = stem.substr (slash + 1);
    // A dot in first place doesn't start an extension, so ".flac" is not cut down to nothing.
    if (const auto dot = stem.rfind ('.'); dot != std::string::npos && dot > 0)
        stem = stem.substr (0, dot);

    const std::string rest = stripTrackNumber (stem);
    TrackName n;
    // Only the first separator splits: "A - B - C" read artist first gives artist "A" and title "B
    // - C".
    const auto sep = rest.find (" - ");
    if (sep == std::string::npos)
    {
        n.title = trim (rest).empty() ? trim (stem) : trim (rest);
        return n;
    }
    const std::string left = trim (rest.substr (0, sep)), right = trim (rest.substr (sep + 3));
    if (nameOrder == protocol::NameOrder::titleFirst)
    {
        n.title = left;
        n.artist = right;
    }
    else
    {
        n.artist = left;
        n.title = right;
    }
    // A title is preferred to an artist: the stem "Artist - " leaves the title side empty, so
    // "Artist" becomes the title.
    if (n.title.empty())
        std::swap (n.title, n.artist);
    return n;
}

TrackName trackName (const std::string& fileName,
                     const std::string& tagTitle,
                     const std::string& tagArtist,
                     protocol::NameOrder nameOrder)
{
    TrackName n = nameFromFileName (fileName, nameOrder);
    const std::string t = trim (tagTitle), a = trim (tagArtist);
    // A tag of only spaces or underscores is empty after trimming and doesn't hide the file name's
    // value.
    if (!t.empty())
        n.title = t;
    if (!a.empty())
        n.artist = a;
    return n;
}
} // namespace elvane
