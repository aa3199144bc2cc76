#include "TemplateFixtures.h"
#include "VideoFixtures.h"

#include "core/Json.h"

#include <algorithm>
#include <cstdio>
#include <gtest/gtest.h>

using elvane::Json;
using namespace videotest;

namespace
{
struct StillCase
{
    std::string templ;
    std::string kind;   // the per-track kinds of a single file, so one short song makes the video
    std::string logoBg; // the logo window of the templates other than glass
};

void PrintTo (const StillCase& c, std::ostream* os) { *os << c.templ << " " << c.kind << " window " << c.logoBg; }

class TemplateStill : public testing::TestWithParam<StillCase>
{
};
} // namespace

// The still the app shows is the frame the video has at that time, in every template: nothing in a template
// moves with anything but the sound and the video's own clock, and both are the same for the two.
TEST_P (TemplateStill, MatchesTheDecodedVideoFrame)
{
    const StillCase& c = GetParam();
    Project p (false, 2.0);
    writeCover (p.dir.path / "cover.png", 500, 500);
    const fs::path side = p.apply (
        [&] (Json& cfg)
        {
            cfg["album"] = "Still Check 夜明け 새벽";
            cfg["video"]["template"] = c.templ;
            cfg["video"]["style"] = "none";
            cfg["video"]["background"] = "none";
            cfg["video"]["tpl_logo_bg"] = c.logoBg;
            cfg["video"]["subtitle"] = "Sub";
            cfg["video"]["cover"] = (p.dir.path / "cover.png").string();
            cfg["tracks"][0]["start"] = 0.0;
            cfg["tracks"][0]["title"] = "Title of the Song";
            cfg["tracks"][0]["artist"] = "Artist";
        });
    int code = -1;
    const fs::path png = p.dir.path / "still.png";
    auto out =
        p.run ("still --kind " + c.kind + " --json " + quote (side.string()) + " --png " + quote (png.string()), code);
    ASSERT_EQ (code, 0) << out;
    out = p.run (c.kind == "single_v" ? "single --vertical --if-exists overwrite" : c.kind + " --if-exists overwrite",
                 code);
    ASSERT_EQ (code, 0) << out;
    const fs::path video = lastJson (out).value ("file", "");

    // The still is taken at the track's start once its words have settled (1.2 s).
    int w = 0, h = 0;
    const std::string frame = frameAt (video, 1.2, w, h);
    const std::string still = rgbPixels (png);
    ASSERT_EQ (frame.size(), (size_t) w * h * 3);
    ASSERT_EQ (still.size(), frame.size());
    // Only the video's compression separates the two: small errors spread over edges, never a part that differs.
    // Brightness is compared pixel by pixel (colour is stored at a quarter of the resolution, so thin coloured
    // lines blur in colour, not in brightness).
    const auto luma = [] (const std::string& rgb, size_t px)
    {
        const auto* p = reinterpret_cast<const unsigned char*> (rgb.data()) + px * 3;
        return 0.299 * p[0] + 0.587 * p[1] + 0.114 * p[2];
    };
    double sum = 0;
    size_t far = 0;
    const size_t pixels = (size_t) w * h;
    for (size_t i = 0; i < still.size(); ++i)
        sum += std::abs ((int) (unsigned char) still[i] - (int) (unsigned char) frame[i]);
    for (size_t px = 0; px < pixels; ++px)
        far += std::abs (luma (still, px) - luma (frame, px)) > 40 ? 1 : 0;
    EXPECT_LT (sum / still.size(), 2.0);
    EXPECT_LT ((double) far / pixels, 2e-4) << far << " pixels far apart";
}

INSTANTIATE_TEST_SUITE_P (EveryTemplate,
                          TemplateStill,
                          testing::Values (StillCase { "glass", "single_v", "glass" },
                                           StillCase { "tracklist", "single", "none" },
                                           StillCase { "cinema", "single_v", "reveal" },
                                           StillCase { "hud", "single", "none" },
                                           StillCase { "hud", "shorts", "glass" },
                                           StillCase { "poster", "single", "none" },
                                           StillCase { "pop", "single_v", "glass" }),
                          [] (const testing::TestParamInfo<StillCase>& i)
                          { return i.param.templ + "_" + i.param.kind + "_" + i.param.logoBg; });
