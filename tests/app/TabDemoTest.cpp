// A user's way through an album with the real companion tool: listen, set the crossfade and the
// output level, render, answer the existing-output question, and play the demo with its marks.
#include "tab/AudioPanel.h"
#include "tab/ElvanePlayer.h"
#include "tab/MainComponent.h"
#include "tests/support/MessageLoop.h"
#include "tests/support/OpenQuestion.h"
#include "tests/support/TempHome.h"
#include "ui/InspectorTabs.h"
#include "ui/Shared.h"

#include <gtest/gtest.h>

using namespace elvane;

namespace
{
/** A track with a quiet start and a loud, brighter middle, so the analysis has something to find. */
bool writeTrack (const juce::File& f, double seconds, double freq)
{
    f.deleteFile();
    std::unique_ptr<juce::FileOutputStream> out (f.createOutputStream());
    juce::WavAudioFormat wav;
    std::unique_ptr<juce::AudioFormatWriter> w (out != nullptr ? wav.createWriterFor (out.get(), 22050.0, 2, 16, {}, 0)
                                                               : nullptr);
    if (w == nullptr)
        return false;
    out.release();
    const int n = (int) (seconds * 22050.0);
    juce::AudioBuffer<float> b (2, n);
    for (int i = 0; i < n; ++i)
    {
        const double t = i / 22050.0;
        const double level = t > seconds * 0.4 && t < seconds * 0.8 ? 0.6 : 0.12;
        const auto v = (float) (level * std::sin (juce::MathConstants<double>::twoPi * freq * t)
                                * (0.7 + 0.3 * std::sin (juce::MathConstants<double>::twoPi * 2.0 * t)));
        b.setSample (0, i, v);
        b.setSample (1, i, v);
    }
    return w->writeFromAudioSampleBuffer (b, 0, n);
}
} // namespace

TEST (TabDemo, ListenSetRenderAskAndPlayTheDemo)
{
    test::TempHome home;
    home.setEnv ("ELVANE_CLI", ELVANE_BIN);
    home.setEnv ("ELVANE_IF_EXISTS", {});
    home.setEnv ("ELVANE_NO_NOTIFY", "1");
    home.setEnv ("ELVANE_LOG_DIR", home.folder().getChildFile ("logs").getFullPathName());
    const auto album = home.folder().getChildFile ("Demo Album");
    const auto out = home.folder().getChildFile ("out");
    album.createDirectory();
    ASSERT_TRUE (writeTrack (album.getChildFile ("01 First.wav"), 50.0, 220.0));
    ASSERT_TRUE (writeTrack (album.getChildFile ("02 Second.wav"), 45.0, 330.0));
    ASSERT_TRUE (writeTrack (album.getChildFile ("03 Third.wav"), 40.0, 262.0));

    Shared shared (false);
    shared.props->setValue ("video", false);
    shared.props->setValue ("shorts", false);
    MainComponent tab (shared);
    tab.setSize (1280, 820);
    auto idle = [&] { return !tab.jobList().isBusy() && tab.jobList().progress() < 0; };

    // Opening finds no analysis and analyses.
    tab.openTarget (album, {}, {}, out);
    ASSERT_TRUE (test::runUntil (
        [&] { return tab.document().isLoaded() && idle() && (bool) tab.document().model().state["exists"]; }, 60000))
        << tab.getStatusBar().statusText();
    ASSERT_EQ (tab.document().model().numTracks(), 3);

    // A section, then the joins around the second track.
    tab.selectTrack (1);
    tab.playback().playSection();
    EXPECT_TRUE (tab.playback().isPlaying());
    tab.playback().stop();
    tab.trackViews().joins.onClick();
    ASSERT_TRUE (test::runUntil ([&] { return idle() && tab.playback().isPlaying(); }, 30000))
        << tab.getStatusBar().statusText();
    EXPECT_TRUE (out.getChildFile (".elvane/preview_02.wav").existsAsFile());
    tab.playback().stop();

    // Crossfade 4 s and the YouTube level, through the audio page.
    auto* panel = dynamic_cast<AudioPanel*> (tab.panels().inspector().page (0)->component);
    ASSERT_NE (panel, nullptr);
    panel->fade.setValue (4.0, juce::sendNotificationSync);
    panel->target.setSelectedId (2, juce::sendNotificationSync);
    EXPECT_TRUE (tab.document().hasUnsavedEdits());

    // Render: progress shows, and the end names the output folder.
    bool sawProgress = false;
    tab.recipeList().render (false);
    ASSERT_TRUE (test::runUntil (
        [&]
        {
            sawProgress = sawProgress || tab.jobList().progress() >= 0.0;
            return idle() && tab.getStatusBar().statusText().startsWith (U ("끝 — "));
        },
        60000))
        << tab.getStatusBar().statusText();
    EXPECT_TRUE (sawProgress);
    EXPECT_EQ (tab.getStatusBar().statusText(), U ("끝 — ") + out.getFullPathName());
    EXPECT_EQ (tab.getStatusBar().statusColour(), MainComponent::green);
    EXPECT_DOUBLE_EQ ((double) tab.document().model().config["defaults"]["fade_sec"], 4.0) << "the tool took the edit";
    EXPECT_EQ (tab.document().model().config["output"]["target"].toString(), "youtube");

    // The demo player has the rendered WAV and one numbered mark per track change.
    auto& player = tab.getPlayer();
    EXPECT_GT (player.getLength(), 30.0);
    ASSERT_EQ (player.getMarks().size(), 3) << tab.document().model().state["timestamps"].toString();
    EXPECT_DOUBLE_EQ (player.getMarks()[0].time, 0.0);
    EXPECT_LT (player.getMarks()[1].time, player.getMarks()[2].time);
    EXPECT_LT (player.getMarks()[2].time, player.getLength());
    // The marks are the WAV's own changes: the video's chapters come later by its intro cards.
    const auto videoChapters = ElvanePlayer::parseTimestamps (tab.document().model().state["timestamps"].toString());
    ASSERT_EQ (videoChapters.size(), 3);
    EXPECT_LT (player.getMarks()[1].time, videoChapters[1].time - 5.0);
    player.toggle();
    EXPECT_TRUE (player.isPlaying());
    player.toggle();

    // A second render asks about the existing outputs; keeping them renames the old ones.
    tab.recipeList().render (false);
    ASSERT_TRUE (test::runUntil ([&] { return test::openQuestion() != nullptr; }, 30000))
        << tab.getStatusBar().statusText();
    test::openQuestion()->triggerButtonClick (U ("기존 파일 보관"));
    ASSERT_TRUE (
        test::runUntil ([&] { return idle() && tab.getStatusBar().statusText().startsWith (U ("끝 — ")); }, 60000))
        << tab.getStatusBar().statusText();
    EXPECT_FALSE (out.findChildFiles (juce::File::findFiles, false, "*_old_*").isEmpty());
}
