/*
 * Renders short generated tracks to MP4 and checks the result from outside: with ffprobe, by
 * walking the file's bytes, and by comparing a drawn still with the matching video frame.
 * shortPlan writes a song and a cover into a temporary folder and turns a JSON configuration into
 * a plan. A scene is built from that plan, and renderVideo reads scene, timeline and audio through
 * one request. The request holds plain pointers, so plan, scene and audio must outlive the call,
 * and the folder must outlive whatever still reads its files.
 */
#include "VideoFixtures.h"

#include "../support/ProtocolPrint.h"

#include "settings/SettingsReader.h"
#include "video/Mp4Writer.h"
#include "video/VideoJob.h"
#include "video/VideoPlan.h"
#include "video/VideoRenderer.h"
#include "video/layers/WindowLayer.h"

#include <cstring>
#include <fstream>
#include <gtest/gtest.h>
#include <mutex>

using namespace elvane::video;
using elvane::Json;
using namespace videotest;

namespace
{
/** A single-file plan over a short generated track. */
VideoPlan shortPlan (const TempDir& dir,
                     const std::string& kind,
                     const std::string& style,
                     const std::string& background,
                     double seconds = 2.0)
{
    // The name has to match the "file" entry in the JSON below, with src.folder pointing at the
    // same directory.
    writeWav (dir.path / "song.wav", seconds);
    writeCover (dir.path / "cover.jpg");
    PlanSource src;
    src.single = true;
    src.folder = dir.path;
    src.coverPath = (dir.path / "cover.jpg").string();
    // The title mixes Latin, Japanese and Korean, so a single line of text needs glyphs from three
    // scripts.
    auto config = Json::parse (R"({"mode":"single","album":"Test Album","defaults":{"seg_sec":45},
        "tracks":[{"file":"song.wav","title":"Song 夜明け 새벽","artist":"Artist","start":0.5}],
        "video":{"subtitle":"Sub"}})");
    // Style and background go in before SettingsReader::read, since the plan sees only the
    // settings read from this object.
    config["video"]["style"] = style;
    config["video"]["background"] = background;
    src.settings = elvane::SettingsReader::read (config, true);
    return planVideo (elvane::protocol::named<elvane::protocol::OutputKind> (kind.c_str()), src, 1, false);
}

// Returns the byte offset of the first top-level atom with this name, or npos. It hops from header
// to header without looking inside an atom: if the first is 32 bytes long, the next header is read
// at 32. The name must have at least four characters, because exactly four are compared.
size_t atomOffset (const fs::path& file, const char* name)
{
    std::ifstream in (file, std::ios::binary);
    std::string data ((std::istreambuf_iterator<char> (in)), std::istreambuf_iterator<char>());
    // Top-level atoms: 4-byte size, 4-byte name.
    size_t pos = 0;
    // A header takes eight bytes, so this bound keeps the reads below inside the data. A file that
    // could not be opened gives empty data and ends in npos.
    while (pos + 8 <= data.size())
    {
        const auto* p = reinterpret_cast<const unsigned char*> (data.data() + pos);
        // Sizes are big-endian: the bytes 00 00 00 20 give 32.
        const size_t size = ((size_t) p[0] << 24) | ((size_t) p[1] << 16) | ((size_t) p[2] << 8) | p[3];
        if (std::memcmp (data.data() + pos + 4, name, 4) == 0)
            return pos;
        // A size under 8 cannot cover its own header; MP4 uses 0 for "to the end of the file" and
        // 1 for a 64-bit size. Stopping here keeps a zero from looping forever. The name is
        // compared first, so such an atom is still found when it is the one wanted.
        if (size < 8)
            break;
        pos += size;
    }
    return std::string::npos;
}

