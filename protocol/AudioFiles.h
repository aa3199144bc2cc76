#pragma once

// Which files are audio: the extensions both sides accept as a track or a single-file source, in any
// case. Header-only and free of dependencies.

#include <array>
#include <cctype>
#include <string_view>

namespace elvane::protocol
{
constexpr std::array<const char*, 11> audioExtensions { "wav", "aif", "aiff", "flac", "mp3", "m4a",
                                                        "aac", "ogg", "opus", "alac", "wv" };

/** The same list as one string, separated by ";" (the form file choosers take). */
constexpr const char* audioExtensionList = "wav;aif;aiff;flac;mp3;m4a;aac;ogg;opus;alac;wv";

/** Whether a file name ends in "." and one of the audio extensions, in any case. A name that is only
    an extension (".wav") is a hidden file, not audio. */
inline bool isAudioFileName (std::string_view name)
{
    const auto dot = name.rfind ('.');
    if (dot == std::string_view::npos || dot == 0)
        return false;
    const auto ext = name.substr (dot + 1);
    for (std::string_view known : audioExtensions)
    {
        if (known.size() != ext.size())
            continue;
        bool same = true;
        for (size_t i = 0; i < ext.size() && same; ++i)
            same = std::tolower ((unsigned char) ext[i]) == known[i];
        if (same)
            return true;
    }
    return false;
}
} // namespace elvane::protocol
