#pragma once

#include "ToolRun.h"
#include "audio_support/AudioFixture.h"

#include <string>
#include <vector>

namespace elvane::test
{
/** Writes a short stereo 44.1 kHz WAV tone (a few kilobytes per tenth of a second). */
inline void writeToneWav (const std::filesystem::path& file, double seconds, double freq = 440)
{
    writeWav (file, sineTone (freq, seconds, 44100, 2), 44100, 2);
}

/** The tool's common arguments for a source and an output folder. */
inline std::vector<std::string> common (const std::string& command,
                                        const std::filesystem::path& source,
                                        const std::filesystem::path& out,
                                        std::vector<std::string> more = {})
{
    std::vector<std::string> a = { command, source.string(), "--out", out.string(), "--progress", "json" };
    a.insert (a.end(), more.begin(), more.end());
    return a;
}

/** The state object of a source (the last line of `state`). */
inline Json stateOf (const std::filesystem::path& source, const std::filesystem::path& out)
{
    return runTool ({ "state", source.string(), "--out", out.string() }).last();
}

/** Writes an edit file holding the configuration and runs `apply` with it. */
inline ToolRun applyConfig (const std::filesystem::path& source,
                            const std::filesystem::path& out,
                            const Json& config,
                            const std::filesystem::path& editFile)
{
    writeFile (editFile, dumpPretty (Json { { "config", config } }));
    return runTool (common ("apply", source, out, { "--json", editFile.string() }));
}

/** The file names of the configuration's tracks, in order. */
inline std::vector<std::string> trackFiles (const Json& state)
{
    std::vector<std::string> out;
    for (const auto& t : state["config"]["tracks"])
        out.push_back (t["file"].get<std::string>());
    return out;
}
} // namespace elvane::test