// Builds the scene itself and then renders it, for tests that need no progress callback or
// scaling.
RenderResult render (VideoPlan& plan,
                     Scene& scene,
                     const fs::path& out,
                     std::vector<std::string> hardware = {},
                     std::function<void (int, cairo_surface_t*)> tap = {})
{
    std::vector<std::string> warnings;
    // EXPECT and not ASSERT, because gtest's ASSERT macros return without a value and this
    // function returns a result. A failed build is recorded and the render is still tried.
    EXPECT_TRUE (scene.build (plan.scene, warnings));
    AudioProgram audio (plan.clips, plan.length);
    RenderRequest r;
    r.scene = &scene;
    r.timeline = &plan.timeline;
    r.audio = &audio;
    // Using the plan's rate keeps the frame numbers given to the tap in step with times multiplied
    // by the same settings.fps.
    r.fps = plan.scene.settings.fps;
    r.path = out.string();
    r.hardware = std::move (hardware);
    r.threads = 0;
    r.tap = std::move (tap);
    return renderVideo (r);
}
} // namespace

TEST (VideoEncode, WritesH264AndAacInAnMp4WithTheIndexFirst)
{
    TempDir dir;
    VideoPlan plan = shortPlan (dir, "single", "bars", "ripple", 2.0);
    ASSERT_TRUE (plan.error.empty()) << plan.error;
    Scene scene;
    int lastDone = 0, lastTotal = 0;
    std::vector<std::string> warnings;
    // The request is filled in by hand here because render() has no parameter for a progress
    // callback.
    ASSERT_TRUE (scene.build (plan.scene, warnings));
    AudioProgram audio (plan.clips, plan.length);
    RenderRequest r;
    r.scene = &scene;
    r.timeline = &plan.timeline;
    r.audio = &audio;
    r.path = (dir.path / "out.mp4").string();
    r.progress = [&] (int i, int n)
    {
        lastDone = i;
        lastTotal = n;
    };
    const RenderResult res = renderVideo (r);
    ASSERT_TRUE (res.ok) << res.error;
    // Two seconds at 30 frames per second. The request's fps is left alone, so this also pins its
    // default.
    EXPECT_EQ (res.frames, 60);
    EXPECT_EQ (lastDone, 60); // progress counts frames and ends at the total
    EXPECT_EQ (lastTotal, 60);

    const Json info = probe (dir.path / "out.mp4");
    // probe returns null when ffprobe's output cannot be parsed; stopping here avoids indexing
    // into it.
    ASSERT_TRUE (info.contains ("streams"));
    int video = 0, sound = 0;
    for (const auto& s : info["streams"])
    {
        if (s.value ("codec_type", "") == "video")
        {
            ++video;
            EXPECT_EQ (s.value ("codec_name", ""), "h264");
            EXPECT_EQ (s.value ("width", 0), 1920);
            EXPECT_EQ (s.value ("height", 0), 1080);
            EXPECT_EQ (s.value ("pix_fmt", ""), "yuv420p");
            EXPECT_EQ (s.value ("r_frame_rate", ""), "30/1");
            EXPECT_EQ (s.value ("color_space", ""), "bt709");
            // ffprobe reports this count as text. The "0" default turns a missing field into a
            // failed comparison instead of an exception from stoi.
            EXPECT_EQ (std::stoi (s.value ("nb_frames", "0")), 60);
        }
        else if (s.value ("codec_type", "") == "audio")
        {
            ++sound;
            EXPECT_EQ (s.value ("codec_name", ""), "aac");
            EXPECT_EQ (s.value ("sample_rate", ""), "48000");
            EXPECT_EQ (s.value ("channels", 0), 2);
        }
    }
    EXPECT_EQ (video, 1);
    EXPECT_EQ (sound, 1);
    // The tolerance leaves room for whole audio packets: an AAC packet of 1024 samples lasts about
    // 21 ms at 48 kHz, so the sound need not end exactly at 2.0.
    EXPECT_NEAR (std::stod (info["format"].value ("duration", "0")), 2.0, 0.1);
    // Faststart: the index comes before the media data, so playback can begin while downloading.
    const size_t moov = atomOffset (dir.path / "out.mp4", "moov"), mdat = atomOffset (dir.path / "out.mp4", "mdat");
    // npos is the largest size_t, so without these checks a missing mdat would pass the comparison
    // below.
    ASSERT_NE (moov, std::string::npos);
    ASSERT_NE (mdat, std::string::npos);
    EXPECT_LT (moov, mdat);
}

