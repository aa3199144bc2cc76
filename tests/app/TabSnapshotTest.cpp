// A loaded album tab as the user sees it: the track list and the waveform, rendered to a PNG.
#include "TabHarness.h"

#include <gtest/gtest.h>

using namespace elvane;
using namespace elvane::test;

TEST (TabSnapshot, LoadedAlbumListAndWaveform)
{
    TabHarness h;
    // The shell makes the brand look the default; the embedded faces draw the Korean texts.
    juce::LookAndFeel::setDefaultLookAndFeel (&h.shared->laf);
    struct ResetLook
    {
        ~ResetLook() { juce::LookAndFeel::setDefaultLookAndFeel (nullptr); }
    } resetLook;
    auto state = albumState (5);
    auto tracks = state["config"]["tracks"];
    tracks[1].getDynamicObject()->setProperty ("skip", true);
    tracks[2].getDynamicObject()->setProperty ("start", 55.5);
    tracks[0].getDynamicObject()->setProperty ("intro_sec", 6.0);
    for (int k = 1; k <= 5; ++k)
        writeTestWav (
            h.album.getChildFile (juce::String (k).paddedLeft ('0', 2) + " Title " + juce::String (k) + ".wav"),
            120.0,
            4000.0);

    auto& list = h.list();
    auto& wave = h.wave();
    list.setSize (760, TrackList::preferredHeight (5, 300));
    wave.setSize (1000, 250);
    h.bindAndLoad (state);
    ASSERT_TRUE (runUntil ([&] { return wave.totalLength() > 119.0; }));
    list.setSize (760, TrackList::preferredHeight (5, 300));
    runUntil ([&] { return wave.totalLength() > 119.0; }, 200); // let the thumbnail finish reading

    const auto listImage = list.createComponentSnapshot (list.getLocalBounds(), true, 1.0f);
    const auto waveImage = wave.createComponentSnapshot (wave.getLocalBounds(), true, 1.0f);
    juce::Image sheet (juce::Image::ARGB, 1000, listImage.getHeight() + 16 + waveImage.getHeight(), true);
    {
        juce::Graphics g (sheet);
        g.fillAll (juce::Colour (0xff0e0e0e));
        g.drawImageAt (listImage, 0, 0);
        g.drawImageAt (waveImage, 0, listImage.getHeight() + 16);
    }
    const auto dir = juce::SystemStats::getEnvironmentVariable ("TABCORE_SNAPSHOT_DIR", h.root.getFullPathName());
    const auto png = juce::File (dir).getChildFile ("tab_list_waveform.png");
    {
        png.deleteFile();
        juce::FileOutputStream os (png);
        ASSERT_TRUE (juce::PNGImageFormat().writeImageToStream (sheet, os));
    }
    std::cout << "snapshot: " << png.getFullPathName() << std::endl;

    // The current row (0) carries the accent bar at its left edge.
    EXPECT_EQ (listImage.getPixelAt (9, 36 + 22).toDisplayString (false), "FF6A34");
    // A kept track's box is filled with the accent, a skipped one's is not.
    EXPECT_EQ (listImage.getPixelAt (30, 36 + 44 * 3 + 16).toDisplayString (false), "FF6A34");
    EXPECT_NE (listImage.getPixelAt (30, 36 + 44 * 1 + 16).toDisplayString (false), "FF6A34");

    // The waveform is drawn, brighter inside the used section than outside it.
    const auto wa = wave.waveBounds().toNearestInt();
    auto brightness = [&] (double from, double to)
    {
        double sum = 0;
        int n = 0;
        for (int x = (int) wave.xOf (from); x < (int) wave.xOf (to); ++x)
            for (int y = wa.getY(); y < wa.getBottom(); ++y, ++n)
                sum += waveImage.getPixelAt (x, y).getBrightness();
        return sum / juce::jmax (1, n);
    };
    EXPECT_GT (brightness (15.0, 35.0), brightness (80.0, 100.0) * 1.5);
    // The active chip c1 is filled with the warm gradient.
    const auto c1 = wave.chips()[0].rect;
    EXPECT_GT (waveImage.getPixelAt ((int) c1.getX() + 4, (int) c1.getCentreY()).getRed(), 200);
}
