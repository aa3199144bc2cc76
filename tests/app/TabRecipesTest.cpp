// Every job recipe of a bound tab: the tool calls it makes, its label, and where it ends.
#include "platform/Notify.h"
#include "tab/StatusColours.h"
#include "tests/app/HeadlessTab.h"
#include "tests/support/FakeTool.h"
#include "tests/support/MessageLoop.h"
#include "ui/Shared.h"

#include <gtest/gtest.h>

using namespace elvane;

namespace
{
// Checks which command lines a headless tab sends to a scripted fake tool, in what order, and
// which status or label it shows. The fixture's open() scripts a state, binds a tab and clears the
// call log; run() then performs one recipe, waits for the tab to come to rest and returns the
// logged calls with temporary paths replaced by short names. The scripted state decides what a tab
// may make, so a test changes the script and reloads to move the tab on. Tabs share one Shared
// object, which holds the ticked options and the slot that heavy jobs queue for.
juce::String stateOf (const char* mode, const char* wav)
{
    // The arguments are pasted into the JSON unescaped, so they must hold no quotes or
    // backslashes. "exists" is true so that opening a tab starts no analysis, and an empty wav
    // stands for audio not yet rendered.
    return juce::String ("out {\"config\":{\"mode\":\"") + mode
           + "\",\"tracks\":[{\"file\":\"01.wav\",\"title\":\"One\",\"candidates\":[10]},"
             "{\"file\":\"02.wav\",\"title\":\"Two\",\"candidates\":[20]}]},"
             "\"exists\":true,\"durations\":{\"01.wav\":60,\"02.wav\":70},\"outputs\":{\"wav\":\""
           + wav + "\"}}\n";
}

class TabRecipesTest : public ::testing::Test
{
protected:
    TabRecipesTest()
    {
        // The environment is set before Shared is built, so that anything reading it from then on
        // sees the test's values.
        home.setEnv ("ELVANE_LOG_DIR", home.folder().getChildFile ("logs").getFullPathName());
        home.setEnv ("ELVANE_IF_EXISTS", {});
        home.setEnv ("ELVANE_NO_NOTIFY", "1");
        shared = std::make_unique<Shared> (false);
        album.createDirectory();
        song.replaceWithText ("not really audio");
    }
    ~TabRecipesTest() override
    {
        // The tab was built on a reference to *shared, so it has to go first.
        tab.reset();
        shared.reset();
    }

    /** Binds a new tab to `src` and waits for its first state. */
    test::HeadlessTab& open (const juce::File& src, const juce::String& state)
    {
        // The script must be in place before the tab opens, because binding asks the tool for a
        // state.
        fake.script ("[state]\n" + state);
        tab = std::make_unique<test::HeadlessTab> (*shared);
        tab->open (src, out);
        // EXPECT is used because gtest's ASSERT macros return without a value and cannot stand in
        // a function that returns a reference.
        EXPECT_TRUE (test::runUntil ([&] { return tab->isLoaded() && idle(); }));
        fake.callLog().deleteFile();
        // The fixture owns the tab: the reference ends with the next open() or with the fixture.
        return *tab;
    }

    // A job, a place in the queue and an owner of the shared slot each count as busy. The slot may
    // belong to another tab, so this can be false while the fixture's own tab rests. It needs a
    // bound tab.
    bool idle() const { return !tab->jobRunning() && !tab->isQueued() && shared->slotOwner() == nullptr; }

    /** Runs `recipe` to its end; returns the tool calls it made, one "command args…" line each. */
    juce::StringArray run (std::function<void()> recipe)
    {
        fake.callLog().deleteFile();
        recipe();
        EXPECT_TRUE (test::runUntil ([&] { return idle() && tab->getProgress() < 0; }));
        // A short pump and a second look catch a follow-up job that starts just after the tab
        // seemed to be finished.
        test::pump (10);
        EXPECT_TRUE (idle());
        juce::StringArray calls;
        // The log separates arguments with tabs and holds paths that change with the temporary
        // folder. After the replacements a render reads "render ALBUM --out OUT --progress json
        // --if-exists ask".
        for (auto c : fake.calls())
            calls.add (c.replace (album.getFullPathName(), "ALBUM")
                           .replace (song.getFullPathName(), "SONG")
                           .replace (out.getFullPathName(), "OUT")
                           .replace ("\t", " "));
        return calls;
    }

    // Must stay the first member: members are initialised in the order of declaration, and the
    // fake tool and the three paths below are made from it.
    test::TempHome home;
    test::FakeTool fake { home };
    std::unique_ptr<Shared> shared;
    std::unique_ptr<test::HeadlessTab> tab;
    juce::File album = home.folder().getChildFile ("Blue Album");
    juce::File song = home.folder().getChildFile ("Song.flac");
    juce::File out = home.folder().getChildFile ("out");
};

// Begins with a space because it is appended to "--out": "analyze ALBUM --out" becomes "analyze
// ALBUM --out OUT --progress json".
const juce::String common = " OUT --progress json";
} // namespace