TEST (VideoEncode, FallsBackToTheCpuEncoderWhenHardwareIsMissingOrFails)
{
    EXPECT_TRUE (EncoderOptions::hardwareFor ("off").empty());
    EXPECT_EQ (EncoderOptions::hardwareFor ("auto"),
               (std::vector<std::string> { "h264_vaapi", "h264_nvenc", "h264_qsv" }));
    EXPECT_EQ (EncoderOptions::hardwareFor (""), EncoderOptions::hardwareFor ("auto"));

    TempDir dir;
    VideoPlan plan = shortPlan (dir, "single", "none", "none", 1.0);
    Scene scene;
    // An encoder that does not exist, then the machine's real hardware list (absent or failing on test machines).
    std::vector<std::string> hw = { "h264_no_such_encoder" };
    for (const auto& h : EncoderOptions::hardwareFor ("auto"))
        hw.push_back (h);
    const RenderResult res = render (plan, scene, dir.path / "hw.mp4", hw);
    ASSERT_TRUE (res.ok) << res.error;
    const Json info = probe (dir.path / "hw.mp4");
    ASSERT_TRUE (info.contains ("streams"));
    EXPECT_EQ (info["streams"][0].value ("codec_name", ""), "h264");
    // res.encoder tells which encoder produced the file. Both outcomes are accepted, so the test
    // does not depend on the machine's graphics hardware.
    if (res.encoder == "libx264")
        SUCCEED();
    else // a machine with a working video engine may keep it
        EXPECT_NE (std::find (hw.begin(), hw.end(), res.encoder), hw.end());
}

TEST (VideoEncode, ScalesTo4kAtTheEnd)
{
    TempDir dir;
    VideoPlan plan = shortPlan (dir, "shorts", "none", "none", 0.5);
    plan.scene.settings.resolution = elvane::protocol::Resolution::uhd;
    Scene scene;
    std::vector<std::string> warnings;
    ASSERT_TRUE (scene.build (plan.scene, warnings));
    AudioProgram audio (plan.clips, plan.length);
    RenderRequest r;
    r.scene = &scene;
    r.timeline = &plan.timeline;
    r.audio = &audio;
    // The canvas stays 1080x1920 and the output is twice that, 2160x3840. The scale is passed
    // separately from the resolution setting above.
    r.scale = 2;
    r.fps = 60;
    r.path = (dir.path / "uhd.mp4").string();
    ASSERT_TRUE (renderVideo (r).ok);
    const Json info = probe (dir.path / "uhd.mp4");
    EXPECT_EQ (info["streams"][0].value ("width", 0), 2160);
    EXPECT_EQ (info["streams"][0].value ("height", 0), 3840);
    EXPECT_EQ (info["streams"][0].value ("r_frame_rate", ""), "60/1");
}

