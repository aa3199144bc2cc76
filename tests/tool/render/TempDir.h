#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace elvane::test
{
/** A fresh folder under the system temp folder, removed with everything in it at the end of the test. */
struct TempDir
{
    std::filesystem::path path;

    TempDir()
    {
        auto tmpl = (std::filesystem::temp_directory_path() / "elvane-render-XXXXXX").string();
        path = mkdtemp (tmpl.data());
    }
    ~TempDir()
    {
        std::error_code ec;
        std::filesystem::remove_all (path, ec);
    }
    std::filesystem::path operator/ (const std::string& name) const { return path / name; }
};

inline void writeText (const std::filesystem::path& p, const std::string& text)
{
    std::ofstream (p, std::ios::binary) << text;
}

inline std::string readText (const std::filesystem::path& p)
{
    std::ifstream in (p, std::ios::binary);
    return std::string (std::istreambuf_iterator<char> (in), {});
}
} // namespace elvane::test
