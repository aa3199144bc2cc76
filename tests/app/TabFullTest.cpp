// The whole album tab against the scripted tool: layout in both modes, header, menu, drops, hints.
#include "TabFullFixture.h"

using namespace elvane;
using namespace elvane::tabfull;

// Covers both ends of the report: an archive whose info text matches the settings, and a
// destination that cannot be written.
TEST_F (TabFull, ProblemReportFromTheTab)
{
    home.setEnv ("ELVANE_NO_NOTIFY", "1"); // no file manager pops up
    const auto reports = home.folder().getChildFile ("reports");
    home.setEnv ("ELVANE_REPORT_DIR", reports.getFullPathName());
    // This setting is what the line "Graphics acceleration: off" below reflects.
    shared->props->setValue ("hwEncode", false);
    auto& t = newTab();
    TabMenu::makeReport (t);
    const auto archives = reports.findChildFiles (juce::File::findFiles, false, "*.zip");
    ASSERT_EQ (archives.size(), 1);
    EXPECT_EQ (t.getStatusBar().statusText(),
               U ("문제 제보용 파일을 만듦 — 이 파일을 보내 주세요: ") + archives[0].getFileName());
    EXPECT_EQ (t.getStatusBar().statusColour(), MainComponent::green);
    juce::ZipFile zip (archives[0]);
    std::unique_ptr<juce::InputStream> in (zip.createStreamForEntry (*zip.getEntry ("info.txt")));
    ASSERT_NE (in, nullptr);
    // Only the end of the text is compared, so the details written before the language line are
    // free to differ between machines.
    EXPECT_TRUE (in->readEntireStreamAsString().endsWith (juce::String ("\nLanguage: ") + langCode (currentLang())
                                                          + "\nGraphics acceleration: off\nMode: elvane\n"));

    reports.deleteRecursively();
    // A plain file in the place of the folder makes the report fail without relying on file
    // permissions, which some accounts are not bound by.
    reports.replaceWithText ("in the way");
    TabMenu::makeReport (t);
    EXPECT_EQ (t.getStatusBar().statusText(), U ("문제 제보용 파일을 만들지 못함"));
    EXPECT_EQ (t.getStatusBar().statusColour(), MainComponent::red);
}

// Three states of the header in turn: no source, an album before, during and after a job, and a
// single file.
TEST_F (TabFull, HeaderFollowsSourceModeAndJobs)
{
    auto& empty = newTab();
    empty.setSize (1280, 820);
    // A tab without a source may show just the menu and the jobs button. The loop names any other
    // button, and the count afterwards catches a missing one.
    for (auto* b : shownButtons (empty))
        EXPECT_TRUE (b->getButtonText() == U ("☰") || b->getButtonText() == U ("작업")) << b->getButtonText();
    EXPECT_EQ (shownButtons (empty).size(), 2);
    EXPECT_EQ (empty.getStatusBar().statusText(), U ("Elvane를 만들지, 음악 비주얼 영상을 만들지 선택"));
    // The count is appended to the button's text, and 0 takes it off again instead of showing a
    // zero.
    empty.getHeader().setJobsCount (3);
    EXPECT_NE (buttonWithText (empty, U ("작업 ") + "3"), nullptr);
    empty.getHeader().setJobsCount (0);
    EXPECT_NE (buttonWithText (empty, U ("작업")), nullptr);

    // The sleep keeps the analysis running long enough for the Stop button to be found and
    // clicked.
    auto& t = open (album, "[analyze]\nsleep 300\n[state]\n" + albumState (2));
    EXPECT_NE (buttonWithText (t, U ("렌더")), nullptr);
    t.recipeList().analyze (true);
    // open emptied the call log, so the one call is the analysis itself. Waiting for it makes sure
    // that the tool has really started and not merely been queued.
    ASSERT_TRUE (test::runUntil ([&] { return t.jobList().isRunning() && fake.calls().size() == 1; }));
    auto* stop = buttonWithText (t, U ("■ 중지"));
    ASSERT_NE (stop, nullptr) << "the last header button stops the job";
    EXPECT_TRUE (stop->isEnabled());
    EXPECT_FALSE (buttonWithText (t, U ("분석"))->isEnabled());
    // triggerClick posts a message instead of acting at once, so the stop happens while runUntil
    // runs the message loop.
    stop->triggerClick();
    ASSERT_TRUE (test::runUntil ([&] { return idle (t); }));
    EXPECT_EQ (t.getStatusBar().statusText(), U ("분석") + U (" 중지됨"));
    EXPECT_NE (buttonWithText (t, U ("렌더")), nullptr);

    auto& s = open (song, "[state]\n" + singleState);
    EXPECT_NE (buttonWithText (s, U ("만들기")), nullptr);
    EXPECT_NE (buttonWithText (s, U ("하이라이트 찾기")), nullptr);
    EXPECT_NE (buttonWithText (s, U ("▶ 하이라이트 듣기")), nullptr);
}