TEST_F (TabRecipesTest, AlbumRecipes)
{
    auto& t = open (album, stateOf ("album", ""));
    EXPECT_FALSE (t.canMake ("video")); // no rendered audio yet
    EXPECT_TRUE (t.canMake ("elvane"));
    EXPECT_FALSE (t.canMake ("all"));
    EXPECT_TRUE (t.canMake ("single"));
    EXPECT_TRUE (t.canExportAe ("single_v"));
    EXPECT_FALSE (t.canExportAe ("thumb"));
    fake.script ("[state]\n" + stateOf ("album", "") + "[video if --ae]\nout {\"event\":\"done\",\"ae\":\""
                 + out.getFullPathName() + "\"}\n[*]\nexit 0\n");
    const juce::String ask = " --if-exists ask";
    const juce::String state = "state ALBUM --out OUT";

    // An empty status leaves the final text and colour unchecked. An empty call list means the
    // recipe is refused, and then the status text must stay as it was.
    struct Case
    {
        const char* name;
        std::function<void()> recipe;
        juce::StringArray calls;
        juce::String status;
    };
    // The cases run in order on one tab. The scripted state names no wav even after a render, so
    // the later AE export still has to render first and the plain video is still refused.
    const Case cases[] = {
        { "analyse", [&] { t.analyze (false); }, { "analyze ALBUM --out" + common, state }, "" },
        { "analyse again",
          [&] { t.analyze (true); },
          { "analyze ALBUM --out" + common + " --force-analyze", state },
          "" },
        { "render without video",
          [&] { t.render (false); },
          { "render ALBUM --out" + common + ask, state },
          U ("끝 — ") },
        { "shorts", [&] { t.make ("shorts"); }, { "shorts ALBUM --out" + common + ask, state }, U ("숏츠 끝 — ") },
        { "track video",
          [&] { t.make ("single"); },
          { "single ALBUM --out" + common + " --track 1" + ask, state },
          U ("영상 끝 — ") },
        { "track video, vertical",
          [&] { t.make ("single_v"); },
          { "single ALBUM --out" + common + " --track 1 --vertical" + ask, state },
          U ("영상 끝 — ") },
        { "thumbnail",
          [&] { t.make ("thumb"); },
          { "thumbnail ALBUM --out" + common + ask, state },
          U ("썸네일 끝 — ") },
        { "AE export renders first",
          [&] { t.exportAe ("elvane"); },
          { "render ALBUM --out" + common + ask, "video ALBUM --out" + common + " --ae" + ask, state },
          U ("AE 내보내기 끝 — ") },
        { "video refused without audio", [&] { t.make ("video"); }, {}, "" },
    };
    for (const auto& c : cases)
    {
        const auto before = t.getStatusText();
        EXPECT_EQ (run (c.recipe), c.calls) << c.name;
        if (c.status.isNotEmpty())
        {
            EXPECT_EQ (t.getStatusText(), c.status + out.getFullPathName()) << c.name;
            EXPECT_EQ (t.getStatusColour(), status::finished) << c.name;
        }
        if (c.calls.isEmpty())
        {
            EXPECT_EQ (t.getStatusText(), before) << c.name;
        }
    }

    // Once the state names the rendered audio, the video alone may be made again.
    fake.script ("[state]\n" + stateOf ("album", "/o/Blue.wav") + "[*]\nexit 0\n");
    // The tab learns of the rendered audio only from a new state, so the reload comes before the
    // checks. The AE export below then needs no render call.
    run ([&] { t.reloadState ({}); });
    ASSERT_TRUE (t.canMake ("video"));
    EXPECT_EQ (run ([&] { t.make ("video"); }), juce::StringArray ("video ALBUM --out" + common + ask, state));
    EXPECT_EQ (run ([&] { t.exportAe ("elvane"); }),
               juce::StringArray ("video ALBUM --out" + common + " --ae" + ask, state));

    // Edits not yet handed over go to the tool first, in the same chain.
    t.model().config.getDynamicObject()->setProperty ("fade_sec", 3.5);
    // The line above writes straight into the model, so the tab has to be told that there is
    // something to save.
    t.markDirty();
    // The edit file lies under the output folder, so its path gets the same replacement that run()
    // applies to the logged calls.
    const auto edit = t.editFile().getFullPathName().replace (out.getFullPathName(), "OUT");
    EXPECT_EQ (run ([&] { t.render (false); }),
               juce::StringArray (
                   "apply ALBUM --out" + common + " --json " + edit, "render ALBUM --out" + common + ask, state));
    EXPECT_TRUE (t.editFile().loadFileAsString().contains ("3.5"));
}

