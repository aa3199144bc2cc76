#pragma once

#include "core/Json.h"

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace elvane::test
{
/** One run of the real tool binary: exit code, output lines, and the JSON events among them. */
struct ToolRun
{
    int code = -1;
    std::vector<std::string> lines;
    std::vector<Json> events;

    /** The events of a kind, in order. */
    std::vector<Json> eventsOf (const std::string& kind) const;
    /** The last JSON line (null when none). */
    Json last() const;
};

/** Runs build/bin/elvane with the arguments (no shell involved) and extra environment entries. */
ToolRun runTool (const std::vector<std::string>& args,
                 const std::vector<std::pair<std::string, std::string>>& env = {});

/** A fresh folder under the system temp folder, removed with its contents on destruction. */
class TempDir
{
public:
    TempDir();
    ~TempDir();
    const std::filesystem::path& path() const { return p; }
    std::filesystem::path operator/ (const std::string& name) const { return p / name; }

private:
    std::filesystem::path p;
};

/** Writes a small file with the given bytes. */
void writeFile (const std::filesystem::path& file, const std::string& data);
/** Whole file as a string ("" when missing). */
std::string readFile (const std::filesystem::path& file);
} // namespace elvane::test