// The menu is built from a state taken from the tab at that moment, so the test builds it anew
// after each change instead of keeping one.
TEST_F (TabFull, MenuEntriesFollowTheMode)
{
    auto& a = open (album, "[state]\n" + albumState (2));
    const auto albumMenu = menuTexts (TabMenu::build (TabMenu::State::of (a)));
    EXPECT_TRUE (albumMenu.contains (U ("인트로·엔딩…")));
    EXPECT_FALSE (albumMenu.contains (U ("AE로 내보내기")));
    EXPECT_TRUE (albumMenu.contains (U ("다시 분석")));
    EXPECT_FALSE (albumMenu.contains (U ("삭제한 곡 되살리기"))) << "only the default exclusions exist";

    auto& s = open (song, "[state]\n" + singleState);
    const auto singleMenu = menuTexts (TabMenu::build (TabMenu::State::of (s)));
    EXPECT_FALSE (singleMenu.contains (U ("인트로·엔딩…")));
    EXPECT_FALSE (singleMenu.contains (U ("삭제한 곡 되살리기")));
    EXPECT_TRUE (singleMenu.contains (U ("AE로 내보내기")));
    EXPECT_TRUE (singleMenu.contains (U ("하이라이트 다시 찾기")));
    // These entries do not depend on an album, so the single-file menu has to offer them too.
    for (auto* text : { "앨범 폴더 열기…",
                        "음원 파일 열기…",
                        "프로젝트 열기…",
                        "프로젝트 저장",
                        "다른 이름으로 저장…",
                        "앨범 폴더 여러 개 열기…",
                        "열린 탭 모두 만들기",
                        "되돌리기",
                        "다시 하기",
                        "곡명·아티스트 뒤집기",
                        "유튜브 설명란…",
                        "스타일 프리셋",
                        "결과 폴더 열기",
                        "결과 폴더 바꾸기…",
                        "기능 설명 표시",
                        "설정…",
                        "사용 방법…",
                        "업데이트 확인…",
                        "문제 제보용 파일 만들기…" })
        EXPECT_TRUE (singleMenu.contains (U (text))) << text;

    // Show hints switches the setting.
    const bool before = shared->tooltips();
    // Chosen through the single-file tab, but the setting is kept in Shared and therefore holds
    // for both tabs.
    TabMenu::choose ((int) MenuId::hints, s);
    EXPECT_NE (shared->tooltips(), before);

    // What the shell does not offer can be seen but not chosen: here no shell has set its hooks.
    const juce::StringArray notBuilt { U ("열린 탭 모두 만들기"), U ("유튜브 설명란…"),
                                       U ("인트로·엔딩…"),        U ("설정…"),
                                       U ("업데이트 확인…"),      U ("사용 방법…"),
                                       U ("프로젝트 열기…") };
    for (auto& text : notBuilt)
    {
        // The entry must exist before its state is read: at throws for a missing key, and a
        // missing entry is a different failure from a disabled one.
        ASSERT_TRUE (menuEnabled (TabMenu::build (TabMenu::State::of (a))).count (text) == 1) << text;
        EXPECT_FALSE (menuEnabled (TabMenu::build (TabMenu::State::of (a))).at (text)) << text;
    }
    // The counterpart of the list above: these work inside the tab and have to be available
    // without any hook.
    for (auto* text : { "앨범 폴더 열기…",
                        "다시 분석",
                        "결과 폴더 바꾸기…",
                        "문제 제보용 파일 만들기…",
                        "프로젝트 저장",
                        "다른 이름으로 저장…" })
        EXPECT_TRUE (menuEnabled (TabMenu::build (TabMenu::State::of (a))).at (U (text))) << text;

    // Once the shell offers a view, its entry can be chosen and calls it.
    int settingsShown = 0;
    shared->showSettings = [&] { ++settingsShown; };
    shared->showHelp = [] {};
    // Setting the hook is enough, since State::of sees it the next time a menu is built.
    EXPECT_TRUE (menuEnabled (TabMenu::build (TabMenu::State::of (a))).at (U ("설정…")));
    EXPECT_TRUE (menuEnabled (TabMenu::build (TabMenu::State::of (a))).at (U ("사용 방법…")));
    TabMenu::choose ((int) MenuId::settings, a);
    EXPECT_EQ (settingsShown, 1);
    int batches = 0, checks = 0;
    shared->makeAll = [&] { ++batches; };
    shared->checkUpdate = [&] { ++checks; };
    EXPECT_TRUE (menuEnabled (TabMenu::build (TabMenu::State::of (a))).at (U ("열린 탭 모두 만들기")));
    // Choosing an entry calls its hook once, which the counters below confirm.
    TabMenu::choose ((int) MenuId::makeAll, a);
    TabMenu::choose ((int) MenuId::checkUpdate, a);
    EXPECT_EQ (batches, 1);
    EXPECT_EQ (checks, 1);
    // Some of the hooks refer to local counters, while shared lives on until the fixture is
    // destroyed, so they are taken out before the locals go.
    shared->showSettings = nullptr;
    shared->showHelp = nullptr;
    shared->makeAll = nullptr;
    shared->checkUpdate = nullptr;
}

