#include "ImageFixtures.h"
#include "VideoFixtures.h"

#include "core/FileStamp.h"
#include "video/ImageFile.h"
#include "video/SceneAssets.h"
#include "video/ScreenCopies.h"
#include "video/VideoRenderer.h"

#include <algorithm>
#include <fstream>
#include <gtest/gtest.h>

using elvane::Json;
using namespace videotest;
using namespace elvane::video;

namespace
{
const Rgb orange { 230, 120, 40 }, teal { 20, 150, 160 };

int longSide (const Surface& s) { return std::max (surfaceWidth (s), surfaceHeight (s)); }

/** The colour at the middle of a surface, as r, g, b. */
Rgb middle (const Surface& s)
{
    cairo_surface_flush (s.get());
    const unsigned char* p = cairo_image_surface_get_data (s.get())
                             + (size_t) (surfaceHeight (s) / 2) * cairo_image_surface_get_stride (s.get())
                             + (size_t) (surfaceWidth (s) / 2) * 4;
    return { p[2], p[1], p[0] };
}

void expectNear (const Rgb& got, const Rgb& want)
{
    EXPECT_NEAR (got.r, want.r, 6);
    EXPECT_NEAR (got.g, want.g, 6);
    EXPECT_NEAR (got.b, want.b, 6);
}

struct Difference
{
    double mean = -1; // over every channel of every pixel; -1 when the sizes differ
    int most = -1;
};

Difference difference (const Surface& a, const Surface& b)
{
    Difference d;
    if (surfaceWidth (a) != surfaceWidth (b) || surfaceHeight (a) != surfaceHeight (b))
        return d;
    cairo_surface_flush (a.get());
    cairo_surface_flush (b.get());
    int most = 0;
    double sum = 0;
    for (int y = 0; y < surfaceHeight (a); ++y)
    {
        const unsigned char* pa =
            cairo_image_surface_get_data (a.get()) + (size_t) y * cairo_image_surface_get_stride (a.get());
        const unsigned char* pb =
            cairo_image_surface_get_data (b.get()) + (size_t) y * cairo_image_surface_get_stride (b.get());
        for (int x = 0; x < surfaceWidth (a) * 4; ++x)
        {
            most = std::max (most, std::abs (pa[x] - pb[x]));
            sum += std::abs (pa[x] - pb[x]);
        }
    }
    d.mean = sum / ((double) surfaceWidth (a) * surfaceHeight (a) * 4);
    d.most = most;
    return d;
}

int largestDifference (const Surface& a, const Surface& b) { return difference (a, b).most; }
} // namespace

