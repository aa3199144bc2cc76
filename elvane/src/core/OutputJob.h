#pragma once

#include "core/WorkDir.h"

#include <string>
#include <vector>

namespace elvane
{
/** One output of a folder that a job makes, or takes from another job's making, and what a job that can't
    have it is told. Each is a lock file of the work folder, "<name>.lock". */
struct OutputClaim
{
    std::string name;
    bool reads = false;      ///< only reads the output: shared with other readers, refused while it is made
    std::string busy;        ///< the refusal while another job makes the output
    std::string busyReading; ///< the refusal of a job that makes it while others read it

    /** The demo's audio and what a render writes beside it: WAV, MP3, chapters, cue sheet, report. */
    static OutputClaim audio();
    /** What the Elvane video takes from the demo's audio (the WAV and its chapter lines, which it renews). */
    static OutputClaim audioRead();
    /** The landscape video of the folder (with its release picture or export folder). */
    static OutputClaim video (bool singleFile);
    static OutputClaim shorts (bool singleFile);
    static OutputClaim thumbnail (bool singleFile);
    /** One track's own video (a landscape one with its thumbnail). */
    static OutputClaim track (int number, bool vertical, bool singleFile);
};

/** A job that writes outputs into an output folder, holding its claims for as long as the object lives.

    Two jobs that make the same output would write over each other's work, and the one that finishes first
    would report files the other then changes. So a job holds an exclusive lock per output it makes (and a
    shared one on what it reads of another job's outputs) from before it looks at the folder until it ends,
    and a second job that wants one of them is refused at once. The kernel lets go of the locks when the
    process ends, however it ends; on network file systems that lock across machines, across machines too. */
class OutputJob
{
public:
    explicit OutputJob (const WorkDir& work);
    ~OutputJob();
    OutputJob (const OutputJob&) = delete;
    OutputJob& operator= (const OutputJob&) = delete;

    /** Takes every claim, or none: false with the refusal of the first that another job holds. A folder
        where the locks can't be made (unwritable, no locks on that file system) refuses nothing; the job
        then fails, or not, on its own writes. */
    bool claim (const std::vector<OutputClaim>& claims, std::string& refusal);

    /** True for the name of a part file or folder the tool writes into an output folder: a part name (see
        partname) of one of the tool's outputs. */
    static bool isPartOutputName (const std::string& fileName);

private:
    void release();

    WorkDir work;
    std::vector<int> fds;
};
} // namespace elvane