// The selected inspector page decides which kinds the preview offers. Pages 0 and 1 share the
// video kinds, and page 2 has the cards.
TEST_F (TabFull, InspectorPagesSwitchThePreviewKinds)
{
    auto& t = open (album, "[state]\n" + albumState (2));
    auto& box = t.panels().inspector();
    ASSERT_EQ (box.getNumPages(), 4);
    // With 24 added to the panel, 444 means that the panel itself is at least 420 high.
    EXPECT_EQ (box.page (0)->component->getHeight() >= 444, true) << "the audio page is its panel plus 24";
    const juce::StringArray video { "elvane", "shorts", "thumb" };
    EXPECT_EQ (t.panels().previewKinds(), video);

    box.select (1);
    EXPECT_EQ (t.panels().previewKinds(), video) << "Audio to Video leaves the video kinds";
    box.select (2);
    EXPECT_EQ (t.panels().previewKinds(),
               juce::StringArray ({ "card_bumper", "card_title", "card_tracklist", "card_credits", "card_release" }));
    // Going back must bring the video kinds back, so the card kinds do not stick after page 2 was
    // shown.
    box.select (0);
    EXPECT_EQ (t.panels().previewKinds(), video);

    // The shell's pages take the places of the empty ones.
    auto cards = std::make_unique<juce::Component>();
    // The raw pointer is taken before the move, which leaves cards empty, so that the page can be
    // recognised afterwards.
    auto* cardsView = cards.get();
    t.port().setPages (
        std::move (cards), std::make_unique<juce::Component>(), [] (int) { return 1580; }, [] (int) { return 1080; });
    box.select (2);
    EXPECT_EQ (box.page (2)->component, cardsView);
    // The height is what the first function passed to setPages returned. The second one returns
    // 1080, so mixing up the two pages would show here.
    EXPECT_EQ (cardsView->getHeight(), 1580);
}

namespace
{
/** The toggle showing `text` anywhere inside `parent`, or nullptr. */
juce::ToggleButton* tickWithText (juce::Component& parent, const juce::String& text)
{
    // The same depth-first walk as buttonWithText, needed because a ToggleButton is not a
    // TextButton and that search would pass over it.
    for (auto* c : parent.getChildren())
    {
        if (auto* t = dynamic_cast<juce::ToggleButton*> (c); t != nullptr && t->getButtonText() == text)
            return t;
        if (auto* inner = tickWithText (*c, text))
            return inner;
    }
    return nullptr;
}
} // namespace

