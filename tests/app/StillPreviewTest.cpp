// The still both previews own, driven without a display against the scripted fake tool: what each owner's
// side file, image name and track rule make of a request, the wait that turns a burst into one call, and
// what a failed, refused or replaced call leaves.
#include "video/StillPreview.h"

#include "base/i18n/Lang.h"
#include "tests/support/FakeTool.h"
#include "tests/support/MessageLoop.h"
#include "video/PreviewRules.h"

#include <gtest/gtest.h>

using namespace elvane;

namespace
{
// Makes a blank picture of the given width at f and returns false when the file couldn't be opened
// or written. Height is fixed, since the tests tell pictures apart by width alone: 40 for the
// first still, 48 for a later one.
bool writePng (const juce::File& f, int width)
{
    // The work folder may not exist yet: the first test deletes it before each case, and the
    // stream doesn't create parent folders.
    f.getParentDirectory().createDirectory();
    // A FileOutputStream appends to a file that exists. Without this the old picture would stay at
    // the front of the file, and its width would be the one read back.
    f.deleteFile();
    juce::Image img (juce::Image::RGB, width, 10, true);
    juce::FileOutputStream out (f);
    return out.openedOk() && juce::PNGImageFormat().writeImageToStream (img, out);
}

/** The two owners' parameters, as they make their stills. */
struct Owner
{
    const char* name;
    // Name of the file in the work folder that receives the configuration; the tool is told its
    // path with --json.
    const char* sideFile;
    // Given to the StillPreview constructor. The expected names show its effect: false gives
    // inline_preview_<kind>.png, true gives preview_<kind>.png.
    bool window;
    StillPreview::TrackRule track;
};

// The inline pane's rule looks at the kind as well as the selection: with track 3 selected in an
// album, "elvane" is drawn for track 3, while "thumb" and "card_title" go out without --track.
const Owner inlinePane { "inline pane",
                         ".preview_inline.json",
                         false,
                         [] (const juce::String& kind, const StillPreview::Subject& s)
                         { return PreviewRules::inlineTrack (kind, s.isAlbum(), s.selectedTrack); } };
// The window's rule ignores the kind and names a track every time. No selection (a negative index)
// becomes track 0, so --track is never left out here.
const Owner videoWindow { "video window",
                          ".preview_edit.json",
                          true,
                          [] (const juce::String&, const StillPreview::Subject& s)
                          { return juce::jmax (0, s.selectedTrack); } };

struct StillFixture : ::testing::Test
{
    StillFixture()
    {
        home.setEnv ("ELVANE_LOG_DIR", home.folder().getChildFile ("logs").getFullPathName());
        // The default answer reports success but writes no picture. A test that wants an image
        // must put the PNG where the still will look for it before it asks.
        fake.script ("[still]\nout {\"event\":\"done\"}\n");
        where.source = home.folder().getChildFile ("Album");
        where.outDir = home.folder().getChildFile ("out");
        where.mode = TabMode::album;
    }

    // Builds a still with the owner's parameters and hooks it to the fixture. The callbacks
    // capture this and read the fields when they are called, so a test can change where, selected
    // or available between two requests on the same still. The still must not outlive the fixture.
    std::unique_ptr<StillPreview> make (const Owner& owner)
    {
        auto still = std::make_unique<StillPreview> (owner.sideFile, owner.window, owner.track);
        still->subject = [this]() -> std::optional<StillPreview::Subject>
        {
            // An empty optional is how an owner says that there is nothing to draw.
            if (!available)
                return std::nullopt;
            return StillPreview::Subject { where, config, selected };
        };
        still->onChanged = [this] { ++changes; };
        return still;
    }

    /** The arguments of each call so far, from the command on. */
    std::vector<juce::StringArray> calls() const
    {
        std::vector<juce::StringArray> out;
        for (auto& c : fake.calls())
        {
            juce::StringArray args;
            // Arguments are split at tabs only and no quote characters are given, so a path with
            // spaces or quotes stays one argument.
            args.addTokens (c, "\t", {});
            out.push_back (args);
        }
        return out;
    }
    // Returns the argument that follows flag. A missing flag gives an empty string, which is how
    // an empty track in the case table checks that --track was not passed.
    static juce::String after (const juce::StringArray& args, const char* flag)
    {
        const int i = args.indexOf (flag);
        return i >= 0 ? args[i + 1] : juce::String();
    }
    bool settled (const StillPreview& still)
    {
        // Both states have to be over: a delayed request is first waiting, with no call made, and
        // only then drawing. Returns false if that takes more than ten seconds.
        return test::runUntil ([&] { return !still.isDrawing() && !still.isWaiting(); }, 10000);
    }

