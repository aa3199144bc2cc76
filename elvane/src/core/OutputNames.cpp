/*
 * Builds the output paths from an album name and reports which outputs are on disk. The name goes
 * through safeStem, then gets "_ELVANE" and a suffix for its kind; building a path creates
 * nothing. stateOutputs and timestampText look at the disk on each call, so their answers follow
 * files that come and go.
 */
#include "core/OutputNames.h"

#include "core/OneLine.h"
#include "protocol/StateMembers.h"

#include <cstdio>

namespace fs = std::filesystem;

namespace elvane
{
namespace
{
std::string trimmed (const std::string& s, const char* chars)
{
    const auto b = s.find_first_not_of (chars);
    if (b == std::string::npos)
        return {};
    const auto e = s.find_last_not_of (chars);
    return s.substr (b, e - b + 1);
}
} // namespace

// "Side A/B: Live." becomes "Side A_B_ Live". The bytes are read as unsigned, so those of 0x80 and
// above count as neither control characters nor bad ones, and UTF-8 text passes through.
std::string OutputNames::safeStem (const std::string& name)
{
    std::string out;
    out.reserve (name.size());
    for (unsigned char c : name)
    {
        const bool bad = c < 0x20 || c == 0x7f || c == '/' || c == '\\' || c == ':' || c == '*' || c == '?' || c == '"'
                         || c == '<' || c == '>' || c == '|';
        out.push_back (bad ? '_' : static_cast<char> (c));
    }
    out = trimmed (out, " \t.");
    // Leave room for the suffixes and the "_old_" date within the usual 255-byte limit.
    constexpr size_t maxBytes = 180;
    if (out.size() > maxBytes)
    {
        // Bytes of the form 10xxxxxx continue a UTF-8 character, so the cut moves back to where
        // that character starts. With a three-byte character at bytes 179 to 181, the cut goes
        // from 180 to 179 and the whole character is dropped.
        size_t cut = maxBytes;
        while (cut > 0 && (static_cast<unsigned char> (out[cut]) & 0xC0) == 0x80)
            --cut;
        // The cut can leave a blank or a dot at the end, so the ends are trimmed again.
        out = trimmed (out.substr (0, cut), " \t.");
    }
    return out.empty() ? std::string ("album") : out;
}

std::string OutputNames::albumName (const std::string& configured, const fs::path& source)
{
    // The name is shown in lines of text (chapters, the cue sheet, the description), so it is made one line;
    // the state and the jobs reach the same name whether the configuration was read already or not.
    if (auto name = oneLine (configured); !name.empty())
        return name;
    auto p = source;
    // A path with a trailing slash, "music/Blue/", has an empty file name; its parent path is
    // "music/Blue".
    if (p.has_filename() == false)
        p = p.parent_path();
    std::error_code ec;
    // A folder keeps its whole name, since stem would shorten "Blue Vol. 2" to "Blue Vol".
    if (fs::is_directory (p, ec))
        return oneLine (p.filename().string());
    return oneLine (p.stem().string());
}

Json OutputNames::stateOutputs() const
{
    auto path = [] (const fs::path& p)
    {
        // With an error code, a path that can't be examined counts as absent instead of throwing.
        std::error_code ec;
        return fs::is_regular_file (p, ec) ? p.string() : std::string();
    };
    namespace member = protocol::state;
    return Json { { member::outputWav, path (wav) },
                  { member::outputMp3, path (mp3) },
                  { member::outputMp4, path (mp4) },
                  { member::outputShorts, path (shorts) },
                  { member::outputThumbnail, path (thumbnail) } };
}

std::string OutputNames::timestampText() const
{
    // Only beside a finished demo: a stale text without its audio would mislead the player.
    std::error_code ec;
    if (!fs::is_regular_file (wav, ec))
        return {};
    std::string text, why;
    return readTextFile (timestamps, text, why) ? text : std::string();
}

// A new suffix here also has to go into the pattern of OutputJob::isPartOutputName, or part files
// with that suffix won't be recognised.
OutputNames OutputNames::forAlbum (const fs::path& outDir, const std::string& album)
{
    const auto base = safeStem (album) + "_ELVANE";
    OutputNames n;
    n.wav = outDir / (base + ".wav");
    n.mp3 = outDir / (base + ".mp3");
    n.timestamps = outDir / (base + "_timestamps.txt");
    n.mp4 = outDir / (base + ".mp4");
    n.shorts = outDir / (base + "_shorts.mp4");
    n.thumbnail = outDir / (base + "_thumbnail.jpg");
    n.release = outDir / (base + "_release.png");
    n.cue = outDir / (base + ".cue");
    n.report = outDir / (base + "_report.txt");
    return n;
}

namespace
{
// Pads to at least two digits: 7 gives "_track07" and 112 gives "_track112". A negative number
// counts as 0, as in OutputClaim::track.
std::string trackTag (int number)
{
    char buf[24];
    std::snprintf (buf, sizeof (buf), "_track%02d", number < 0 ? 0 : number);
    return buf;
}
} // namespace

fs::path OutputNames::trackVideo (const fs::path& outDir, const std::string& album, int number, bool vertical)
{
    return outDir / (safeStem (album) + "_ELVANE" + trackTag (number) + (vertical ? "_vertical" : "") + ".mp4");
}

fs::path OutputNames::trackThumbnail (const fs::path& outDir, const std::string& album, int number)
{
    return outDir / (safeStem (album) + "_ELVANE" + trackTag (number) + "_thumbnail.jpg");
}

fs::path OutputNames::aeFolder (const fs::path& video) { return video.parent_path() / (video.stem().string() + "_AE"); }
} // namespace elvane
