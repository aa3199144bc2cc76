// The WAV and MP3 writers on a disk that fills up: a file that did not reach the disk whole is a failure,
// however late the write that failed came.
#include "../support/ToolRun.h"
#include "FileSizeLimit.h"
#include "render/Mp3Writer.h"
#include "render/WavWriter.h"

#include <cmath>
#include <gtest/gtest.h>
#include <vector>

using namespace elvane::render;
using elvane::test::FileSizeLimit;
using elvane::test::TempDir;
namespace fs = std::filesystem;

namespace
{
constexpr int rate = 44100;

enum class Format
{
    Wav,
    Mp3
};

/** Writes three seconds of a tone in the blocks the renderer uses; true when every call succeeded. */
bool writeTone (Format format, const fs::path& file, std::string& error)
{
    std::vector<float> audio (3 * rate * 2);
    for (size_t i = 0; i < audio.size(); ++i)
        audio[i] = static_cast<float> (0.3 * std::sin (0.05 * static_cast<double> (i / 2)));
    constexpr long block = 4096;
    const long frames = static_cast<long> (audio.size() / 2);
    bool ok = true;
    if (format == Format::Wav)
    {
        WavWriter w;
        ok = w.open (file, rate, 2, error);
        for (long f = 0; ok && f < frames; f += block)
            ok = w.write (audio.data() + 2 * f, std::min (block, frames - f));
        return w.close (error) && ok;
    }
    Mp3Writer m;
    ok = m.open (file, rate, 2, { "Title", "Artist", "Album", {} }, error, 2);
    for (long f = 0; ok && f < frames; f += block)
        ok = m.write (audio.data() + 2 * f, std::min (block, frames - f));
    return m.close (error) && ok;
}
} // namespace

// The file may grow to the limit only: short by a few bytes, the last buffered block fails on closing, which
// must count as much as a failure in the middle.
TEST (Writers, AFileThatDoesNotFitIsAFailure)
{
    for (const auto format : { Format::Wav, Format::Mp3 })
    {
        SCOPED_TRACE (format == Format::Wav ? "WAV" : "MP3");
        TempDir dir;
        const auto file = dir / (format == Format::Wav ? "out.wav" : "out.mp3");
        std::string error;
        ASSERT_TRUE (writeTone (format, file, error)) << error;
        const auto whole = static_cast<rlim_t> (fs::file_size (file));
        struct Case
        {
            const char* name;
            rlim_t limit;
            bool fits;
        };
        const Case cases[] = {
            { "exactly room for it", whole, true },
            { "one byte short", whole - 1, false },
            { "the last header bytes short", whole - 40, false },
            { "half of it", whole / 2, false },
        };
        for (const auto& c : cases)
        {
            SCOPED_TRACE (c.name);
            fs::remove (file);
            error.clear();
            bool ok = false;
            {
                FileSizeLimit limit (c.limit);
                ok = writeTone (format, file, error);
            }
            EXPECT_EQ (ok, c.fits) << error;
            EXPECT_EQ (error.empty(), c.fits) << "a failure says why: " << error;
            if (!c.fits)
            {
                EXPECT_NE (error.find (file.string()), std::string::npos) << "names the file: " << error;
                EXPECT_NE (error.find ("File too large"), std::string::npos) << "and the system's reason: " << error;
            }
        }
    }
}