// Renders a video, keeps a copy of the frame at plan.stillAt, draws the still from a second scene
// and counts the pixels that differ. Not one may differ among those compared.
TEST (VideoStill, MatchesTheVideoFrameAtTheSameTime)
{
    struct Case
    {
        const char* kind;
        const char* style;
        const char* background;
        bool wholeFrame; // nothing moves with the sound: every pixel must agree
    };
    const Case cases[] = {
        { "single", "none", "none", true },
        { "shorts", "none", "none", true },
        { "single", "spectrum", "terrain", false },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (std::string (c.kind) + " " + c.style + " " + c.background);
        TempDir dir;
        VideoPlan plan = shortPlan (dir, c.kind, c.style, c.background, 3.0);
        ASSERT_TRUE (plan.error.empty()) << plan.error;
        const int fps = plan.scene.settings.fps;
        // Rounding matters because the product may land just under a whole number: 1.5 s at 30 fps
        // must give frame 45 even if it comes out as 44.999.
        const int frame = (int) std::lround (plan.stillAt * fps);
        Surface captured;
        // Guards the copy, so the callback need not care which thread it is called on. The reads
        // further down happen after render has returned and take no lock.
        std::mutex m;
        Scene scene;
        const RenderResult res = render (
            plan,
            scene,
            dir.path / "v.mp4",
            {},
            [&] (int k, cairo_surface_t* pic)
            {
                if (k != frame)
                    return;
                std::lock_guard<std::mutex> g (m);
                // The pixels are copied because the picture belongs to the renderer. Copying
                // stride times height bytes in one go relies on both surfaces having the same
                // stride, as cairo gives for equal width and pixel format.
                captured = makeImageSurface (cairo_image_surface_get_width (pic), cairo_image_surface_get_height (pic));
                std::memcpy (cairo_image_surface_get_data (captured.get()),
                             cairo_image_surface_get_data (pic),
                             (size_t) cairo_image_surface_get_stride (pic) * cairo_image_surface_get_height (pic));
            });
        ASSERT_TRUE (res.ok) << res.error;
        // Stays empty if the wanted frame number never came by, for example when stillAt lies past
        // the end.
        ASSERT_TRUE (captured);

        // The still is built the way the still command builds it: a fresh scene from the same plan.
        Scene stillScene;
        std::vector<std::string> warnings;
        ASSERT_TRUE (stillScene.build (plan.scene, warnings));
        Surface still = drawStill (stillScene, plan, fps);
        ASSERT_EQ (cairo_image_surface_get_width (still.get()), cairo_image_surface_get_width (captured.get()));

        Surface mask;
        if (!c.wholeFrame)
            mask = stillScene.window()->maskImage(); // inside the window nothing moves with the sound
        const int w = cairo_image_surface_get_width (still.get()), h = cairo_image_surface_get_height (still.get());
        const int stride = cairo_image_surface_get_stride (still.get());
        const unsigned char* a = cairo_image_surface_get_data (still.get());
        const unsigned char* b = cairo_image_surface_get_data (captured.get());
        const unsigned char* mk = mask ? cairo_image_surface_get_data (mask.get()) : nullptr;
        long compared = 0, differing = 0;
        // The outermost pixels are skipped so that the 3x3 neighbourhood below stays inside the
        // image. The same bounds apply when there is no mask.
        for (int y = 1; y < h - 1; ++y)
            for (int x = 1; x < w - 1; ++x)
            {
                // One offset serves the still, the captured frame and the mask, so they must share
                // size and stride.
                const size_t o = (size_t) y * stride + (size_t) x * 4;
                if (mk != nullptr)
                {
                    // Only fully inside the shape, away from its antialiased edge.
                    bool inside = true;
                    // Byte 3 is alpha in cairo's 32-bit format on a little-endian machine. With
                    // stride 7680, pixel (10, 5) starts at 38440, and its upper right neighbour's
                    // alpha is at 38440 - 7680 + 4 + 3 = 30767. The first neighbour that is not
                    // fully opaque ends both loops.
                    for (int dy = -1; dy <= 1 && inside; ++dy)
                        for (int dx = -1; dx <= 1 && inside; ++dx)
                            inside = mk[o + (long) dy * stride + dx * 4 + 3] == 255;
                    if (!inside)
                        continue;
                }
                ++compared;
                if (std::memcmp (a + o, b + o, 4) != 0)
                    ++differing;
            }
        // Without this an empty mask would compare nothing and pass with zero differences. An
        // unmasked 1920x1080 frame compares 1918 * 1078 = 2067604 pixels.
        EXPECT_GT (compared, 100000);
        EXPECT_EQ (differing, 0);
    }
}
