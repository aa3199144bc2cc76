// The inline preview against the scripted fake tool: when it asks for a still, what it shows, and the
// rules its chips and its tab follow.
#include "video/PreviewPane.h"
#include "base/i18n/Lang.h"
#include "tests/support/FakeTool.h"
#include "tests/support/MessageLoop.h"
#include "tests/support/MouseEvents.h"
#include "video/ChipLayout.h"

#include <gtest/gtest.h>

using namespace elvane;

namespace
{
bool writePng (const juce::File& f, int width)
{
    f.getParentDirectory().createDirectory();
    f.deleteFile();
    juce::Image img (juce::Image::RGB, width, 10, true);
    juce::FileOutputStream out (f);
    return out.openedOk() && juce::PNGImageFormat().writeImageToStream (img, out);
}

/** A pane on the screen, asking the fake tool for stills of an album with the image the test put there;
    the tool answers as `mode` says when the still is asked for. */
struct PaneFixture : ::testing::Test
{
    PaneFixture()
    {
        home.setEnv ("ELVANE_LOG_DIR", home.folder().getChildFile ("logs").getFullPathName());
        pane.still().subject = [this]() -> std::optional<StillPreview::Subject>
        {
            // An empty subject is how the pane learns there is nothing to draw yet; the script is
            // then left as it was.
            if (!available)
                return std::nullopt;
            // Scripted at the moment of asking, so a test can change `mode` between two redraws
            // and only the later call answers differently.
            fake.script (scriptFor (mode));
            TabSource where;
            where.source = home.folder().getChildFile ("Album");
            where.outDir = work.getParentDirectory();
            where.mode = TabMode::album;
            // The trailing 2 is the selected track, which comes back as `--track 2` in
            // stillCall().
            return StillPreview::Subject { where, juce::JSON::parse ("{\"config\":{\"mode\":\"album\"}}"), 2 };
        };
        pane.setKinds (PreviewRules::albumKinds());
        pane.setBounds (0, 0, 420, 278);
        pane.addToDesktop (0);
        pane.setVisible (true);
        // The "ok" script only reports that it is done, so each kind needs a picture waiting at
        // the path the pane will load. They are 40 wide; tests that must recognise a newer picture
        // write another width.
        for (auto& k : PreviewRules::albumKinds())
            writePng (PreviewRules::pngFor (work, k.key, false), 40);
    }
    // Runs before any member is destroyed, so the pane leaves the desktop while the fake tool and
    // the folder still exist.
    ~PaneFixture() override { pane.removeFromDesktop(); }

    static juce::String scriptFor (const juce::String& mode)
    {
        // Both a message and a failing exit code: the pane is expected to show the message.
        if (mode == "fail")
            return "[still]\nout {\"event\":\"error\",\"msg\":\"No such track\"}\nexit 1\n";
        // Fails without a word, which leaves the exit code as the only thing to show.
        if (mode == "quiet")
            return "[still]\nexit 1\n";
        // Outlasts the wait in settled(), so a test in this mode finishes in time only if the call
        // is replaced.
        if (mode == "slow")
            return "[still]\npid\nsleep 30000\n";
        return "[still]\nout {\"event\":\"done\"}\n";
    }

    /** The call the pane makes for `kind`: the album's selected track, except for the thumbnail. */
    juce::String stillCall (const juce::String& kind) const
    {
        // The order counts: tests compare the whole call as one string, not as a set of options.
        juce::StringArray args { "still",      home.folder().getChildFile ("Album").getFullPathName(),
                                 "--out",      work.getParentDirectory().getFullPathName(),
                                 "--kind",     kind,
                                 "--json",     work.getChildFile (".preview_inline.json").getFullPathName(),
                                 "--png",      PreviewRules::pngFor (work, kind, false).getFullPathName(),
                                 "--progress", "json" };
        if (kind != "thumb")
            args.addArray ({ "--track", "2" });
        // Tabs keep a path with spaces in one piece, and pngs() splits the recorded calls on the
        // same character.
        return args.joinIntoString ("\t");
    }

    juce::StringArray calls() const { return fake.calls(); }
    /** The images the calls so far were asked to write, by file name. */
    juce::StringArray pngs() const
    {
        juce::StringArray names;
        for (auto& c : calls())
        {
            juce::StringArray args;
            // The empty last argument means no quote characters, so a quote in a path would stay
            // part of it.
            args.addTokens (c, "\t", {});
            names.add (juce::File (args[args.indexOf ("--png") + 1]).getFileName());
        }
        return names;
    }
    // Only the release is sent, so the pane has to act on mouse up. The point is in the pane's own
    // coordinates.
    void click (juce::Point<int> p) { pane.mouseUp (test::mouseAt (pane, p.toFloat())); }
    /** Waits for the call in flight to end and its result to be shown. */
    bool settled()
    {
        // True at once when nothing is being drawn. After a delayed request, wait for the call to
        // be recorded first, or this returns before the drawing has begun.
        return test::runUntil ([this] { return !pane.isDrawing(); }, 10000);
    }

