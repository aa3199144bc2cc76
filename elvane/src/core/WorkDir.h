#pragma once

#include <filesystem>
#include <string>

namespace elvane
{
/** The hidden work folder `.elvane` inside an output folder: configuration, analysis cache, side files. */
class WorkDir
{
public:
    explicit WorkDir (std::filesystem::path outputFolder);

    const std::filesystem::path& outputFolder() const { return out; }
    std::filesystem::path dir() const { return out / ".elvane"; }
    std::filesystem::path file (const std::string& name) const { return dir() / name; }

    /** The tool's configuration (what `state` reports as `config`). */
    std::filesystem::path configFile() const { return file ("config.json"); }
    /** Per-track results of the last analysis (durations, loudness); its presence means `exists`. */
    std::filesystem::path analysisFile() const { return file ("analysis.json"); }
    /** Per-file analysis cache entries, keyed by file size and modification time. */
    std::filesystem::path cacheDir() const { return file ("cache"); }

    /** Creates the output folder and the work folder when missing; false with a reason. */
    bool ensure (std::string& error) const;

private:
    std::filesystem::path out;
};
} // namespace elvane