// Both tabs use the same Shared, so a tick has three places to agree: the button clicked, the
// stored setting and the button in the other tab.
TEST_F (TabFull, TicksFollowTheLastChangeAndAreWhatIsMade)
{
    // Both settings start off, so a tick that is on later can only come from the click in this
    // test.
    shared->props->setValue ("video", false);
    shared->props->setValue ("shorts", false);
    auto& a = open (album, "[state]\n" + albumState (2));
    auto& s = open (song, "[state]\n" + singleState);
    auto* shortsA = tickWithText (a, U ("숏츠"));
    auto* shortsS = tickWithText (s, U ("숏츠"));
    auto* videoS = tickWithText (s, U ("영상"));
    ASSERT_TRUE (shortsA != nullptr && shortsS != nullptr && videoS != nullptr);
    ASSERT_FALSE (shortsA->getToggleState());

    // Ticked in one tab, ticked in the others (and for the next tab).
    shortsS->triggerClick();
    // The click is delivered through the message loop, so neither tab has changed until it has
    // run.
    test::pump (50);
    ASSERT_TRUE (shortsS->getToggleState());
    EXPECT_TRUE (shortsA->getToggleState()) << "the album tab still shows the old tick";
    EXPECT_TRUE (shared->props->getBoolValue ("shorts", false));

    // Make in the single-file tab makes what its ticks show.
    fake.script ("[state]\n" + singleState + "[*]\nexit 0\n");
    fake.callLog().deleteFile();
    s.recipeList().make ("all");
    // The tab is still idle in the moment before the first call, so idle alone could end the wait
    // too early. The count of three calls closes that gap.
    ASSERT_TRUE (test::runUntil ([&] { return idle (s) && fake.calls().size() >= 3; }));
    // Only the shorts are ticked, so no video is made; the state is read last to show the new
    // outputs.
    EXPECT_EQ (fake.commands(), juce::StringArray ({ "shorts", "thumbnail", "state" }));

    // Render makes what this tab shows, also before a change made elsewhere has reached it.
    shared->props->setValue ("shorts", false);
    // The setting was changed directly and no messages have run since, so the tick is still on
    // while the stored value is already off. That is the situation the render below needs.
    ASSERT_TRUE (shortsA->getToggleState());
    fake.script ("[state]\n" + albumState (2) + "[*]\nexit 0\n");
    fake.callLog().deleteFile();
    a.recipeList().render (false);
    ASSERT_TRUE (test::runUntil ([&] { return idle (a) && fake.calls().size() >= 3; }));
    // Shorts are made although the setting is off, because the tick in this tab counts.
    EXPECT_EQ (fake.commands(), juce::StringArray ({ "render", "shorts", "state" }));
    test::pump (50);
    // Once the messages have run, the tick has followed the stored setting.
    EXPECT_FALSE (shortsA->getToggleState());
}

// Nothing is really opened here: the hook takes the shell's place and records what it is given.
TEST_F (TabFull, DropsOpenFoldersFilesAndParents)
{
    juce::Array<juce::File> opened;
    shared->openAlbum = [&] (juce::File f) { opened.add (f); };
    auto& t = newTab();
    const auto jpeg = album.getChildFile ("cover.jpg");
    jpeg.replaceWithText ("jpeg");
    const auto audio = album.getChildFile ("01.flac");
    audio.replaceWithText ("flac");

    t.filesDropped ({ jpeg.getFullPathName() }, 0, 0);
    // A folder dropped together with a file opens the folder alone, so three drops give three
    // entries and the song is not among them.
    t.filesDropped ({ album.getFullPathName(), song.getFullPathName() }, 0, 0);
    t.filesDropped ({ audio.getFullPathName() }, 0, 0);
    EXPECT_EQ (opened, juce::Array<juce::File> ({ album, album, audio }))
        << "a JPEG without a configuration opens its folder";
}