    // Must stay first: the fake tool and `work` are built from it, and members are constructed in
    // the order they are declared.
    test::TempHome home;
    test::FakeTool fake { home };
    // The hidden folder inside the output folder; `subject` passes its parent as outDir, so the
    // two must keep matching.
    juce::File work = home.folder().getChildFile ("out/.elvane");
    PreviewPane pane;
    juce::String mode = "ok";
    bool available = true;
};
} // namespace

TEST (PreviewRules, KindsDelaysAndTheToolsArguments)
{
    EXPECT_EQ (PreviewRules::keysOf (PreviewRules::albumKinds()), juce::StringArray ({ "elvane", "shorts", "thumb" }));
    EXPECT_EQ (PreviewRules::keysOf (PreviewRules::singleKinds()),
               juce::StringArray ({ "single", "shorts", "thumb_single" }));
    // The five cards follow the five other kinds, the same split ChipLayout::window is given as an
    // index.
    EXPECT_EQ (PreviewRules::keysOf (PreviewRules::windowKinds (false)),
               juce::StringArray ({ "elvane",
                                    "shorts",
                                    "single",
                                    "single_v",
                                    "thumb",
                                    "card_bumper",
                                    "card_title",
                                    "card_tracklist",
                                    "card_credits",
                                    "card_release" }));

    using E = PreviewRules::Event;
    const std::pair<E, int> pane[] = {
        { E::edited, 700 }, { E::stateLoaded, 300 }, { E::arranged, 300 }, { E::trackChanged, 250 }, { E::chosen, 0 }
    };
    for (auto [e, ms] : pane)
        EXPECT_EQ (PreviewRules::paneDelayMs (e), ms) << (int) e;
    EXPECT_EQ (PreviewRules::windowDelayMs (E::trackChanged), 200);
    EXPECT_EQ (PreviewRules::windowDelayMs (E::edited), 700);

    struct Case
    {
        const char* kind;
        bool album;
        int selected;
        const char* tail; // what follows "--png P --progress json"
        // A kind starting with "card_" is asked for by `--card` and the rest of its name; the
        // other rows pass the kind unchanged to `--kind`.
        const char* middle;
    } cases[] = {
        { "elvane", true, 2, " --track 2", "--kind elvane" },
        { "shorts", true, 3, " --track 3", "--kind shorts" },
        { "thumb", true, 2, "", "--kind thumb" },
        { "card_tracklist", true, 2, "", "--card tracklist" },
        { "elvane", true, 0, "", "--kind elvane" },
        { "single", false, 1, "", "--kind single" },
        { "thumb_single", false, 1, "", "--kind thumb_single" },
    };
    for (auto& c : cases)
    {
        // inlineTrack decides whether there is a tail: "elvane" in an album with track 2 selected
        // gives `--track 2`, while selection 0, a thumbnail, a card or a single gives none.
        PreviewRules::Still s { juce::File ("/a/Blue"),
                                juce::File ("/o"),
                                juce::File ("/o/.elvane/s.json"),
                                juce::File ("/o/.elvane/p.png"),
                                c.kind,
                                PreviewRules::inlineTrack (c.kind, c.album, c.selected) };
        EXPECT_EQ (PreviewRules::stillArgs (s).joinIntoString (" "),
                   juce::String ("still /a/Blue --out /o ") + c.middle
                       + " --json /o/.elvane/s.json --png /o/.elvane/p.png --progress json" + c.tail)
            << c.kind << " " << c.selected;
    }
    // Several kinds can share one job kind: a card counts as "elvane" and the single's thumbnail
    // as "thumb", while "single_v" stays itself.
    EXPECT_EQ (PreviewRules::jobKind ("card_title"), "elvane");
    EXPECT_EQ (PreviewRules::jobKind ("thumb_single"), "thumb");
    EXPECT_EQ (PreviewRules::jobKind ("single_v"), "single_v");
}

