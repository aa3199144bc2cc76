/*
 * Creates the work folder and its parents on demand, leaving a reason in `error` on failure;
 * constructing a WorkDir only stores the path.
 */
#include "core/WorkDir.h"

#include <system_error>

namespace elvane
{
WorkDir::WorkDir (std::filesystem::path outputFolder) : out (std::move (outputFolder)) { }

bool WorkDir::ensure (std::string& error) const
{
    std::error_code ec;
    std::filesystem::create_directories (dir(), ec);
    if (ec || !std::filesystem::is_directory (dir()))
    {
        error = "cannot create " + dir().string() + (ec ? ": " + ec.message() : std::string());
        return false;
    }
    return true;
}
} // namespace elvane