TEST_F (TabRecipesTest, SingleFileMakesWhatIsTicked)
{
    auto& t = open (song, stateOf ("single", ""));
    ASSERT_EQ (t.getMode(), TabMode::single);
    EXPECT_TRUE (t.canMake ("all"));
    EXPECT_FALSE (t.canMake ("elvane"));
    EXPECT_FALSE (t.canExportAe ("elvane"));
    fake.script ("[state]\n" + stateOf ("single", "") + "[*]\nexit 0\n");
    const juce::String ask = " --if-exists ask", state = "state SONG --out OUT";

    struct Case
    {
        bool video, shorts;
        juce::StringArray calls;
        juce::String status;
    };
    // The thumbnail gets a call of its own just where the video is not ticked: shorts alone gives
    // shorts and thumbnail, nothing ticked gives the thumbnail alone with its own closing text.
    const Case cases[] = {
        { true,
          true,
          { "single SONG --out" + common + ask, "shorts SONG --out" + common + ask, state },
          U ("전부 끝 — ") },
        { true, false, { "single SONG --out" + common + ask, state }, U ("전부 끝 — ") },
        { false,
          true,
          { "shorts SONG --out" + common + ask, "thumbnail SONG --out" + common + ask, state },
          U ("전부 끝 — ") },
        { false, false, { "thumbnail SONG --out" + common + ask, state }, U ("썸네일 끝 — ") },
    };
    for (const auto& c : cases)
    {
        // The ticks live in the shared properties and must be set before render() picks its steps.
        shared->props->setValue ("video", c.video);
        shared->props->setValue ("shorts", c.shorts);
        EXPECT_EQ (run ([&] { t.render (true); }), c.calls) << c.video << c.shorts; // Make in a single-file tab
        EXPECT_EQ (t.getStatusText(), c.status + out.getFullPathName()) << c.video << c.shorts;
    }

    juce::String label;
    // The sleep keeps the analysis running long enough for its label to be read.
    fake.script ("[analyze]\nsleep 50\n[state]\n" + stateOf ("single", ""));
    t.analyze (false);
    ASSERT_TRUE (test::runUntil ([&] { return t.jobRunning(); }));
    label = t.getCurrentLabel();
    EXPECT_EQ (label, U ("하이라이트 찾기"));
    // The new script repeats the [state] answer, which the tab needs again when its jobs end.
    fake.script ("[single]\nsleep 50\n[state]\n" + stateOf ("single", ""));
    ASSERT_TRUE (test::runUntil ([&] { return idle(); }));
    t.make ("single");
    // Read without pumping: the label must already be set when make() returns.
    EXPECT_EQ (t.getCurrentLabel(), U ("가로 영상"));
    ASSERT_TRUE (test::runUntil ([&] { return idle(); }));
}

TEST_F (TabRecipesTest, MakeAllBatchTakesItsPolicyThroughTheQueue)
{
    auto& a = open (album, stateOf ("album", ""));
    fake.script ("[state]\n" + stateOf ("single", ""));
    auto b = std::make_unique<test::HeadlessTab> (*shared);
    b->open (song, home.folder().getChildFile ("out2"));
    ASSERT_TRUE (test::runUntil ([&] { return b->isLoaded() && !b->jobRunning(); }));
    auto empty = std::make_unique<test::HeadlessTab> (*shared);
    // With both ticks off, the single-file tab makes a thumbnail only, which is light enough to
    // run beside the album's render.
    shared->props->setValue ("video", false);
    shared->props->setValue ("shorts", false);
    // The scripted render waits for this file, so the test decides when the album's job may end.
    const auto go = home.folder().getChildFile ("go");
    fake.script ("[render]\nwait " + go.getFullPathName() + "\n[state if " + song.getFullPathName() + "]\n"
                 + stateOf ("single", "") + "[state]\n" + stateOf ("album", "") + "[*]\nexit 0\n");
    fake.callLog().deleteFile();

    // The result is 1 when the tab takes on work and 0 when it does not, as with the unbound tab
    // and the second request to a busy one.
    EXPECT_EQ (a.batchMake ("skip"), 1);
    EXPECT_EQ (b->batchMake ("skip"), 1); // light thumbnail: starts beside a's render
    EXPECT_EQ (empty->batchMake ("skip"), 0);
    EXPECT_EQ (a.batchMake ("skip"), 0); // busy
    // The render is still held here, so three calls are that render plus the thumbnail and state
    // of the other tab, which shows that the two overlapped. The album's own state is the fourth.
    ASSERT_TRUE (test::runUntil ([&] { return !b->jobRunning() && fake.calls().size() >= 3; }));
    go.create();
    ASSERT_TRUE (test::runUntil ([&] { return idle() && fake.calls().size() == 4; }));
    for (auto& c : fake.calls())
        if (!c.startsWith ("state"))
        {
            EXPECT_TRUE (c.endsWith ("--if-exists\tskip")) << c;
        }
    // The policy belonged to the batch alone and must not stay behind as the tab's choice for
    // later jobs.
    EXPECT_EQ (a.getExistingChoice(), "");
    EXPECT_EQ (b->getExistingChoice(), "");
    b.reset();
}
