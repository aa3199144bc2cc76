// Renders the shell with three albums open, as a user would see its strip. The picture is kept in
// ELVANIST_SNAPSHOT_DIR when that is set.
#include "app/Shell.h"

#include "SpineFixtures.h"
#include "support/MessageLoop.h"

#include <gtest/gtest.h>

using namespace elvane;

TEST (ShellSnapshot, StripWithThreeAlbums)
{
    test::SpineHome home;
    const juce::StringArray names { juce::String::fromUTF8 ("첫 번째 앨범"),
                                    juce::String::fromUTF8 ("夜の街へ"),
                                    "Summer Songs" };
    Shell shell (false);
    for (int i = 0; i < names.size(); ++i)
    {
        const auto dir = home.dir.getChildFile (names[i]);
        dir.createDirectory();
        shell.openAlbum (dir);
        if (shell.numTabs() < i + 1)
            shell.addTab ({}); // a tab that does not bind its folder yet still shows in the strip
    }
    ASSERT_EQ (shell.numTabs(), 3);
    shell.select (0);
    shell.setUpdate ("1.5.0", {});
    // The bound tabs load their state through the tool; a running job would light their marks.
    test::runUntil (
        [&]
        {
            for (int i = 0; i < shell.numTabs(); ++i)
                if (shell.tab (i)->jobList().isBusy())
                    return false;
            return true;
        });
    test::pump (50);

    const auto image = shell.createComponentSnapshot (shell.getLocalBounds(), true, 1.0f);
    ASSERT_EQ (image.getWidth(), 1280);
    ASSERT_EQ (image.getHeight(), 858);

    const auto& strip = shell.stripLayout();
    ASSERT_GE ((int) strip.tabs.size(), 3);
    const auto active = strip.tabs[0], other = strip.tabs[2];
    EXPECT_EQ (image.getPixelAt (active.getRight() + 300, 2), juce::Colour (0xff080808)) << "strip background";
    EXPECT_EQ (image.getPixelAt (other.getRight() + 200, 38), juce::Colour (0xff2a2a2a)) << "line along the strip";
    EXPECT_EQ (image.getPixelAt (active.getCentreX(), 38), juce::Colour (0xff0e0e0e)) << "no line under the active tab";
    EXPECT_EQ (image.getPixelAt (active.getX() + 3, active.getBottom() - 2), juce::Colour (0xff0e0e0e))
        << "active tab shape";

    auto brightest = [&image] (juce::Rectangle<int> r)
    {
        float b = 0.0f;
        for (int y = r.getY(); y < r.getBottom(); ++y)
            for (int x = r.getX(); x < r.getRight(); ++x)
                b = juce::jmax (b, image.getPixelAt (x, y).getBrightness());
        return b;
    };
    // Titles start right of the status mark (a tab may be analysing already).
    auto titleArea = [] (juce::Rectangle<int> tab) { return tab.withTrimmedLeft (24).withWidth (110).reduced (0, 6); };
    EXPECT_GT (brightest (titleArea (active)), 0.95f) << "active title in white";
    const auto otherTitle = brightest (titleArea (other));
    EXPECT_GT (otherTitle, 0.3f);
    EXPECT_LT (otherTitle, 0.6f) << "other titles dimmed";
    EXPECT_FALSE (strip.chip.isEmpty());
    EXPECT_GT (image.getPixelAt (strip.chip.getX() + 6, strip.chip.getCentreY()).getRed(), 200) << "update chip";

    if (const char* dir = std::getenv ("ELVANIST_SNAPSHOT_DIR"))
    {
        const auto out = juce::File (dir).getChildFile ("shell-three-albums.png");
        out.deleteFile();
        juce::FileOutputStream stream (out);
        ASSERT_TRUE (juce::PNGImageFormat().writeImageToStream (image, stream));
    }
}
