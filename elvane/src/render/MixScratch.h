#pragma once

#include "core/WorkDir.h"

#include <atomic>
#include <filesystem>
#include <string>
#include <vector>

namespace elvane::render
{
/** The mixed demo between the passes of a render: the mix writes it once, the level search and the writers
    read it back as often as they need, from several threads at once.

    It holds floats, twice the size of the 16-bit WAV made from it, so it goes where there is room: the work
    folder when it fits there beside the outputs, else the system's temporary folder (or /var/tmp) when it
    fits there. The file has no name once it is open, so however the run ends it leaves nothing behind: the
    kernel frees it with the process. */
class MixScratch
{
public:
    /** A folder the scratch may go to, with the free space and the device of its file system. */
    struct Place
    {
        std::filesystem::path dir;
        unsigned long long freeBytes = 0;
        unsigned long long device = 0;
    };

    /** Room left free on a disk the scratch goes to, for the system and the other programs using it. */
    static constexpr unsigned long long spareBytes = 64ull << 20;

    /** The place for a scratch of scratchBytes: the first where it fits with the spare room, counting the
        outputs (outputBytes) on the first place's device, where they go; else the one with the most room.
        places must not be empty. */
    static size_t
    choose (const std::vector<Place>& places, unsigned long long scratchBytes, unsigned long long outputBytes);

    MixScratch() = default;
    ~MixScratch();
    MixScratch (const MixScratch&) = delete;
    MixScratch& operator= (const MixScratch&) = delete;

    /** Opens a scratch for `frames` stereo frames, the outputs of the render needing outputBytes in the
        output folder; false with the reason, naming the folder. */
    bool open (const WorkDir& work, long frames, unsigned long long outputBytes, std::string& error);

    /** Appends interleaved stereo frames; false once a write failed (see error()). */
    bool append (const float* frames, long count);

    /** Reads count frames from frame `from` on; safe from several threads. False on a failed read (see
        error()). */
    bool read (long from, long count, std::vector<float>& out) const;

    /** What failed, naming the folder and the system's reason; "" when nothing did. */
    std::string error() const;

    /** The folder the scratch is in. */
    const std::filesystem::path& folder() const { return where; }

private:
    int fd = -1;
    std::filesystem::path where;
    long long written = 0;
    std::atomic<int> writeErrno { 0 };
    mutable std::atomic<int> readErrno { 0 };
};
} // namespace elvane::render