    // Must stay above fake, which is built from it; members are destroyed in reverse, so the
    // folder outlives the tool that uses it.
    test::TempHome home;
    test::FakeTool fake { home };
    TabSource where;
    // The album name has a letter outside ASCII, so the comparison of the side file also covers
    // its encoding.
    juce::var config = juce::JSON::parse ("{\"config\":{\"mode\":\"album\",\"album\":\"Blue \\u00e9\"}}");
    int selected = 3;
    bool available = true;
    int changes = 0;
};
} // namespace

// Each case puts a picture at the path it expects, redraws, and reads the recorded command line
// back. The picture's width then shows that the still loaded that very path.
TEST_F (StillFixture, EachOwnerWritesItsSideFileAndImageAndNamesItsTrack)
{
    struct Case
    {
        const Owner* owner;
        const char* kind;
        TabMode mode;
        // A card kind is split up: "card_title" is passed as --card title, the other kinds as
        // --kind with their own name.
        const char *kindFlag, *kindValue;
        const char* png;
        juce::String track; // empty: no --track
    } cases[] = {
        { &inlinePane, "elvane", TabMode::album, "--kind", "elvane", "inline_preview_elvane.png", "3" },
        { &inlinePane, "thumb", TabMode::album, "--kind", "thumb", "inline_preview_thumb.png", {} },
        { &inlinePane, "card_title", TabMode::album, "--card", "title", "inline_preview_card_title.png", {} },
        { &inlinePane, "single", TabMode::single, "--kind", "single", "inline_preview_single.png", {} },
        { &videoWindow, "elvane", TabMode::album, "--kind", "elvane", "preview_elvane.png", "3" },
        { &videoWindow, "thumb", TabMode::album, "--kind", "thumb", "preview_thumb.png", "3" },
        { &videoWindow, "card_title", TabMode::album, "--card", "title", "preview_card_title.png", "3" },
        { &videoWindow, "single", TabMode::single, "--kind", "single", "preview_single.png", "3" },
    };
    const auto work = where.outDir.getChildFile (".elvane");
    for (auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.owner->name) + " " + c.kind);
        work.deleteRecursively(); // the still makes the work folder itself
        where.mode = c.mode;
        auto still = make (*c.owner);
        // The fake keeps the calls of earlier cases, so each case counts from here.
        const int before = (int) calls().size();
        ASSERT_TRUE (writePng (work.getChildFile (c.png), 40));
        still->redraw (c.kind);
        ASSERT_TRUE (settled (*still));
        ASSERT_EQ ((int) calls().size(), before + 1);
        const auto args = calls().back();
        EXPECT_EQ (args[0], "still");
        EXPECT_EQ (args[1], where.source.getFullPathName());
        EXPECT_EQ (after (args, "--out"), where.outDir.getFullPathName());
        EXPECT_EQ (after (args, c.kindFlag), c.kindValue);
        EXPECT_EQ (after (args, "--json"), work.getChildFile (c.owner->sideFile).getFullPathName());
        EXPECT_EQ (after (args, "--png"), work.getChildFile (c.png).getFullPathName());
        EXPECT_EQ (after (args, "--track"), c.track);
        EXPECT_EQ (still->pngFile(), work.getChildFile (c.png));
        EXPECT_EQ (still->image().getWidth(), 40) << "the image the tool wrote is shown";
        EXPECT_TRUE (still->errorText().isEmpty());

        // The side file holds the configuration as it was asked for, line by line in CR LF.
        const auto text = work.getChildFile (c.owner->sideFile).loadFileAsString();
        // With each CR LF pair taken out, a line feed that is left had no carriage return before
        // it.
        EXPECT_FALSE (text.replace ("\r\n", "").contains ("\n"));
        // Both sides are printed on one line, so only content is compared, not indentation or line
        // ends.
        EXPECT_EQ (juce::JSON::toString (juce::JSON::parse (text), true), juce::JSON::toString (config, true));
    }
}

