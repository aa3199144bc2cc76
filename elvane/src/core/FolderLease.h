#pragma once

#include "core/WorkDir.h"

#include <string>
#include <vector>

namespace elvane
{
/** A run's share in an output folder, for as long as the object lives.

    A stopped job leaves its part files behind (the app deletes nothing on stop), and every run writes
    temporary copies (configuration, caches, stills) under part names. The next job that writes outputs
    removes what is left, but only when no other run uses the folder: every run of the tool holds a shared
    lock on the work folder's "jobs.lock" from start to end, and the clean-up needs that lock alone. So a
    file another run is writing is never touched. A killed run's lock goes with its process. */
class FolderLease
{
public:
    /** Shares the folder's lock. Makes no folder: where there is no work folder yet, no part file can be
        lost, and a folder that can't be locked (unwritable, no locks on that file system) costs only the
        clean-up. */
    explicit FolderLease (const WorkDir& work);
    ~FolderLease();
    FolderLease (const FolderLease&) = delete;
    FolderLease& operator= (const FolderLease&) = delete;

    /** When no other run holds the folder: removes the part and temporary files that stopped runs left
        (in the output folder only names of the tool's own outputs, see OutputJob::isPartOutputName; in the
        work folder and the folders in it every name of the part pattern) and returns their names, relative
        to the output folder. Makes the work folder when missing. Never waits for another run. */
    std::vector<std::string> cleanUp();

private:
    WorkDir work;
    int fd = -1;
};
} // namespace elvane
