/*
 * Applies one policy to outputs that already exist and moves finished files into place. The
 * constructor notes once which targets exist, and wanted and mustAsk answer from that list, so
 * files the run adds later don't change their answers. A job writes to partPath first and then
 * calls commit, which looks at the disk afresh.
 */
#include "core/Outputs.h"

#include "core/PartName.h"
#include "protocol/Events.h"

#include <algorithm>
#include <system_error>

namespace fs = std::filesystem;

namespace elvane
{
std::optional<Outputs::Policy> Outputs::parsePolicy (const std::string& text)
{
    namespace ifexists = protocol::ifexists;
    if (text == ifexists::ask)
        return Policy::Ask;
    if (text == ifexists::keep)
        return Policy::Keep;
    if (text == ifexists::overwrite)
        return Policy::Overwrite;
    if (text == ifexists::skip)
        return Policy::Skip;
    return std::nullopt;
}

// A mistyped argument gives nothing and doesn't fall back to the environment, so the mistake isn't
// hidden.
std::optional<Outputs::Policy> Outputs::policyFor (const std::string& argument, const std::string& fromEnvironment)
{
    if (!argument.empty())
        return parsePolicy (argument);
    if (!fromEnvironment.empty())
        return parsePolicy (fromEnvironment);
    return Policy::Ask;
}

Outputs::Outputs (Policy policy, std::vector<fs::path> targetList) : pol (policy), targets (std::move (targetList))
{
    for (const auto& t : targets)
    {
        std::error_code ec;
        if (fs::exists (t, ec))
            present.push_back (t);
    }
}

bool Outputs::wanted (const fs::path& target) const
{
    if (mustAsk())
        return false;
    if (pol != Policy::Skip)
        return true;
    // Paths are compared by their spelling, so target has to be written as it was in the
    // constructor's list.
    return std::find (present.begin(), present.end(), target) == present.end();
}

fs::path Outputs::partPath (const fs::path& target) { return partname::of (target); }

fs::path Outputs::oldPath (const fs::path& target, std::time_t when)
{
    std::tm tm {};
    localtime_r (&when, &tm);
    char date[32];
    std::strftime (date, sizeof (date), "%Y%m%d-%H%M%S", &tm);
    const auto [name, ext] = partname::split (target);
    const auto base = name + "_old_" + date;
    auto candidate = target.parent_path() / (base + ext);
    std::error_code ec;
    // When "Blue_ELVANE_old_<date>.wav" is taken, the next name tried ends in "_2.wav", then
    // "_3.wav", until one is free.
    for (int n = 2; fs::exists (candidate, ec); ++n)
        candidate = target.parent_path() / (base + "_" + std::to_string (n) + ext);
    return candidate;
}

bool Outputs::commit (const fs::path& target, std::string& error) const
{
    const auto part = partPath (target);
    std::error_code ec;
    // Checked before anything is renamed, so a missing part file leaves the existing output under
    // its own name.
    if (!fs::exists (part, ec))
    {
        error = "missing finished file " + part.string();
        return false;
    }
    if (pol == Policy::Keep && fs::exists (target, ec))
    {
        const auto old = oldPath (target, std::time (nullptr));
        fs::rename (target, old, ec);
        if (ec)
        {
            error = "couldn't rename " + target.string() + ": " + ec.message();
            fs::remove (part, ec);
            return false;
        }
    }
    // Part file and target share a folder, so this is a rename within one directory, and an
    // existing target file is replaced in one step.
    fs::rename (part, target, ec);
    if (ec)
    {
        error = "couldn't write " + target.string() + ": " + ec.message();
        std::error_code ignored;
        fs::remove (part, ignored);
        return false;
    }
    return true;
}
} // namespace elvane
