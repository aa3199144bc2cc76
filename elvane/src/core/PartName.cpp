/*
 * Makes the temporary names that outputs are written under, and reads them back. of puts the run's
 * token, and a serial if given, before the extension that split finds; recognise undoes this with
 * patterns, so a change to the token's format has to be made in both places.
 */
#include "core/PartName.h"

#include <atomic>
#include <cstdio>
#include <random>
#include <regex>
#include <unistd.h>

namespace elvane::partname
{
namespace
{
// Drawn at the first call and then kept; C++ makes this initialisation happen once even when
// several threads arrive together.
const std::string& runToken()
{
    static const std::string token = []
    {
        std::random_device rd;
        char buf[40];
        std::snprintf (buf, sizeof (buf), "%ld-%08x", (long) ::getpid(), static_cast<unsigned> (rd()));
        return std::string (buf);
    }();
    return token;
}
} // namespace

std::pair<std::string, std::string> split (const std::filesystem::path& target)
{
    static const char* const extensions[] = { ".wav", ".mp3", ".txt", ".mp4", ".jpg", ".png", ".json", ".cue", ".f32" };
    const auto name = target.filename().string();
    const auto ext = target.extension().string();
    for (const char* known : extensions)
        if (ext == known)
            return { name.substr (0, name.size() - ext.size()), ext };
    return { name, {} };
}

// Counting up before returning makes the first serial 1, since of takes 0 to mean no serial.
unsigned nextSerial()
{
    static std::atomic<unsigned> serial { 0 };
    return ++serial;
}

std::filesystem::path of (const std::filesystem::path& target, unsigned serial)
{
    const auto [base, ext] = split (target);
    auto token = runToken();
    if (serial > 0)
        token += "-" + std::to_string (serial);
    return target.parent_path() / (base + ".part." + token + ext);
}

bool recognise (const std::string& fileName, std::string* target)
{
    // name.part.<pid>-<random>[-<serial>].ext; earlier versions wrote name.part.ext, and their temporary
    // copies name.ext.tmp<pid> (also of a part file: name.part.ext.tmp<pid>).
    static const std::regex temporary (R"(^(.+)\.tmp\d+$)");
    static const std::regex part (R"(^(.+)\.part(?:\.\d+-[0-9a-f]{8}(?:-\d+)?)?(\.[A-Za-z0-9]+)?$)");
    std::smatch m;
    // Tried first because this ending comes after the extension: "Blue.part.wav.tmp123" is cut to
    // "Blue.part.wav", and the call below reduces that to "Blue.wav".
    if (std::regex_match (fileName, m, temporary))
    {
        const std::string of = m[1];
        if (!recognise (of, target) && target != nullptr)
            *target = of;
        return true;
    }
    if (!std::regex_match (fileName, m, part))
        return false;
    // The part of a part (a temporary copy of one) was being written for the same target.
    const std::string of = m[1].str() + m[2].str();
    // The inner call fills target when the shortened name is itself temporary; otherwise that name
    // is the answer. Each round works on a shorter name, so the recursion ends.
    if (!recognise (of, target) && target != nullptr)
        *target = of;
    return true;
}
} // namespace elvane::partname
