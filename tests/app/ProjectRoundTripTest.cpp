// An album tab saved as a package and opened in a new tab, against the real companion tool: the same
// configuration, tracks and images come back, read from the package's own copies.
#include "TabHarness.h"
#include "project/Package.h"
#include "tab/TabProject.h"

#include <gtest/gtest.h>

using namespace elvane;
using namespace elvane::test;

namespace
{
bool writePng (const juce::File& f, juce::Colour colour)
{
    juce::Image image (juce::Image::ARGB, 32, 32, true);
    juce::Graphics (image).fillAll (colour);
    f.deleteFile();
    juce::FileOutputStream out (f);
    return out.openedOk() && juce::PNGImageFormat().writeImageToStream (image, out);
}

/** The configuration without what the tool fills in itself per source (paths, analysis times). */
juce::String comparable (juce::var config)
{
    config = config.clone();
    if (auto* video = config.getProperty ("video", {}).getDynamicObject())
        video->removeProperty ("logo");
    return juce::JSON::toString (config["tracks"], true) + juce::JSON::toString (config["defaults"], true)
           + juce::JSON::toString (config["video"], true);
}
} // namespace

TEST (ProjectRoundTrip, AnAlbumTabComesBackFromItsPackage)
{
    TabHarness h;
    h.temp.setEnv ("ELVANE_CLI", ELVANE_BIN);
    for (int k = 1; k <= 3; ++k)
        ASSERT_TRUE (
            writeTestWav (h.album.getChildFile ("0" + juce::String (k) + " Artist - Song " + juce::String (k) + ".wav"),
                          12.0,
                          22050.0));
    ASSERT_TRUE (writePng (h.album.getChildFile ("cover.png"), juce::Colours::red));
    const auto logo = h.root.getChildFile ("Logos/LOGO.PNG");
    logo.getParentDirectory().createDirectory();
    ASSERT_TRUE (writePng (logo, juce::Colours::blue));

    h.tab->openTarget (h.album, {}, {}, h.out);
    ASSERT_TRUE (runUntil ([&] { return h.tab->document().isLoaded() && h.idle(); }, 60000))
        << h.tab->getStatusBar().statusText();
    ASSERT_EQ (h.tab->document().model().numTracks(), 3);

    // Edits of every kind: a start, a skip, a name, a panel value, a chosen image.
    h.wave().onStartDragged (4.5);
    h.now += 2000;
    h.tab->document().toggleSkip (2);
    h.now += 2000;
    h.tab->document().renameTrack (1, "Second", "Someone");
    h.now += 2000;
    h.tab->document().model().config["defaults"].getDynamicObject()->setProperty ("fade_sec", 3.5);
    h.tab->document().model().config["video"].getDynamicObject()->setProperty ("logo", logo.getFullPathName());
    h.tab->document().markDirty();

    const auto package = h.root.getChildFile ("Saved/Blue.elvpack");
    package.getParentDirectory().createDirectory();
    h.tab->projectSide().chooseTarget = [&] (const juce::File&, std::function<void (const juce::File&)> chosen)
    { chosen (package); };
    int saved = -1;
    h.tab->projectSide().saveProject (false, [&] (bool ok) { saved = ok ? 1 : 0; });
    ASSERT_TRUE (runUntil ([&] { return saved >= 0 && !h.tab->projectSide().isSaving(); }, 30000));
    ASSERT_EQ (saved, 1) << h.tab->getStatusBar().statusText();
    const auto before = h.tab->document().model().config.clone();

    // As on another computer: the album, the chosen logo and the tool's memory of them are gone, only
    // the package's copies remain.
    ASSERT_TRUE (h.album.deleteRecursively());
    ASSERT_TRUE (logo.deleteFile());
    ASSERT_TRUE (h.out.deleteRecursively());

    MainComponent opened (*h.shared);
    ASSERT_TRUE (opened.projectSide().openProjectFile (package));
    ASSERT_TRUE (runUntil (
        [&] { return opened.document().isLoaded() && !opened.jobList().isBusy() && opened.jobList().progress() < 0; },
        60000));
    EXPECT_EQ (opened.getStatusBar().statusText(), U ("프로젝트를 불러옴") + ": Blue.elvpack");
    EXPECT_EQ (opened.document().source().source, package.getChildFile ("audio"));
    EXPECT_FALSE (opened.document().hasUnsavedProject());

    const auto& after = opened.document().model().config;
    EXPECT_EQ (comparable (after), comparable (before));
    EXPECT_EQ (after["video"]["logo"], juce::var (package.getChildFile ("assets/logo.png").getFullPathName()));
    EXPECT_TRUE (package.getChildFile ("assets/logo.png").existsAsFile());
    EXPECT_TRUE (package.getChildFile ("audio/cover.png").existsAsFile());
    const auto cover = opened.document().model().state["cover"]["path"].toString();
    EXPECT_TRUE (juce::File (cover).isAChildOf (package)) << "the album's cover comes from the package: " << cover;
    EXPECT_EQ (opened.document().model().track (1)["title"], juce::var ("Second"));
    EXPECT_TRUE ((bool) opened.document().model().track (2)["skip"]);
    EXPECT_DOUBLE_EQ ((double) opened.document().model().track (0)["start"], 4.5);
    EXPECT_NEAR (
        opened.document().model().duration (opened.document().model().track (0)["file"].toString()), 12.0, 0.1);
}
