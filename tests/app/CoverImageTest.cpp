// The cover tile's decoder: every colour space a JPEG comes in, damaged files refused, and a print
// master kept at the tile's size. Fixtures are made at test time by ImageMagick and by libjpeg.
#include "video/CoverImage.h"
#include "support/InkJpeg.h"
#include "support/TempHome.h"

#include <gtest/gtest.h>

using namespace elvane;

namespace
{
/** Runs ImageMagick's convert with `args`; true when it made the file. */
bool convert (const juce::StringArray& args, const juce::File& made)
{
    juce::ChildProcess p;
    juce::StringArray argv { "convert" };
    argv.addArray (args);
    argv.add (made.getFullPathName());
    return p.start (argv) && p.waitForProcessToFinish (60000) && p.getExitCode() == 0 && made.existsAsFile();
}

/** A YCCK JPEG of one flat colour (ImageMagick writes CMYK, never YCCK). */
bool writeYcck (const juce::File& f, int w, int h, juce::Colour colour)
{
    // Black takes the common part of the three inks.
    const int r = colour.getRed(), g = colour.getGreen(), b = colour.getBlue();
    const int k = 255 - juce::jmax (r, g, b);
    auto inkOf = [k] (int v) { return k == 255 ? 0 : (255 - v - k) * 255 / (255 - k); };
    const JSAMPLE px[4] = {
        (JSAMPLE) (255 - inkOf (r)), (JSAMPLE) (255 - inkOf (g)), (JSAMPLE) (255 - inkOf (b)), (JSAMPLE) (255 - k)
    };
    return test::writeInkJpeg (f,
                               w,
                               h,
                               JCS_YCCK,
                               [&] (int, JSAMPLE* row)
                               {
                                   for (int x = 0; x < w; ++x)
                                       std::copy (px, px + 4, row + x * 4);
                               });
}

juce::String rgbOf (juce::Colour c)
{
    return juce::String (c.getRed()) + "," + juce::String (c.getGreen()) + "," + juce::String (c.getBlue());
}

bool near (juce::Colour a, juce::Colour b, int tolerance)
{
    return std::abs (a.getRed() - b.getRed()) <= tolerance && std::abs (a.getGreen() - b.getGreen()) <= tolerance
           && std::abs (a.getBlue() - b.getBlue()) <= tolerance;
}
} // namespace

TEST (CoverImage, DrawsEveryColourSpaceAJpegComesIn)
{
    test::TempHome home;
    const auto orange = juce::Colour (230, 120, 40);
    const juce::String fill = "xc:rgb(230,120,40)";
    struct Case
    {
        const char* name;
        juce::StringArray convertArgs; // empty: written by libjpeg as YCCK
        juce::Colour expected;
    } cases[] = {
        { "ycbcr.jpg", { "-size", "96x64", fill }, orange },
        { "grey.jpg", { "-size", "96x64", fill, "-colorspace", "Gray" }, juce::Colour (136, 136, 136) },
        { "cmyk.jpg", { "-size", "96x64", fill, "-colorspace", "CMYK" }, orange },
        { "ycck.jpg", {}, orange },
        { "front.png", { "-size", "96x64", fill }, orange },
        { "deep.png", { "-size", "96x64", fill, "-depth", "16" }, orange },
        { "palette.png", { "-size", "96x64", fill, "-type", "Palette" }, orange },
        { "interlaced.png", { "-size", "96x64", fill, "-interlace", "PNG" }, orange },
        // What the file holds decides, not its name.
        { "png-named.jpg", { "-size", "96x64", fill, "png:" }, orange },
    };
    for (auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const auto file = home.folder().getChildFile (c.name);
        if (c.convertArgs.isEmpty())
            ASSERT_TRUE (writeYcck (file, 96, 64, orange));
        else
        {
            auto args = c.convertArgs;
            // "png:" asks for a PNG whatever the name says.
            const bool forcePng = args[args.size() - 1] == "png:";
            if (forcePng)
                args.remove (args.size() - 1);
            const auto target = forcePng ? home.folder().getChildFile ("tmp.png") : file;
            ASSERT_TRUE (convert (args, target));
            if (forcePng)
            {
                ASSERT_TRUE (target.moveFileTo (file));
            }
        }
        const auto image = CoverImage::load (file);
        ASSERT_TRUE (image.isValid());
        EXPECT_EQ (image.getWidth(), 96);
        EXPECT_EQ (image.getHeight(), 64);
        const auto centre = image.getPixelAt (48, 32);
        EXPECT_TRUE (near (centre, c.expected, 14)) << rgbOf (centre) << " for " << rgbOf (c.expected);
    }
}