TEST (ChipLayout, PaneChipsStandBeforeTheButtonOrWrapAndShrink)
{
    using R = juce::Rectangle<int>;
    // Room for the chips in the header: right-aligned, ending 20 before the button.
    auto wide = ChipLayout::pane ({ 0, 0, 800, 278 }, 70, 90, { 84, 100 });
    EXPECT_FALSE (wide.wrapped);
    // The right edge less the margin of 16 and the width of 94 puts the button at x 690, so the
    // last chip ends at 670.
    EXPECT_EQ (wide.button, R (800 - 16 - 94, 12, 94, 28));
    EXPECT_EQ (wide.chips[1].getRight(), wide.button.getX() - 20);
    EXPECT_EQ (wide.chips[0].getRight() + 8, wide.chips[1].getX());
    EXPECT_FALSE (wide.title.isEmpty());
    EXPECT_EQ (wide.image.getY(), 12 + 28 + 10);

    // Too narrow: a row of their own below the header; the title keeps the header.
    auto narrow = ChipLayout::pane ({ 0, 0, 420, 278 }, 70, 90, { 84, 130, 100 });
    // The chips need 84 + 130 + 100 and two gaps of 8, which is 330. The button starts at 310 and
    // they must end at 290, so a single row would begin at -40.
    EXPECT_TRUE (narrow.wrapped);
    EXPECT_EQ (narrow.chips[0], R (16, 12 + 28 + 8, 84, 28));
    // The chip row starts at 48 and ends at 76, which puts the image at 86 instead of the 50 of
    // the unwrapped header.
    EXPECT_EQ (narrow.image.getY(), narrow.chips[0].getBottom() + 10);
    EXPECT_EQ (narrow.title.getX(), 16);

    // Narrower than the chips themselves: scaled down in proportion, still inside the pane.
    auto tiny = ChipLayout::pane ({ 0, 0, 200, 278 }, 70, 90, { 84, 130, 100 });
    EXPECT_TRUE (tiny.wrapped);
    // Between the margins there are 200 - 32 = 168 for chips that want 330, so wrapping alone is
    // not enough.
    EXPECT_LE (tiny.chips.back().getRight(), 200 - 16);
    EXPECT_LT (tiny.chips[1].getWidth(), 130);
    EXPECT_GT (tiny.chips[1].getWidth(), tiny.chips[0].getWidth());
    EXPECT_EQ (ChipLayout::paneButtonWidth (30), 64);
}

TEST (ChipLayout, WindowKeepsTheCardsTogetherAfterADivider)
{
    const std::vector<int> w { 110, 130, 120, 130, 100, 100, 84, 100, 110 };
    // The 5 is the index of the first card: chips 0 to 4 come before the divider, 5 to 8 after it.
    auto roomy = ChipLayout::window ({ 0, 0, 1600, 760 }, w, 5);
    EXPECT_FALSE (roomy.divider.isEmpty());
    EXPECT_EQ (roomy.divider.getX(), roomy.chips[4].getRight() + 12);
    EXPECT_EQ (roomy.chips[5].getX(), roomy.divider.getRight() + 20);
    EXPECT_EQ (roomy.chips[8].getY(), roomy.chips[0].getY());
    EXPECT_EQ (roomy.redraw.getWidth(), 110);

    // At 980 the cards don't fit after the others: they start the second row, without a divider.
    auto normal = ChipLayout::window ({ 0, 0, 980, 760 }, w, 5);
    // Even without the gaps between chips, 16 + 590 + 12 + 20 + 394 = 1032 is more than 980, so
    // the four cards cannot share the first row.
    EXPECT_TRUE (normal.divider.isEmpty());
    EXPECT_EQ (normal.chips[5].getX(), 16);
    EXPECT_EQ (normal.chips[5].getY(), 16 + 28 + 8);
    EXPECT_LE (normal.chips[4].getRight(), normal.redraw.getX() - 20);
    EXPECT_EQ (normal.bottom, normal.chips[8].getBottom());
    EXPECT_EQ (ChipLayout::chipAt (normal.chips, normal.chips[6].getCentre()), 6);
    // The point lies in the 16 wide margin, where no chip is hit.
    EXPECT_EQ (ChipLayout::chipAt (normal.chips, { 2, 2 }), -1);
}

TEST_F (PaneFixture, ABurstOfRequestsDrawsOnceAfterTheLast)
{
    for (int i = 0; i < 5; ++i)
    {
        pane.request (PreviewRules::paneDelayMs (PreviewRules::Event::edited));
        test::pump (60);
    }
    test::pump (300);
    EXPECT_TRUE (calls().isEmpty()) << "the wait restarts with every edit";
    // The call has to be seen first, because during the delay the pane is not drawing and
    // settled() would pass straight away.
    ASSERT_TRUE (test::runUntil ([&] { return calls().size() == 1; }, 5000));
    ASSERT_TRUE (settled());
    // Longer than the 700 of an edit, so a second drawing left over from the burst would have been
    // recorded by now.
    test::pump (800);
    EXPECT_EQ (calls(), juce::StringArray (stillCall ("elvane")));
    EXPECT_EQ (pngs(), juce::StringArray ({ "inline_preview_elvane.png" }));
    EXPECT_EQ (pane.image().getWidth(), 40);
}

