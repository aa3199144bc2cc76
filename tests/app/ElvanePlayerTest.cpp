// The demo player: timestamp parsing, seeking and hovering, and what a new render does.
#include "tab/ElvanePlayer.h"
#include "support/MessageLoop.h"
#include "support/MouseEvents.h"
#include "support/TempHome.h"
#include "ui/Shared.h"

#include <gtest/gtest.h>

using namespace elvane;

namespace
{
/** A short stereo sine WAV of `seconds` at 8 kHz. */
juce::File writeWav (const juce::File& f, double seconds)
{
    f.deleteFile();
    juce::WavAudioFormat wav;
    std::unique_ptr<juce::FileOutputStream> out (f.createOutputStream());
    std::unique_ptr<juce::AudioFormatWriter> w (wav.createWriterFor (out.get(), 8000.0, 2, 16, {}, 0));
    if (w == nullptr)
        return {};
    out.release();
    juce::AudioBuffer<float> b (2, (int) (seconds * 8000.0));
    for (int i = 0; i < b.getNumSamples(); ++i)
        b.setSample (0, i, 0.2f * std::sin ((float) i * 0.1f)), b.setSample (1, i, 0.0f);
    w->writeFromAudioSampleBuffer (b, 0, b.getNumSamples());
    return f;
}
} // namespace

TEST (ElvanePlayer, ParsesTimestampLines)
{
    struct Case
    {
        const char* text;
        std::vector<std::pair<double, const char*>> marks;
    } cases[] = {
        { "0:00 01. Intro\n2:05 02. Song", { { 0, "Intro" }, { 125, "Song" } } },
        { "1:02:03 Finale", { { 3723, "Finale" } } },
        { "Tracklist\n\n  0:00   Opening  \n3:10 Second. Part\nno time here 1:00",
          { { 0, "Opening" }, { 190, "Second. Part" } } },
        { "1:00 12a. Not a number prefix\n2:00 7.  Spaced\n3:00",
          { { 60, "12a. Not a number prefix" }, { 120, "Spaced" }, { 180, "" } } },
        { "10\n:30 x\n1:xx Bad\n4:05\tTabbed", { { 245, "Tabbed" } } },
        { "", {} },
    };
    for (auto& c : cases)
    {
        const auto marks = ElvanePlayer::parseTimestamps (juce::String::fromUTF8 (c.text));
        ASSERT_EQ ((size_t) marks.size(), c.marks.size()) << c.text;
        for (size_t i = 0; i < c.marks.size(); ++i)
        {
            EXPECT_DOUBLE_EQ (marks[(int) i].time, c.marks[i].first) << c.text;
            EXPECT_EQ (marks[(int) i].title, juce::String::fromUTF8 (c.marks[i].second)) << c.text;
        }
    }
}

TEST (ElvanePlayer, SeeksWithSnappingAndHoversTheLastMarkLeftOfThePointer)
{
    // A 100 s demo on a bar from x = 100, 200 px wide: one second is two pixels.
    juce::Array<ElvanePlayer::Mark> marks;
    for (auto t : { 0.0, 30.0, 31.0, 80.0 })
        marks.add ({ t, {} });
    struct Case
    {
        float x;
        double seek;
        int hover;
    } cases[] = {
        { 50.0f, 0.0, -1 },  // left of the bar: limited to 0 and no mark hovered
        { 103.0f, 0.0, 0 },  // 3 px from the first tick snaps to it
        { 120.0f, 10.0, 0 }, // far from any tick
        { 163.0f, 31.0, 2 }, // ticks at 160 and 162: both within 5 px, the last wins
        { 258.0f, 80.0, 2 }, // 2 px left of the tick at 260 snaps, but hovering needs the pointer at the tick
        { 260.0f, 80.0, 3 }, { 400.0f, 100.0, 3 }, // right of the bar: limited to the length
    };
    for (auto& c : cases)
    {
        EXPECT_DOUBLE_EQ (ElvanePlayer::seekTime (100.0, 100.0f, 200.0f, c.x, marks), c.seek) << c.x;
        EXPECT_EQ (ElvanePlayer::markAt (100.0, 100.0f, 200.0f, c.x, marks), c.hover) << c.x;
    }
}

TEST (ElvanePlayer, SourceLengthReRenderAndUnreadableFile)
{
    test::TempHome home;
    Shared shared (false);
    ElvanePlayer player (shared);
    player.setBounds (0, 0, 900, 44);

    EXPECT_FALSE (player.getButton().isEnabled()) << "no WAV yet";

    const auto wav = writeWav (home.folder().getChildFile ("demo.wav"), 2.0);
    player.setSource (wav, "0:00 01. One\n0:01 02. Two");
    EXPECT_NEAR (player.getLength(), 2.0, 1e-6);
    EXPECT_EQ (player.getMarks().size(), 2);
    EXPECT_TRUE (player.getButton().isEnabled());

    // Seek by pressing on the timeline, then pause keeps the position; the same file keeps it too.
    const auto t = player.getTimeline();
    player.mouseDown (test::mouseAt (player, { (float) t.getCentreX(), (float) t.getCentreY() }));
    EXPECT_NEAR (player.getPosition(), 1.0, 0.05);
    player.setSource (wav, "0:00 01. One");
    EXPECT_NEAR (player.getPosition(), 1.0, 0.05) << "same render: the position stays";
    EXPECT_EQ (player.getMarks().size(), 1);

    // A re-render rewrites the same path with a new time: back to the start.
    writeWav (wav, 3.0);
    wav.setLastModificationTime (juce::Time::getCurrentTime() + juce::RelativeTime::seconds (5));
    player.setSource (wav, {});
    EXPECT_NEAR (player.getLength(), 3.0, 1e-6);
    EXPECT_DOUBLE_EQ (player.getPosition(), 0.0);

    // Play, then pause: the button follows.
    player.toggle();
    EXPECT_TRUE (player.isPlaying());
    EXPECT_EQ (player.getButton().getButtonText(), U ("❚❚ 일시정지"));
    player.toggle();
    EXPECT_FALSE (player.isPlaying());
    EXPECT_EQ (player.getButton().getButtonText(), U ("▶ Elvane 듣기"));

    const auto broken = home.folder().getChildFile ("broken.wav");
    broken.replaceWithText ("not audio");
    player.setSource (broken, "0:00 One");
    EXPECT_DOUBLE_EQ (player.getLength(), 0.0);
    EXPECT_FALSE (player.getButton().isEnabled());
    player.toggle();
    EXPECT_FALSE (player.isPlaying());
}
