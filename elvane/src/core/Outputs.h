#pragma once

#include <ctime>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace elvane
{
/** What a command does with outputs that already exist, and the safe way of putting new ones in place.

    Every output is written under its ".part." name first (see partPath) and moved into place by commit,
    so a job killed half-way never leaves a file that looks finished. Under "keep" an existing output is
    renamed with "_old_" and a date at commit time, so a failed job leaves the old one where it was. */
class Outputs
{
public:
    enum class Policy
    {
        Ask,
        Keep,
        Overwrite,
        Skip
    };

    /** "ask", "keep", "overwrite" or "skip"; anything else gives nothing. */
    static std::optional<Policy> parsePolicy (const std::string& text);

    /** The policy of a run: the command-line value when given, else the environment's (ELVANE_IF_EXISTS) when
        set, else "ask". An unknown value gives nothing (the caller reports it). */
    static std::optional<Policy> policyFor (const std::string& argument, const std::string& fromEnvironment);

    Outputs (Policy policy, std::vector<std::filesystem::path> targets);

    Policy policy() const { return pol; }

    /** The targets that existed when this object was made, in the order given. */
    const std::vector<std::filesystem::path>& existing() const { return present; }

    /** True under "ask" when something exists: the command writes nothing, reports `exists` and exits 3. */
    bool mustAsk() const { return pol == Policy::Ask && !present.empty(); }

    /** False for a target that exists under "skip" (and for every target when mustAsk()). */
    bool wanted (const std::filesystem::path& target) const;

    /** True when "skip" left at least one existing target alone. */
    bool skippedAny() const { return pol == Policy::Skip && !present.empty(); }

    /** Moves the finished part file of target into place; under "keep" an existing target is first renamed
        to its "_old_" name. Returns false with a message when a rename fails (the part file is then removed). */
    bool commit (const std::filesystem::path& target, std::string& error) const;

    /** dir/name.ext -> dir/name.part.<this run's token>.ext (see partname::of) */
    static std::filesystem::path partPath (const std::filesystem::path& target);

    /** dir/name.ext -> dir/name_old_YYYYMMDD-HHMMSS.ext, with "_2", "_3"... when that name is taken. */
    static std::filesystem::path oldPath (const std::filesystem::path& target, std::time_t when);

private:
    Policy pol;
    std::vector<std::filesystem::path> targets, present;
};
} // namespace elvane