TEST_F (PaneFixture, AHiddenPaneDrawsOnceWhenShown)
{
    pane.setVisible (false);
    // Alternates a delay of 0 with one of 700: while the pane is hidden, not even an immediate
    // request may start the tool.
    for (int i = 0; i < 10; ++i)
        pane.request (PreviewRules::paneDelayMs (i % 2 ? PreviewRules::Event::edited : PreviewRules::Event::chosen));
    test::pump (900);
    EXPECT_TRUE (calls().isEmpty());
    EXPECT_TRUE (pane.isStale());

    pane.setVisible (true);
    EXPECT_FALSE (pane.isStale());
    ASSERT_TRUE (settled());
    // Gives any of the ten earlier requests time to fire as well; together they may cost one call.
    test::pump (800);
    EXPECT_EQ (calls().size(), 1);

    // Shown again without anything new: nothing is drawn.
    pane.setVisible (false);
    pane.setVisible (true);
    test::pump (100);
    EXPECT_EQ (calls().size(), 1);
}

TEST_F (PaneFixture, ChipsSwitchTheKindAtOnceAndTheCurrentOneDoesNothing)
{
    // No call has to be awaited before settled(): redraw() is already drawing when it returns.
    pane.redraw();
    ASSERT_TRUE (settled());
    ASSERT_TRUE (pane.image().isValid());
    const auto& chips = pane.layout().chips;
    ASSERT_EQ (chips.size(), 3u);

    click (chips[0].getCentre()); // "Video" is already current
    test::pump (100);
    EXPECT_EQ (calls().size(), 1);
    EXPECT_TRUE (pane.image().isValid());

    // Written before the click, as the pane loads the file once the call ends. The width of 64
    // sets it apart from the 40 of the fixture's pictures.
    writePng (PreviewRules::pngFor (work, "thumb", false), 64);
    click (chips[2].getCentre());
    EXPECT_EQ (pane.currentKind(), "thumb");
    EXPECT_FALSE (pane.image().isValid()) << "the previous kind's picture never shows for this one";
    // Checked without pumping the loop: a chosen chip has no delay.
    EXPECT_TRUE (pane.isDrawing());
    ASSERT_TRUE (settled());
    EXPECT_EQ (calls()[1], stillCall ("thumb"));
    EXPECT_EQ (pane.image().getWidth(), 64);
}

TEST_F (PaneFixture, FailuresShowTheToolsMessageOrTheCodeAndKeepAnOldImage)
{
    struct Case
    {
        const char* mode;
        bool withImage;
        const char* error; // shown when there is no image
    } cases[] = {
        { "fail", false, "Preview failed: No such track" },
        { "quiet", false, "Preview failed: code 1" },
        { "fail", true, "Preview failed: No such track" },
    };
    const auto saved = currentLang();
    // The expected texts are English, and the language is shared by the whole program, so it is
    // put back after the loop.
    currentLang() = Lang::en;
    for (auto& c : cases)
    {
        pane.setKinds (PreviewRules::albumKinds()); // clears the image
        if (c.withImage)
        {
            // One good drawing first, so that the failure below has an old picture to keep.
            mode = "ok";
            pane.redraw();
            ASSERT_TRUE (settled());
            ASSERT_TRUE (pane.image().isValid());
        }
        mode = c.mode;
        pane.redraw();
        ASSERT_TRUE (settled());
        EXPECT_EQ (pane.errorText(), c.error) << c.mode;
        // The fixture's PNG is on disk in every row, so an empty image also shows that a failed
        // call does not load the file.
        EXPECT_EQ (pane.image().isValid(), c.withImage) << c.mode;
    }
    currentLang() = saved;

    // Nothing to ask for (no configuration yet): nothing starts and nothing changes.
    available = false;
    const int before = calls().size();
    pane.redraw();
    EXPECT_FALSE (pane.isDrawing());
    EXPECT_EQ (calls().size(), before);
}

TEST_F (PaneFixture, AReplacedCallChangesNothingOnScreen)
{
    mode = "slow";
    pane.redraw();
    // Makes sure the slow call is really running; otherwise the next redraw would have nothing to
    // replace.
    ASSERT_TRUE (test::runUntil ([&] { return calls().size() == 1; }));
    test::pump (100);
    mode = "ok";
    writePng (PreviewRules::pngFor (work, "elvane", false), 48);
    pane.redraw(); // kills the slow one
    ASSERT_TRUE (settled());
    // Leaves time for a late ending of the killed call to arrive, which must neither set an error
    // nor change the picture.
    test::pump (200);
    EXPECT_TRUE (pane.errorText().isEmpty());
    EXPECT_EQ (pane.image().getWidth(), 48);
}