TEST (ImageFile, ALargePictureDecodedSmallerIsNeverSmallerThanAsked)
{
    TempDir dir;
    struct Case
    {
        const char* name;
        int w, h;
        JpegKind kind;
        int atLeast;
        int longestExpected; // whole below twice atLeast, else in eighths (print files: halvings), never below it
    } cases[] = {
        { "camera.jpg", 4001, 3000, JpegKind::yuv420, 1000, 1001 },
        { "exact.jpg", 4096, 4096, JpegKind::yuv420, 1024, 1024 },
        { "just_short.jpg", 4096, 4096, JpegKind::yuv444, 1025, 1536 },
        { "print.jpg", 3000, 2000, JpegKind::cmyk, 700, 750 },
        { "grey.jpg", 2400, 1200, JpegKind::grey, 2400, 2400 },
        { "whole.jpg", 2400, 1200, JpegKind::yuv420, 0, 2400 },
        { "progressive.jpg", 8000, 800, JpegKind::progressive, 2048, 3000 },
        { "twice.jpg", 4000, 1000, JpegKind::yuv420, 2000, 2000 },
        { "under_twice.jpg", 3997, 1000, JpegKind::yuv420, 2000, 3997 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const fs::path file = dir.path / c.name;
        writeJpeg (file, c.w, c.h, c.kind, orange);
        std::string err;
        const Surface s = imagefile::load (file.string(), err, c.atLeast);
        ASSERT_TRUE (s) << err;
        EXPECT_EQ (longSide (s), c.longestExpected);
        // The shape is kept, to the decoder's rounding.
        EXPECT_NEAR ((double) surfaceWidth (s) / surfaceHeight (s), (double) c.w / c.h, 0.01);
        if (c.kind != JpegKind::grey)
            expectNear (middle (s), orange);
    }

    // A picture no codec scales comes whole, and a damaged one is refused at any scale.
    writePng (dir.path / "logo.png", 1201, 601, PngKind::rgba16, orange);
    std::string err;
    EXPECT_EQ (longSide (imagefile::load ((dir.path / "logo.png").string(), err, 300)), 1201);
    writeJpeg (dir.path / "cut.jpg", 4000, 4000, JpegKind::yuv420, orange);
    fs::resize_file (dir.path / "cut.jpg", fs::file_size (dir.path / "cut.jpg") / 2);
    EXPECT_FALSE (imagefile::load ((dir.path / "cut.jpg").string(), err, 500));
    EXPECT_FALSE (err.empty());
}

TEST (ScreenCopies, AKeptCopyIsThePictureAsDrawnAndLastsWhileItsSourceIsUnchanged)
{
    TempDir dir;
    const fs::path cover = dir.path / "cover.jpg", folder = dir.path / "work" / "pictures";
    writeCover (cover, 5000, 4000);
    const ScreenCopies copies (folder);

    // The first load makes the copy.
    std::string err;
    int fileWidth = 0, fileHeight = 0;
    const Surface first = copies.load (cover.string(), 2048, "cover", err, &fileWidth, &fileHeight);
    ASSERT_TRUE (first) << err;
    // What the cover's warnings name is the file's own size, not the copy's.
    EXPECT_EQ (fileWidth, 5000);
    EXPECT_EQ (fileHeight, 4000);
    EXPECT_EQ (surfaceWidth (first), 2048);
    EXPECT_EQ (surfaceHeight (first), 1638);
    const Surface whole = shrinkTo (imagefile::load (cover.string(), err), 2048);
    // Decoded at a reduced scale, it differs from the whole picture shrunk only along sharp edges: a fraction of
    // a level on average, which no one sees.
    const Difference d = difference (first, whole);
    EXPECT_GE (d.mean, 0);
    EXPECT_LE (d.mean, 0.25);
    ASSERT_TRUE (fs::exists (folder / "cover.bgra"));

    // The second is read from the copy: the source's bytes spoilt behind an unchanged size and time still give
    // the picture, exactly.
    const auto stamp = fs::last_write_time (cover);
    {
        std::fstream f (cover, std::ios::in | std::ios::out | std::ios::binary);
        f.seekp (200);
        f << std::string (5000, 'x');
    }
    fs::last_write_time (cover, stamp);
    fileWidth = fileHeight = 0;
    const Surface again = copies.load (cover.string(), 2048, "cover", err, &fileWidth, &fileHeight);
    ASSERT_TRUE (again) << err;
    EXPECT_EQ (largestDifference (again, first), 0);
    EXPECT_EQ (fileWidth, 5000) << "a kept copy remembers its source's size";
    EXPECT_EQ (fileHeight, 4000);

    // Anything else about the source, or a copy that isn't whole, and the source is decoded again.
    struct Change
    {
        const char* what;
        std::function<void()> make;
        std::string path;
        int maxSide;
        Rgb expected;
    };
    const fs::path other = dir.path / "other.jpg";
    const std::vector<Change> changes {
        { "a new picture in its place",
          [&] { writeJpeg (cover, 3000, 2400, JpegKind::yuv420, teal); },
          cover.string(),
          2048,
          teal },
        { "the copy cut short",
          [&] { fs::resize_file (folder / "cover.bgra", fs::file_size (folder / "cover.bgra") - 7); },
          cover.string(),
          2048,
          teal },
        { "the copy run on",
          [&] { std::ofstream (folder / "cover.bgra", std::ios::app) << "x"; },
          cover.string(),
          2048,
          teal },
        { "another size asked", [] {}, cover.string(), 1000, teal },
        { "another file for the role",
          [&] { writeJpeg (other, 3000, 2400, JpegKind::yuv420, orange); },
          other.string(),
          1000,
          orange },
    };
    for (const auto& c : changes)
    {
        SCOPED_TRACE (c.what);
        c.make();
        const Surface s = copies.load (c.path, c.maxSide, "cover", err);
        ASSERT_TRUE (s) << err;
        EXPECT_EQ (longSide (s), c.maxSide);
        expectNear (middle (s), c.expected);
        // And the copy made again is the one read next time.
        const Surface kept = copies.load (c.path, c.maxSide, "cover", err);
        EXPECT_EQ (largestDifference (kept, s), 0);
    }
}

TEST (ScreenCopies, WithoutAWritableFolderOrAUsablePictureNothingIsKept)
{
    TempDir dir;
    const fs::path cover = dir.path / "cover.jpg";
    writeJpeg (cover, 900, 900, JpegKind::yuv420, orange);
    std::string err;

    // A file stands where the folder would be: the picture still comes, only uncached.
    std::ofstream (dir.path / "blocked") << "in the way";
    const Surface s = ScreenCopies (dir.path / "blocked" / "pictures").load (cover.string(), 2048, "cover", err);
    ASSERT_TRUE (s) << err;
    EXPECT_EQ (longSide (s), 900);
    EXPECT_TRUE (ScreenCopies ("").load (cover.string(), 2048, "cover", err));

    // A broken picture gives the loader's reason and leaves no copy behind.
    const fs::path folder = dir.path / "pictures";
    std::ofstream (dir.path / "note.jpg") << "not a picture";
    err.clear();
    EXPECT_FALSE (ScreenCopies (folder).load ((dir.path / "note.jpg").string(), 2048, "cover", err));
    EXPECT_FALSE (err.empty());
    EXPECT_FALSE (fs::exists (folder / "cover.bgra"));
    EXPECT_FALSE (ScreenCopies (folder).load ((dir.path / "missing.jpg").string(), 2048, "cover", err));
}

TEST (ScreenCopies, AStillDrawnFromTheKeptCopyIsTheStillDrawnFromTheSource)
{
    Project p (false, 2.0);
    const fs::path cover = p.dir.path / "big_cover.jpg";
    writeCover (cover, 4000, 4000);
    Json c = p.config();
    c["video"]["cover"] = cover.string();
    const fs::path side = p.dir.path / "side.json";
    std::ofstream (side) << elvane::dumpPretty (Json { { "config", c } });
    const auto still = [&] (const fs::path& png)
    {
        int code = -1;
        const std::string out =
            p.run ("still --kind single --json " + quote (side.string()) + " --png " + quote (png.string()), code);
        EXPECT_EQ (code, 0) << out;
        EXPECT_TRUE (events (out, "warning").empty()) << out;
        return rgbPixels (png);
    };
    const std::string fromSource = still (p.dir.path / "first.png");
    ASSERT_TRUE (fs::exists (p.out / ".elvane" / "pictures" / "cover.bgra"));
    const auto copyStamp = elvane::stampOf (p.out / ".elvane" / "pictures" / "cover.bgra");
    const std::string fromCopy = still (p.dir.path / "second.png");
    EXPECT_TRUE (elvane::stampOf (p.out / ".elvane" / "pictures" / "cover.bgra") == copyStamp) << "made again";
    ASSERT_FALSE (fromSource.empty());
    EXPECT_TRUE (fromSource == fromCopy);
}

TEST (VideoRenderer, TheEncoderGetsAFewThreadsHoweverManyCores)
{
    // x264's frame threads each hold frames of their own: one and a half per core, its own choice, came to
    // nearly a gigabyte at 1080p on a large machine.
    struct Case
    {
        int cores, drawing, encoding;
    } cases[] = { { 0, 1, 1 }, { 1, 1, 1 }, { 2, 2, 2 }, { 4, 4, 4 }, { 15, 4, 6 }, { 64, 4, 6 } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.cores);
        const CoreShare share = shareCores (c.cores);
        EXPECT_EQ (share.drawing, c.drawing);
        EXPECT_EQ (share.encoding, c.encoding);
    }
}

TEST (StillWriting, AStillThatCannotBeWrittenWholeFailsAndLeavesNothing)
{
    Project p (false, 2.0);
    const fs::path png = p.dir.path / "still.png";
    int code = -1;
    auto out = p.run ("still --kind single --png " + quote (png.string()), code);
    ASSERT_EQ (code, 0) << out;
    const long size = (long) fs::file_size (png);
    fs::remove (png);
    for (const long limit : { size - 1, size / 3, 100L })
    {
        SCOPED_TRACE (limit);
        out = p.runWithFileLimit ({ "still", "--kind", "single", "--png", png.string() }, limit, code);
        EXPECT_EQ (code, 1) << out;
        EXPECT_EQ (lastJson (out).value ("event", ""), "error") << out;
        EXPECT_NE (lastJson (out).value ("msg", "").find ("too large"), std::string::npos) << out;
        for (const auto& e : fs::directory_iterator (p.dir.path))
            EXPECT_EQ (e.path().filename().string().find ("still"), std::string::npos) << e.path();
    }
}