TEST_F (StillFixture, ABurstOfRequestsMakesOneCallOfTheLastKindAndZeroAsksAtOnce)
{
    for (const auto* owner : { &inlinePane, &videoWindow })
    {
        SCOPED_TRACE (owner->name);
        auto still = make (*owner);
        const int before = (int) calls().size();
        for (auto* kind : { "elvane", "shorts", "thumb", "shorts" })
        {
            // Four requests 40 ms apart pump for about 160 ms, longer than one 150 ms wait. If the
            // wait ran from the first request, a call would already have been made at the check
            // below.
            still->request (kind, 150);
            test::pump (40);
        }
        EXPECT_TRUE (still->isWaiting());
        EXPECT_EQ ((int) calls().size(), before) << "the wait restarts with every request";
        ASSERT_TRUE (settled (*still));
        ASSERT_EQ ((int) calls().size(), before + 1);
        EXPECT_EQ (after (calls().back(), "--kind"), "shorts");

        still->request ("thumb", 200);
        still->request ("elvane", 0); // at once, and the wait is over
        EXPECT_FALSE (still->isWaiting());
        ASSERT_TRUE (settled (*still));
        // Longer than the 200 ms wait of the "thumb" request, so a timer that had survived would
        // have fired and made a third call.
        test::pump (300);
        ASSERT_EQ ((int) calls().size(), before + 2);
        EXPECT_EQ (after (calls().back(), "--kind"), "elvane");
    }
}

TEST_F (StillFixture, FailuresRefusalsAndReplacedCallsLeaveWhatTheySay)
{
    // The error text is compared in English, so the language is switched through the reference and
    // the last line of the test puts the old one back.
    const auto saved = currentLang();
    currentLang() = Lang::en;
    const auto png = where.outDir.getChildFile (".elvane/preview_elvane.png");
    ASSERT_TRUE (writePng (png, 40));
    auto still = make (videoWindow);
    still->redraw ("elvane");
    ASSERT_TRUE (settled (*still));
    ASSERT_EQ (still->image().getWidth(), 40);

    // A failed still says the tool's words and keeps the image it had.
    fake.script ("[still]\nout {\"event\":\"error\",\"msg\":\"No such track\"}\nexit 1\n");
    still->redraw ("elvane");
    ASSERT_TRUE (settled (*still));
    EXPECT_EQ (still->errorText(), "Preview failed: No such track");
    EXPECT_EQ (still->image().getWidth(), 40);

    // A call replaced by a newer one shows nothing of its own end.
    fake.script ("[still]\npid\nsleep 30000\n");
    // This call sleeps for 30 s, so the next redraw is sure to meet it still running.
    still->redraw ("elvane");
    // The good still was call 1 and the failed one call 2. Waiting for the third makes sure the
    // slow tool has really started before it is replaced.
    ASSERT_TRUE (test::runUntil ([&] { return calls().size() == 3; }));
    // A new width tells the replacing call's image from the one of 40 shown so far.
    ASSERT_TRUE (writePng (png, 48));
    fake.script ("[still]\nout {\"event\":\"done\"}\n");
    still->redraw ("elvane");
    ASSERT_TRUE (settled (*still));
    // Leaves time for a late end of the replaced call to arrive, which would show up as an error
    // text.
    test::pump (200);
    EXPECT_TRUE (still->errorText().isEmpty());
    EXPECT_EQ (still->image().getWidth(), 48);

    // Nothing to draw, or a work folder that can't be made: nothing starts, and a call in flight goes.
    const int before = (int) calls().size();
    fake.script ("[still]\npid\nsleep 30000\n");
    still->redraw ("elvane");
    ASSERT_TRUE (test::runUntil ([&] { return (int) calls().size() == before + 1; }));
    available = false;
    // Cleared so that the check below counts only the notice given when the running call is
    // dropped.
    changes = 0;
    still->redraw ("elvane");
    EXPECT_FALSE (still->isDrawing());
    EXPECT_GT (changes, 0) << "the owner repaints what no longer draws";
    available = true;
    // A plain file can't hold folders, so making .elvane below it fails.
    const auto blocker = home.folder().getChildFile ("blocked");
    blocker.replaceWithText ("a file where the output folder should be");
    where.outDir = blocker;
    still->redraw ("elvane");
    EXPECT_FALSE (still->isDrawing());
    EXPECT_EQ ((int) calls().size(), before + 1);
    // The refused redraws left the last good image in place; only forget() drops it.
    EXPECT_EQ (still->image().getWidth(), 48);

    still->forget();
    EXPECT_FALSE (still->image().isValid());
    currentLang() = saved;
}
