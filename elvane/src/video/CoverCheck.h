#pragma once

#include "core/WorkDir.h"

#include <filesystem>
#include <string>

namespace elvane::video
{
/** Whether a cover image can be drawn, and why not. Finding out means decoding the picture (a large PNG takes
    about a tenth of a second) and a state runs after every job, so the answer is kept in the work folder while
    the file keeps its size and modification time; a work folder that can't be written only costs the time. */
class CoverCheck
{
public:
    explicit CoverCheck (const WorkDir& work);

    /** Empty when the image can be drawn; otherwise why not (as the image loader says it). */
    std::string unusableReason (const std::filesystem::path& image) const;

    /** Images remembered at most; the others are checked again when they come back. */
    static constexpr size_t remembered = 8;

private:
    const WorkDir& work;
};
} // namespace elvane::video
