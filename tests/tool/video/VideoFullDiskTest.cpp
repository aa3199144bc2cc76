#include "VideoFixtures.h"

#include <algorithm>
#include <gtest/gtest.h>

using elvane::Json;
using namespace videotest;

namespace
{
/** Everything in the output folder, files and folders, but the tool's own work folder. */
std::vector<std::string> namesIn (const fs::path& folder)
{
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator (folder, ec))
        if (e.path().filename() != ".elvane")
            names.push_back (e.path().filename().string());
    return names;
}

/** A job that ran out of room: one error, a failing exit, and nothing left behind under any name. */
void expectFailedCleanly (const Project& p, const std::string& out, int code)
{
    EXPECT_NE (code, 0) << out;
    EXPECT_EQ (events (out, "error").size(), 1u) << out;
    EXPECT_EQ (lastJson (out).value ("event", ""), "error") << out;
    EXPECT_TRUE (events (out, "done").empty()) << out;
    EXPECT_EQ (namesIn (p.out), std::vector<std::string>()) << out;
}

/** Removes what a run made, keeping the configuration. */
void clearOutputs (const Project& p)
{
    for (const auto& name : namesIn (p.out))
        fs::remove_all (p.out / name);
}
} // namespace

TEST (VideoFullDisk, AVideoThatCannotBeWrittenWholeFailsAndIsNotRenamed)
{
    Project p (false, 2.0);
    p.apply ([] (Json& c) { c["tracks"][0]["start"] = 0.0; });
    int code = -1;
    auto out = p.run ("single --if-exists overwrite", code);
    ASSERT_EQ (code, 0) << out;
    const fs::path video = lastJson (out).value ("file", "");
    const auto size = (long) fs::file_size (video);
    clearOutputs (p);

    // One byte short fails only at the very end, when the index and the last packets are written.
    for (const long limit : { size - 1, size / 2 })
    {
        SCOPED_TRACE (limit);
        out = p.runWithFileLimit ({ "single", "--if-exists", "overwrite" }, limit, code);
        expectFailedCleanly (p, out, code);
        clearOutputs (p);
    }
}

TEST (VideoFullDisk, AnAfterEffectsExportThatCannotBeWrittenWholeFails)
{
    Project p (false, 2.0);
    p.apply ([] (Json& c) { c["tracks"][0]["start"] = 0.0; });
    int code = -1;
    auto out = p.run ("single --ae --if-exists overwrite", code);
    ASSERT_EQ (code, 0) << out;
    const fs::path folder = lastJson (out).value ("ae", "");
    long wav = 0, others = 0;
    for (const auto& e : fs::directory_iterator (folder))
        if (e.path().filename() == "audio.wav")
            wav = (long) e.file_size();
        else
            others = std::max (others, (long) e.file_size());
    ASSERT_LT (others, wav);
    clearOutputs (p);

    // Room for every picture but not the sound, then not even for the first picture.
    for (const long limit : { (others + wav) / 2, 1000L })
    {
        SCOPED_TRACE (limit);
        out = p.runWithFileLimit ({ "single", "--ae", "--if-exists", "overwrite" }, limit, code);
        expectFailedCleanly (p, out, code);
        clearOutputs (p);
    }
}