TEST (CoverImage, RefusesWhatIsNotAnImageOrIsCutShort)
{
    test::TempHome home;
    const auto good = home.folder().getChildFile ("good.jpg");
    ASSERT_TRUE (convert ({ "-size", "400x300", "plasma:", "-quality", "90" }, good));
    juce::MemoryBlock bytes;
    ASSERT_TRUE (good.loadFileAsData (bytes));

    const auto cut = home.folder().getChildFile ("cut.jpg");
    ASSERT_TRUE (cut.replaceWithData (bytes.getData(), bytes.getSize() / 2));
    const auto text = home.folder().getChildFile ("notes.jpg");
    ASSERT_TRUE (text.replaceWithText ("not a picture at all"));
    const auto header = home.folder().getChildFile ("header.jpg");
    ASSERT_TRUE (header.replaceWithData (bytes.getData(), 64));
    // JUCE's own PNG reader ends the process on this one.
    const auto png = home.folder().getChildFile ("good.png");
    ASSERT_TRUE (convert ({ "-size", "400x300", "plasma:" }, png));
    juce::MemoryBlock pngBytes;
    ASSERT_TRUE (png.loadFileAsData (pngBytes));
    const auto cutPng = home.folder().getChildFile ("cut.png");
    ASSERT_TRUE (cutPng.replaceWithData (pngBytes.getData(), pngBytes.getSize() / 3));

    EXPECT_TRUE (CoverImage::load (good).isValid());
    EXPECT_TRUE (CoverImage::load (png).isValid());
    for (auto& f : { cut, text, header, cutPng, home.folder().getChildFile ("gone.jpg") })
        EXPECT_FALSE (CoverImage::load (f).isValid()) << f.getFileName();
}

TEST (CoverImage, APrintMasterIsKeptAtTheTilesSize)
{
    // A quarter of the 8000-pixel masters users drop keeps the fixture quick; the scale is the same.
    test::TempHome home;
    const auto master = home.folder().getChildFile ("master.jpg");
    ASSERT_TRUE (convert ({ "-size", "4000x2400", "gradient:red-blue", "-colorspace", "CMYK" }, master));
    const auto image = CoverImage::load (master);
    ASSERT_TRUE (image.isValid());
    EXPECT_EQ (image.getWidth(), CoverImage::maxSide);
    EXPECT_EQ (image.getHeight(), CoverImage::maxSide * 2400 / 4000);
    // Still the picture: red at the top, blue at the bottom.
    EXPECT_GT (image.getPixelAt (100, 2).getRed(), 200);
    EXPECT_GT (image.getPixelAt (100, image.getHeight() - 3).getBlue(), 200);

    struct Case
    {
        int width, height, longest, eighths;
    } cases[] = {
        { 8000, 8000, 480, 1 }, // 1000 pixels: the smallest step still covers the tile
        { 3000, 3000, 480, 2 }, // 1/8 would leave 375
        { 1000, 500, 480, 4 },  { 480, 480, 480, 8 }, { 200, 100, 480, 8 },
        { 600, 5000, 480, 1 },  { 961, 10, 480, 4 }, // 3/8 gives 361, 4/8 gives 481
    };
    for (auto& c : cases)
        EXPECT_EQ (CoverImage::jpegEighths (c.width, c.height, c.longest), c.eighths)
            << c.width << "x" << c.height << " for " << c.longest;
}
