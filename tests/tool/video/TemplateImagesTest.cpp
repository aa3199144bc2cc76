#include "ImageFixtures.h"
#include "TemplateFixtures.h"
#include "VideoFixtures.h"

#include <fstream>
#include <functional>
#include <gtest/gtest.h>

using namespace elvane::video;
using namespace videotest;

namespace
{
enum class Role
{
    cover,
    backgroundLogo,
    cornerLogo
};

/** An image as users bring them, in one of the three places a picture goes. */
struct ImageCase
{
    std::string name;
    Role role;
    std::function<void (const fs::path&)> make; // empty: the file is missing
    bool usable;                                // false: a warning names it and a default stands in
};

const Rgb teal { 30, 160, 150 };

std::vector<ImageCase> imageCases()
{
    const auto jpeg = [] (int w, int h)
    { return [=] (const fs::path& f) { writeJpeg (f, w, h, JpegKind::yuv420, teal); }; };
    const auto png = [] (int w, int h)
    { return [=] (const fs::path& f) { writePng (f, w, h, PngKind::rgba16, teal); }; };
    const auto text = [] (const fs::path& f) { std::ofstream (f) << "not a picture\n"; };
    const auto truncated = [] (const fs::path& f)
    {
        writeJpeg (f, 600, 600, JpegKind::yuv420, teal);
        fs::resize_file (f, fs::file_size (f) / 3);
    };
    return {
        { "missing_cover.jpg", Role::cover, {}, false },
        { "text_cover.jpg", Role::cover, text, false },
        { "truncated_cover.jpg", Role::cover, truncated, false },
        { "one_pixel_cover.jpg", Role::cover, jpeg (1, 1), true },
        { "strip_cover.jpg", Role::cover, jpeg (3000, 3), true },
        { "tower_cover.png", Role::cover, png (3, 3000), true },
        { "missing_logo.png", Role::backgroundLogo, {}, false },
        { "text_logo.png", Role::backgroundLogo, text, false },
        { "one_pixel_logo.png", Role::backgroundLogo, png (1, 1), true },
        { "wide_logo.png", Role::backgroundLogo, png (4000, 10), true },
        { "missing_corner.png", Role::cornerLogo, {}, false },
        { "truncated_corner.png", Role::cornerLogo, truncated, false },
        { "tall_corner.png", Role::cornerLogo, png (8, 2000), true },
    };
}

class TemplateImages : public testing::TestWithParam<std::string>
{
};
} // namespace

// Whatever picture is chosen, every template draws its frames: an unusable one is named in a warning and
// the default takes its place; an odd-sized one is simply used.
TEST_P (TemplateImages, OddOrBrokenImagesGiveAWarningAndAPicture)
{
    TempDir dir;
    writeCover (dir.path / "cover.jpg", 300, 300);
    const KindCase kinds[] = { { "elvane" }, { "shorts" }, { "thumb" }, { "elvane", true } };
    const auto cases = imageCases();
    for (size_t i = 0; i < cases.size(); ++i)
    {
        // Each image in another kind of picture, so every kind meets broken ones.
        const ImageCase& c = cases[i];
        const KindCase& k = kinds[i % std::size (kinds)];
        SCOPED_TRACE (c.name + " " + k.label());
        const fs::path file = dir.path / c.name;
        if (c.make)
            c.make (file);
        SceneInput in = templateInput (GetParam(), k, dir.path / "cover.jpg");
        in.settings.logoBg = elvane::protocol::LogoWindow::glass; // the background logo shapes the window
        if (c.role == Role::cover)
            in.coverPath = file.string();
        else if (c.role == Role::backgroundLogo)
            in.settings.bgLogo = file.string();
        else
            in.settings.logo = file.string();
        Scene scene;
        std::vector<std::string> warnings;
        ASSERT_TRUE (scene.build (in, warnings));
        std::string all;
        for (const auto& w : warnings)
            all += w + "\n";
        if (c.usable)
            EXPECT_EQ (all.find (c.name), std::string::npos) << all;
        else
            EXPECT_NE (all.find (c.name), std::string::npos) << all;
        const Surface frame = drawAt (scene, 1.5, busySound(), timelineFor (in));
        ASSERT_TRUE (frame);
        const Surface blank = makeImageSurface (scene.width(), scene.height());
        const Rect drawn = changedBox (frame.get(), blank.get());
        EXPECT_EQ (drawn.w, scene.width()) << "the whole canvas is painted";
        EXPECT_EQ (drawn.h, scene.height());
    }
}

INSTANTIATE_TEST_SUITE_P (EveryTemplate,
                          TemplateImages,
                          testing::ValuesIn (templateNames()),
                          [] (const testing::TestParamInfo<std::string>& i) { return i.param; });
