#pragma once

#include "core/WorkDir.h"

#include <filesystem>
#include <string>
#include <vector>

namespace elvane
{
/** Marks a job that writes outputs into an output folder, for as long as the object lives.

    A stopped job leaves its ".part." files behind (the app deletes nothing on stop). The next job in the
    same folder removes them, but only when no other job is writing there: every output job holds a shared
    lock on a file of the work folder, and the clean-up needs that lock alone. So the part files of a job
    still running are never touched. */
class OutputJob
{
public:
    /** Takes the folder's lock; when no other job holds it, first removes the stale part outputs (only
        names of the tool's own output pattern) and lists them in removed. A folder that can't be locked
        (unwritable, no locks on that file system) costs only the clean-up. */
    OutputJob (const WorkDir& work, std::vector<std::string>& removed);
    ~OutputJob();
    OutputJob (const OutputJob&) = delete;
    OutputJob& operator= (const OutputJob&) = delete;

    /** True for the name of a part file or folder the tool writes into an output folder. */
    static bool isPartOutputName (const std::string& fileName);

private:
    int fd = -1;
};
} // namespace elvane