// Lays out an album tab and a single-file tab side by side at two sizes and looks for children
// that overlap or stick out.
TEST_F (TabFull, LayoutOfBothModesAtTheSmallestAndLargestWindow)
{
    shared->props->setValue ("shorts", true);
    juce::LookAndFeel::setDefaultLookAndFeel (&shared->laf); // as the shell does
    juce::Typeface::clearTypefaceCache();
    // The default look is a bare pointer to a member of shared. Resetting it in a destructor also
    // covers an ASSERT that leaves the test early, before the fixture destroys shared.
    struct RestoreLook
    {
        ~RestoreLook() { juce::LookAndFeel::setDefaultLookAndFeel (nullptr); }
    } restore;
    // Twelve tracks give the list more rows than the other tests use.
    auto& a = open (album, "[state]\n" + albumState (12));
    a.selectTrack (0);
    auto& s = open (song, "[state]\n" + singleState);
    s.selectTrack (0);

    struct Size
    {
        // The heights come to 719 and 1561.
        int w, h;
    } sizes[] = { { 1100, 758 - 39 }, { 2400, 1600 - 39 } };
    for (auto [w, h] : sizes)
        for (auto* t : { &a, &s })
        {
            t->setSize (w, h);
            const auto where =
                juce::String (t == &a ? "album " : "single ") + juce::String (w) + "x" + juce::String (h);
            // expectTidy looks at direct children only, so the header, the status bar and the
            // panels each need a call of their own.
            expectTidy (*t, where);
            expectTidy (t->getHeader(), where + " header");
            expectTidy (t->getStatusBar(), where + " status bar");
            for (auto* c : t->getChildren())
                if (auto* p = dynamic_cast<Panel*> (c); p != nullptr && p->isVisible())
                    expectTidy (*p, where + " panel " + p->getTitle());
            // The audio page sits inside the inspector, out of reach of the loop over the tab's
            // children. The single-file tab goes through the same check if its inspector has that
            // page.
            if (auto* page = t->panels().inspector().page (0))
                if (auto* p = dynamic_cast<AudioPanel*> (page->component))
                    expectTidy (*p, where + " audio page");
            // The blank becomes a hyphen to make a plain file name, for example
            // tab-album-1100x719.
            saveSnapshot (*t, "tab-" + where.replace (" ", "-"));
        }

    // Album mode shows the list, the inspector and the player; single-file mode the highlight panel.
    EXPECT_TRUE (a.panels().inspector().isVisible());
    EXPECT_TRUE (a.getPlayer().isVisible());
    EXPECT_FALSE (s.panels().inspector().isVisible());
    EXPECT_FALSE (s.getPlayer().isVisible());
    // Both tabs contain the highlight panel and differ only in whether it is shown, so the pointer
    // is expected to be valid in each.
    EXPECT_TRUE (findChild<HighlightPanel> (s)->isVisible());
    EXPECT_FALSE (findChild<HighlightPanel> (a)->isVisible());
    EXPECT_NE (buttonWithText (s, U ("처음부터 듣기")), nullptr);
    EXPECT_FALSE (buttonWithText (a, U ("처음부터 듣기"))->isVisible());

    // The album tab bound anew to one file takes the single-file arrangement; nothing of the album stays.
    fake.script ("[state]\n" + singleState);
    a.openTarget (song, {}, {}, out);
    // The album was loaded and idle already, so the wait also asks for the new mode; otherwise it
    // could end before the song's state has arrived.
    ASSERT_TRUE (test::runUntil (
        [&] { return a.document().mode() == MainComponent::Mode::single && a.document().isLoaded() && idle (a); }));
    // The tab was last 2400 wide, so this is a real change of size and lays it out again in the
    // new mode.
    a.setSize (1100, 758 - 39);
    expectTidy (a, "album tab rebound to a file");
    EXPECT_FALSE (a.panels().inspector().isVisible());
    // findChild sees direct children only, so in single-file mode the audio panel has to sit in
    // the tab itself and not on an inspector page.
    EXPECT_FALSE (findChild<AudioPanel> (a)->isVisible());
    EXPECT_EQ (a.panels().previewKinds(), juce::StringArray ({ "single", "shorts", "thumb_single" }));
}

// The hint depends on what lies under the real pointer, so the tab needs a window on the desktop,
// and the test is skipped where the pointer cannot be moved.
TEST_F (TabFull, HintLineFollowsThePointer)
{
    auto& t = open (album, "[state]\n" + albumState (2));
    t.setBounds (0, 0, 1280, 820);
    t.addToDesktop (0);
    t.setVisible (true);
    // Takes the tab off the desktop on each way out, including the skip and a failed ASSERT.
    struct OffDesktop
    {
        MainComponent& tab;
        ~OffDesktop() { tab.removeFromDesktop(); }
    } off { t };
    // The pointer is put there, and the move is handed to the window as the system would.
    auto pointAt = [&] (juce::Point<int> local)
    {
        // Both steps are needed: the first moves the pointer the desktop reports, the second gives
        // the window the event that makes it look.
        juce::Desktop::setMousePosition (t.localPointToGlobal (local));
        if (auto* peer = t.getPeer())
            peer->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse,
                                    local.toFloat(),
                                    {},
                                    juce::MouseInputSource::defaultPressure,
                                    0.0f,
                                    juce::Time::currentTimeMillis());
        test::pump (50);
    };
    pointAt ({ 640, 300 });
    if (!t.getScreenBounds().contains (juce::Desktop::getMousePosition()))
        GTEST_SKIP() << "this display does not move the pointer";

    pointAt ({ 230, 40 }); // the source name: both paths, on one line
    // Both folders lie in the temporary home, which is written as ~ to keep the two paths short
    // enough for one line.
    EXPECT_EQ (t.getStatusBar().hint(),
               U ("원본: ") + "~/" + album.getFileName() + juce::String::fromUTF8 ("   \xc2\xb7   ") + U ("결과 폴더: ")
                   + "~/out");

    auto* render = buttonWithText (t, U ("렌더"));
    ASSERT_NE (render, nullptr);
    // getBounds is relative to the button's parent while pointAt expects tab coordinates, so this
    // relies on the parent starting at the tab's top left corner.
    pointAt (render->getBounds().getCentre());
    EXPECT_EQ (t.getStatusBar().hint(), render->getTooltip());

    // A job turns Render into Stop under the pointer: the hint follows the new tooltip.
    fake.script ("[analyze]\nsleep 400\n[state]\n" + albumState (2));
    t.recipeList().analyze (true);
    ASSERT_TRUE (test::runUntil ([&] { return t.jobList().isRunning(); }));
    // The pointer has not moved since the last check, so the new text can only come from the
    // button changing beneath it.
    EXPECT_EQ (t.getStatusBar().hint(), U ("지금 작업(대기 포함)을 멈춤. 만들다 만 파일은 남지 않음"));
    ASSERT_TRUE (test::runUntil ([&] { return idle (t); }));

    pointAt ({ 640, 790 }); // an empty stretch of the status bar clears it
    EXPECT_TRUE (t.getStatusBar().hint().isEmpty()) << t.getStatusBar().hint();

    shared->setTooltips (false); // "Show hints" off
    // The hint was empty just before, so pointing at a button that gave one earlier shows that the
    // setting is obeyed.
    pointAt (render->getBounds().getCentre());
    EXPECT_TRUE (t.getStatusBar().hint().isEmpty());
}

// A result holds the status line against later texts until a click or a key press lets go of it.
TEST_F (TabFull, AResultStaysOnTheStatusLineUntilTheUserActs)
{
    auto& t = open (album, "[state]\n" + albumState (2));
    t.setBounds (0, 0, 1280, 820);
    t.addToDesktop (0);
    t.setVisible (true);
    struct OffDesktop
    {
        MainComponent& tab;
        ~OffDesktop() { tab.removeFromDesktop(); }
    } off { t };
    auto& bar = t.getStatusBar();

    t.getStatusBar().setResult ("Preset saved", juce::Colours::green);
    // What follows on its own — a job's progress, a hint under the pointer — waits behind the result.
    t.getStatusBar().setStatus ("Saving done", juce::Colours::grey);
    t.getStatusBar().setHint ("a hint");
    EXPECT_EQ (t.getStatusBar().statusText(), "Preset saved");
    EXPECT_TRUE (bar.holdsResult());

    // The user's next click, handed to the window as the system would, lets the newest text through.
    auto* peer = t.getPeer();
    // Events are handed in through the peer, which exists only while the tab is on the desktop.
    ASSERT_NE (peer, nullptr);
    const juce::Point<float> where (640.0f, 300.0f);
    const auto now = juce::Time::currentTimeMillis();
    // A press and then a release at the same point, 5 ms apart, make one click. The point is the
    // middle of the tab, since where the user clicks should not matter.
    peer->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse,
                            where,
                            juce::ModifierKeys::leftButtonModifier,
                            juce::MouseInputSource::defaultPressure,
                            0.0f,
                            now);
    peer->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse,
                            where,
                            {},
                            juce::MouseInputSource::defaultPressure,
                            0.0f,
                            now + 5);
    test::pump (50);
    EXPECT_FALSE (bar.holdsResult());
    // The status set while the result was held was kept, not dropped, and is shown now.
    EXPECT_EQ (t.getStatusBar().statusText(), "Saving done");

    // A key pressed in the tab is an action too.
    t.getStatusBar().setResult ("Preset applied", juce::Colours::green);
    // Any key will do; x is not meant to trigger anything.
    peer->handleKeyPress (juce::KeyPress ('x'));
    // Letting go of a result does not clear it: the text stays until another status replaces it.
    EXPECT_FALSE (bar.holdsResult());
    EXPECT_EQ (t.getStatusBar().statusText(), "Preset applied"); // nothing came after it
}
