// The whole album tab against the scripted tool: layout in both modes, header, menu, drops,
// preview playback and the existing-output question.
#include "FakeAudioDevice.h"
#include "app/Shared.h"
#include "tab/AudioPanel.h"
#include "tab/ElvanePlayer.h"
#include "tab/HighlightPanel.h"
#include "tab/InspectorTabs.h"
#include "tab/MainComponent.h"
#include "tab/StatusBar.h"
#include "tab/TabHeader.h"
#include "tab/TabMenu.h"
#include "tab/WaveformView.h"
#include "tests/support/FakeTool.h"
#include "tests/support/MessageLoop.h"
#include "tests/support/MouseEvents.h"
#include "tests/support/OpenQuestion.h"

#include <gtest/gtest.h>
#include <map>
#include <typeinfo>

using namespace elvane;

namespace
{
/** A short mono sine WAV. */
bool writeWav (const juce::File& f, double seconds)
{
    f.getParentDirectory().createDirectory();
    f.deleteFile();
    std::unique_ptr<juce::FileOutputStream> out (f.createOutputStream());
    juce::WavAudioFormat wav;
    std::unique_ptr<juce::AudioFormatWriter> w (out != nullptr ? wav.createWriterFor (out.get(), 8000.0, 1, 16, {}, 0)
                                                               : nullptr);
    if (w == nullptr)
        return false;
    out.release();
    juce::AudioBuffer<float> b (1, (int) (seconds * 8000.0));
    for (int i = 0; i < b.getNumSamples(); ++i)
        b.setSample (0, i, 0.3f * std::sin ((float) i * 0.17f));
    return w->writeFromAudioSampleBuffer (b, 0, b.getNumSamples());
}

/** The state line the fake prints: tracks 01.wav… with one candidate each; `skipped` rows are left out. */
juce::String albumState (int n, std::initializer_list<int> skipped = {}, const juce::String& wav = {})
{
    juce::String tracks;
    for (int i = 0; i < n; ++i)
    {
        bool skip = false;
        for (int s : skipped)
            skip = skip || s == i;
        tracks << (i > 0 ? "," : "") << "{\"file\":\"0" << (i + 1) << ".wav\",\"title\":\"Track " << (i + 1)
               << "\",\"artist\":\"Artist\",\"candidates\":[" << (10 + i) << "],\"skip\":" << (skip ? "true" : "false")
               << "}";
    }
    return "out {\"config\":{\"mode\":\"album\",\"tracks\":[" + tracks
           + "],\"defaults\":{\"seg_sec\":30,\"fade_sec\":2.5},\"loudness\":{\"mode\":\"preserve\"},\"output\":{"
             "\"target\":\"original\"}},"
             "\"exists\":true,\"durations\":{\"01.wav\":120},\"outputs\":{\"wav\":\""
           + wav + "\"},\"timestamps\":\"0:00 01. Track 1\\n0:30 02. Track 2\"}\n";
}

const juce::String singleState =
    "out "
    "{\"config\":{\"mode\":\"single\",\"tracks\":[{\"file\":\"Song.flac\",\"title\":\"Song\",\"candidates\":[20,50]}],"
    "\"defaults\":{\"first_fade_sec\":0.5},\"output\":{}},\"exists\":true,\"durations\":{\"Song.flac\":180}}\n";

class TabFull : public ::testing::Test
{
protected:
    TabFull()
    {
        home.setEnv ("ELVANE_LOG_DIR", home.folder().getChildFile ("logs").getFullPathName());
        home.setEnv ("ELVANE_IF_EXISTS", {});
        home.setEnv ("ELVANE_NO_NOTIFY", "1");
        shared = std::make_unique<Shared> (false);
        test::useFakeAudio (shared->devices); // no waiting on a sound card that is not there
        album.createDirectory();
        song.replaceWithText ("not really audio");
    }

    ~TabFull() override
    {
        tabs.clear();
        shared.reset();
    }

    MainComponent& newTab()
    {
        tabs.push_back (std::make_unique<MainComponent> (*shared));
        return *tabs.back();
    }

    /** A new tab bound to `src`, once its first state has loaded. */
    MainComponent& open (const juce::File& src, const juce::String& script)
    {
        fake.script (script);
        auto& t = newTab();
        t.openTarget (src, {}, {}, out);
        EXPECT_TRUE (test::runUntil ([&] { return t.isLoaded() && idle (t); }));
        fake.callLog().deleteFile();
        return t;
    }

    bool idle (const MainComponent& t) const
    {
        return !t.jobRunning() && !t.isQueued() && t.getProgress() < 0 && shared->slotOwner() == nullptr;
    }

    /** Calls since the last open, with the folders written short and tabs as blanks. */
    juce::StringArray calls() const
    {
        juce::StringArray out2;
        for (auto c : fake.calls())
            out2.add (c.replace (album.getFullPathName(), "ALBUM")
                          .replace (out.getFullPathName(), "OUT")
                          .replace ("\t", " "));
        return out2;
    }

    test::TempHome home;
    test::FakeTool fake { home };
    std::unique_ptr<Shared> shared;
    std::vector<std::unique_ptr<MainComponent>> tabs;
    juce::File album = home.folder().getChildFile ("Blue Album");
    juce::File song = home.folder().getChildFile ("Song.flac");
    juce::File out = home.folder().getChildFile ("out");
};

juce::String describe (juce::Component* c)
{
    if (auto* b = dynamic_cast<juce::Button*> (c))
        return "button \"" + b->getButtonText() + "\"";
    return typeid (*c).name();
}

/** Visible direct children of `parent` lie inside it and do not overlap one another. */
void expectTidy (juce::Component& parent, const juce::String& where)
{
    juce::Array<juce::Component*> shown;
    for (auto* c : parent.getChildren())
        if (c->isVisible() && !c->getBounds().isEmpty())
            shown.add (c);
    for (int i = 0; i < shown.size(); ++i)
    {
        EXPECT_TRUE (parent.getLocalBounds().contains (shown[i]->getBounds()))
            << where << ": " << describe (shown[i]) << " at " << shown[i]->getBounds().toString()
            << " leaves its parent";
        for (int k = i + 1; k < shown.size(); ++k)
            EXPECT_FALSE (shown[i]->getBounds().intersects (shown[k]->getBounds()))
                << where << ": " << describe (shown[i]) << " " << shown[i]->getBounds().toString() << " overlaps "
                << describe (shown[k]) << " " << shown[k]->getBounds().toString();
    }
}

template <typename T>
T* findChild (juce::Component& parent)
{
    for (auto* c : parent.getChildren())
        if (auto* t = dynamic_cast<T*> (c))
            return t;
    return nullptr;
}

/** The button showing `text` anywhere inside `parent`, or nullptr. */
juce::TextButton* buttonWithText (juce::Component& parent, const juce::String& text)
{
    for (auto* c : parent.getChildren())
    {
        if (auto* b = dynamic_cast<juce::TextButton*> (c); b != nullptr && b->getButtonText() == text)
            return b;
        if (auto* inner = buttonWithText (*c, text))
            return inner;
    }
    return nullptr;
}

/** The buttons inside `parent` that are visible, with every component between. */
juce::Array<juce::Button*> shownButtons (juce::Component& parent)
{
    juce::Array<juce::Button*> out;
    for (auto* c : parent.getChildren())
    {
        if (!c->isVisible())
            continue;
        if (auto* b = dynamic_cast<juce::Button*> (c))
            out.add (b);
        out.addArray (shownButtons (*c));
    }
    return out;
}

void saveSnapshot (juce::Component& c, const juce::String& name)
{
    const auto image = c.createComponentSnapshot (c.getLocalBounds(), true, 1.0f);
    ASSERT_EQ (image.getWidth(), c.getWidth());
    if (const char* dir = std::getenv ("ELVANIST_SNAPSHOT_DIR"))
    {
        const auto f = juce::File (dir).getChildFile (name + ".png");
        f.deleteFile();
        juce::FileOutputStream stream (f);
        juce::PNGImageFormat().writeImageToStream (image, stream);
    }
}

/** Every entry of a menu and its submenus by its text: whether it can be chosen. */
std::map<juce::String, bool> menuEnabled (const juce::PopupMenu& m)
{
    std::map<juce::String, bool> out;
    for (juce::PopupMenu::MenuItemIterator it (m, true); it.next();)
        if (!it.getItem().isSeparator)
            out[it.getItem().text] = it.getItem().isEnabled;
    return out;
}

juce::StringArray menuTexts (const juce::PopupMenu& m)
{
    juce::StringArray texts;
    for (juce::PopupMenu::MenuItemIterator it (m, true); it.next();)
        if (!it.getItem().isSeparator)
            texts.add (it.getItem().text);
    return texts;
}
} // namespace

TEST (TabPlayback, SectionBoundsInBothModes)
{
    struct Case
    {
        const char* config;
        const char* track;
        double from, to; // from < 0: nothing to play
    } cases[] = {
        { R"({"defaults":{"fade_sec":2.5,"seg_sec":30}})", R"({"start":1})", 0.0, 33.5 },
        { R"({"defaults":{}})", R"({"candidates":[40,80]})", 37.5, 72.5 },
        { R"({"defaults":{"fade_sec":4,"seg_sec":20}})", R"({"pick":2,"candidates":[40,80]})", 76.0, 104.0 },
        { R"({"mode":"single","defaults":{"first_fade_sec":0.5,"fade_sec":4,"seg_sec":45}})",
          R"({"start":10})",
          9.5,
          55.0 },
        // A single file's highlight is 45 s unless the configuration says otherwise, as the tool's.
        { R"({"mode":"single","defaults":{}})", R"({"candidates":[20]})", 19.5, 65.0 },
        { R"({"defaults":{}})", R"({"pick":3,"candidates":[20]})", -1.0, -1.0 },
    };
    for (auto& c : cases)
    {
        const auto b = MainComponent::sectionBounds (juce::JSON::parse (c.config), juce::JSON::parse (c.track));
        if (c.from < 0)
        {
            EXPECT_FALSE (b.has_value()) << c.track;
            continue;
        }
        ASSERT_TRUE (b.has_value()) << c.track;
        EXPECT_DOUBLE_EQ (b->getStart(), c.from) << c.config << " " << c.track;
        EXPECT_DOUBLE_EQ (b->getEnd(), c.to) << c.config << " " << c.track;
    }
    EXPECT_EQ (MainComponent::previewFileName (3), "preview_03.wav");
    EXPECT_EQ (MainComponent::previewFileName (12), "preview_12.wav");
}

TEST_F (TabFull, AnotherPlayerTakesTheOutputAndTheDeviceIdlesAfterTheLastStop)
{
    const auto wav = home.folder().getChildFile ("a.wav");
    ASSERT_TRUE (writeWav (wav, 1.0));
    auto& a = newTab();
    auto& b = newTab();
    shared->idleCloseMs = 30;

    a.playFile (wav, 0.2, -1.0);
    EXPECT_TRUE (a.isPlaying());
    EXPECT_TRUE (shared->holdsAudio (&a));

    b.playFile (wav, 0.0, 0.5);
    EXPECT_FALSE (a.isPlaying()) << "the tab that lost the output stops";
    EXPECT_TRUE (b.isPlaying());
    EXPECT_TRUE (shared->holdsAudio (&b));
    EXPECT_FALSE (shared->idleClosePending());

    // The demo player is another owner: it pauses the tab's section, and the section pauses it.
    b.getPlayer().setSource (wav, "0:00 One");
    b.getPlayer().toggle();
    EXPECT_FALSE (b.isPlaying() && !b.getPlayer().isPlaying());
    EXPECT_TRUE (b.getPlayer().isPlaying());
    b.playFile (wav, 0.0, -1.0);
    EXPECT_FALSE (b.getPlayer().isPlaying());

    b.togglePlay(); // Space while something plays stops it
    EXPECT_FALSE (b.isPlaying());
    EXPECT_EQ (shared->currentAudioOwner(), nullptr);
    EXPECT_TRUE (shared->idleClosePending());
    ASSERT_TRUE (test::runUntil ([&] { return !shared->idleClosePending(); }));
    EXPECT_FALSE (shared->deviceOpen());

    const auto broken = home.folder().getChildFile ("broken.wav");
    broken.replaceWithText ("no audio");
    a.playFile (broken, 0.0, -1.0);
    EXPECT_FALSE (a.isPlaying());
    EXPECT_EQ (a.getStatusText(), U ("재생 못 함: ") + "broken.wav");
    EXPECT_EQ (a.getStatusColour(), MainComponent::red);
}

TEST_F (TabFull, PlaybackEndsAtTheSectionEndOrTheFileEnd)
{
    const auto wav = home.folder().getChildFile ("long.wav");
    ASSERT_TRUE (writeWav (wav, 60.0));
    auto& t = newTab();

    t.playFile (wav, 1.0, 1.5);
    EXPECT_TRUE (shared->deviceOpen());
    ASSERT_TRUE (test::runUntil ([&] { return !t.isPlaying(); }, 20000))
        << "a minute of audio, stopped by the end time";
    EXPECT_EQ (shared->currentAudioOwner(), nullptr);

    t.playFile (wav, 59.5, -1.0);
    ASSERT_TRUE (test::runUntil ([&] { return !t.isPlaying(); }, 20000)) << "the end of the file stops it";

    // The demo plays to its end and comes back to the start, ready to play again.
    auto& player = t.getPlayer();
    player.setBounds (0, 0, 900, 44);
    player.setSource (wav, "0:00 One\n0:30 Two");
    player.mouseDown (
        test::mouseAt (player,
                       { (float) player.getTimeline().getX() + (float) player.getTimeline().getWidth() * 58.5f / 60.0f,
                         (float) player.getTimeline().getCentreY() }));
    EXPECT_NEAR (player.getPosition(), 58.5, 0.2);
    player.toggle();
    EXPECT_TRUE (player.isPlaying()) << "more than 0.2 s before the end: plays from there";
    ASSERT_TRUE (test::runUntil ([&] { return player.getButton().getButtonText() == U ("▶ Elvane 듣기"); }, 20000));
    EXPECT_FALSE (player.isPlaying());
    EXPECT_DOUBLE_EQ (player.getPosition(), 0.0);
}

TEST_F (TabFull, JoinsPlayTheToolsPreviewOfTheActiveTrack)
{
    // Rows 0 and 2 are skipped: row 3 is the second active track.
    auto& t = open (album, "[preview]\n[state]\n" + albumState (4, { 0, 2 }));
    ASSERT_TRUE (writeWav (out.getChildFile (".elvane/preview_02.wav"), 0.5));

    t.selectTrack (0);
    t.playPreview();
    test::pump (50);
    EXPECT_TRUE (fake.calls().isEmpty()) << "a skipped track has no joins";

    t.selectTrack (3);
    t.playPreview();
    ASSERT_TRUE (test::runUntil ([&] { return idle (t) && t.isPlaying(); }));
    EXPECT_EQ (calls(), juce::StringArray ("preview ALBUM --out OUT --progress json --at 2"));

    t.selectTrack (1);
    t.playPreview();
    ASSERT_TRUE (test::runUntil ([&] { return idle (t) && !t.isPlaying(); }));
    EXPECT_EQ (t.getStatusText(), U ("재생 못 함: ") + "preview_01.wav") << "the first active track's joins";

    // Space while the demo plays stops it; the next Space plays the current section.
    ASSERT_TRUE (writeWav (album.getChildFile ("04.wav"), 20.0));
    t.selectTrack (3);
    t.getPlayer().setSource (out.getChildFile (".elvane/preview_02.wav"), {});
    t.getPlayer().toggle();
    ASSERT_TRUE (t.getPlayer().isPlaying());
    t.togglePlay();
    EXPECT_FALSE (t.getPlayer().isPlaying());
    EXPECT_FALSE (t.isPlaying());
    t.togglePlay();
    EXPECT_TRUE (t.isPlaying());
    EXPECT_TRUE (shared->holdsAudio (&t));
}

TEST_F (TabFull, KeepExistingHoldsForTheChainAndTheNextChainAsksAgain)
{
    juce::String files;
    for (int i = 1; i <= 7; ++i)
        files << (i > 1 ? "," : "") << "\"/o/Blue Album/out_" << i << ".wav\"";
    auto& t = open (album,
                    "[render if ask]\nout {\"event\":\"exists\",\"files\":[" + files
                        + "]}\nexit 3\n"
                          "[render]\n[video if ask]\nout {\"event\":\"exists\",\"files\":[\"/o/v.mp4\"]}\nexit "
                          "3\n[video]\n[state]\n"
                        + albumState (2));

    t.render (true);
    ASSERT_TRUE (test::runUntil ([&] { return test::openQuestion() != nullptr; }));
    EXPECT_EQ (t.getStatusText(), U ("렌더") + U (" — 이미 있는 결과물을 어떻게 할지 고르기"));
    EXPECT_EQ (test::openQuestion()->getNumButtons(), 3);
    test::openQuestion()->triggerButtonClick (U ("기존 파일 보관"));

    ASSERT_TRUE (test::runUntil ([&] { return idle (t) && calls().size() == 4; }));
    EXPECT_EQ (calls(),
               juce::StringArray ({ "render ALBUM --out OUT --progress json --if-exists ask",
                                    "render ALBUM --out OUT --progress json --if-exists keep",
                                    "video ALBUM --out OUT --progress json --if-exists keep",
                                    "state ALBUM --out OUT" }));
    EXPECT_EQ (t.getStatusText(), U ("끝 — ") + out.getFullPathName());
    EXPECT_EQ (test::openQuestion(), nullptr);

    // The next chain starts from "ask" again; cancelling ends it with nothing more run.
    fake.callLog().deleteFile();
    t.render (false);
    ASSERT_TRUE (test::runUntil ([&] { return test::openQuestion() != nullptr; }));
    test::openQuestion()->triggerButtonClick (U ("취소"));
    ASSERT_TRUE (test::runUntil ([&] { return test::openQuestion() == nullptr && idle (t); }));
    test::pump (50);
    EXPECT_EQ (calls(), juce::StringArray ("render ALBUM --out OUT --progress json --if-exists ask"));
    EXPECT_EQ (t.getStatusText(), U ("렌더") + U (" 취소함 — 기존 결과물 그대로"));
    EXPECT_EQ (t.getStatusColour(), MainComponent::amber);
    EXPECT_TRUE (t.getExistingChoice().isEmpty());
}

TEST (TabExisting, ListsTheFirstFiveNames)
{
    struct Case
    {
        const char* files;
        const char* list;
    } cases[] = {
        { R"(["/o/a.wav","/o/b.mp3","/o/c.mp4","/o/d.png","/o/e.mp4","/o/f.wav","/o/g.wav"])",
          "\n  a.wav\n  b.mp3\n  c.mp4\n  d.png\n  e.mp4\n  …" },
        { R"(["/o/x/Demo Elvane.wav"])", "\n  Demo Elvane.wav" },
        { R"(["C:\\out\\a.wav","plain.mp3"])", "\n  a.wav\n  plain.mp3" },
        { R"([])", "" },
        { R"("not a list")", "" },
    };
    for (auto& c : cases)
        EXPECT_EQ (MainComponent::existingList (juce::JSON::parse (juce::String::fromUTF8 (c.files))),
                   juce::String::fromUTF8 (c.list))
            << c.files;
}

TEST_F (TabFull, ProblemReportFromTheTab)
{
    home.setEnv ("ELVANE_NO_NOTIFY", "1"); // no file manager pops up
    const auto reports = home.folder().getChildFile ("reports");
    home.setEnv ("ELVANE_REPORT_DIR", reports.getFullPathName());
    shared->props->setValue ("hwEncode", false);
    auto& t = newTab();
    t.makeReport();
    const auto archives = reports.findChildFiles (juce::File::findFiles, false, "*.zip");
    ASSERT_EQ (archives.size(), 1);
    EXPECT_EQ (t.getStatusText(), U ("문제 제보용 파일을 만듦 — 이 파일을 보내 주세요: ") + archives[0].getFileName());
    EXPECT_EQ (t.getStatusColour(), MainComponent::green);
    juce::ZipFile zip (archives[0]);
    std::unique_ptr<juce::InputStream> in (zip.createStreamForEntry (*zip.getEntry ("info.txt")));
    ASSERT_NE (in, nullptr);
    EXPECT_TRUE (in->readEntireStreamAsString().endsWith (juce::String ("\nLanguage: ") + langCode (currentLang())
                                                          + "\nGraphics acceleration: off\nMode: elvane\n"));

    reports.deleteRecursively();
    reports.replaceWithText ("in the way");
    t.makeReport();
    EXPECT_EQ (t.getStatusText(), U ("문제 제보용 파일을 만들지 못함"));
    EXPECT_EQ (t.getStatusColour(), MainComponent::red);
}

TEST_F (TabFull, HeaderFollowsSourceModeAndJobs)
{
    auto& empty = newTab();
    empty.setSize (1280, 820);
    for (auto* b : shownButtons (empty))
        EXPECT_TRUE (b->getButtonText() == U ("☰") || b->getButtonText() == U ("작업")) << b->getButtonText();
    EXPECT_EQ (shownButtons (empty).size(), 2);
    EXPECT_EQ (empty.getStatusText(), U ("Elvane를 만들지, 음악 비주얼 영상을 만들지 선택"));
    empty.setJobsCount (3);
    EXPECT_NE (buttonWithText (empty, U ("작업 ") + "3"), nullptr);
    empty.setJobsCount (0);
    EXPECT_NE (buttonWithText (empty, U ("작업")), nullptr);

    auto& t = open (album, "[analyze]\nsleep 300\n[state]\n" + albumState (2));
    EXPECT_NE (buttonWithText (t, U ("렌더")), nullptr);
    t.analyze (true);
    ASSERT_TRUE (test::runUntil ([&] { return t.jobRunning() && fake.calls().size() == 1; }));
    auto* stop = buttonWithText (t, U ("■ 중지"));
    ASSERT_NE (stop, nullptr) << "the last header button stops the job";
    EXPECT_TRUE (stop->isEnabled());
    EXPECT_FALSE (buttonWithText (t, U ("분석"))->isEnabled());
    stop->triggerClick();
    ASSERT_TRUE (test::runUntil ([&] { return idle (t); }));
    EXPECT_EQ (t.getStatusText(), U ("분석") + U (" 중지됨"));
    EXPECT_NE (buttonWithText (t, U ("렌더")), nullptr);

    auto& s = open (song, "[state]\n" + singleState);
    EXPECT_NE (buttonWithText (s, U ("만들기")), nullptr);
    EXPECT_NE (buttonWithText (s, U ("하이라이트 찾기")), nullptr);
    EXPECT_NE (buttonWithText (s, U ("▶ 하이라이트 듣기")), nullptr);
}

TEST_F (TabFull, MenuEntriesFollowTheMode)
{
    auto& a = open (album, "[state]\n" + albumState (2));
    const auto albumMenu = menuTexts (a.buildMenu());
    EXPECT_TRUE (albumMenu.contains (U ("인트로·엔딩…")));
    EXPECT_FALSE (albumMenu.contains (U ("AE로 내보내기")));
    EXPECT_TRUE (albumMenu.contains (U ("다시 분석")));
    EXPECT_FALSE (albumMenu.contains (U ("삭제한 곡 되살리기"))) << "only the default exclusions exist";

    auto& s = open (song, "[state]\n" + singleState);
    const auto singleMenu = menuTexts (s.buildMenu());
    EXPECT_FALSE (singleMenu.contains (U ("인트로·엔딩…")));
    EXPECT_FALSE (singleMenu.contains (U ("삭제한 곡 되살리기")));
    EXPECT_TRUE (singleMenu.contains (U ("AE로 내보내기")));
    EXPECT_TRUE (singleMenu.contains (U ("하이라이트 다시 찾기")));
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
    s.menuChosen ((int) MenuId::hints);
    EXPECT_NE (shared->tooltips(), before);

    // What is not built yet can be seen but not chosen: here no shell has set its hooks, and the tab
    // cannot save projects yet.
    const juce::StringArray notBuilt { U ("열린 탭 모두 만들기"), U ("유튜브 설명란…"),
                                       U ("인트로·엔딩…"),        U ("설정…"),
                                       U ("업데이트 확인…"),      U ("프로젝트 저장"),
                                       U ("다른 이름으로 저장…"), U ("사용 방법…"),
                                       U ("프로젝트 열기…") };
    for (auto& text : notBuilt)
    {
        ASSERT_TRUE (menuEnabled (a.buildMenu()).count (text) == 1) << text;
        EXPECT_FALSE (menuEnabled (a.buildMenu()).at (text)) << text;
    }
    for (auto* text : { "앨범 폴더 열기…", "다시 분석", "결과 폴더 바꾸기…", "문제 제보용 파일 만들기…" })
        EXPECT_TRUE (menuEnabled (a.buildMenu()).at (U (text))) << text;

    // Once the shell offers a view, its entry can be chosen and calls it.
    int settingsShown = 0;
    shared->showSettings = [&] { ++settingsShown; };
    shared->showHelp = [] {};
    EXPECT_TRUE (menuEnabled (a.buildMenu()).at (U ("설정…")));
    EXPECT_TRUE (menuEnabled (a.buildMenu()).at (U ("사용 방법…")));
    EXPECT_FALSE (menuEnabled (a.buildMenu()).at (U ("프로젝트 저장")));
    a.menuChosen ((int) MenuId::settings);
    EXPECT_EQ (settingsShown, 1);
    shared->showSettings = nullptr;
    shared->showHelp = nullptr;
}

TEST_F (TabFull, InspectorPagesSwitchThePreviewKinds)
{
    auto& t = open (album, "[state]\n" + albumState (2));
    auto& box = t.getInspector();
    ASSERT_EQ (box.getNumPages(), 4);
    EXPECT_EQ (box.page (0)->component->getHeight() >= 444, true) << "the audio page is its panel plus 24";
    const juce::StringArray video { "elvane", "shorts", "thumb" };
    EXPECT_EQ (t.getPreviewKinds(), video);

    box.select (1);
    EXPECT_EQ (t.getPreviewKinds(), video) << "Audio to Video leaves the video kinds";
    box.select (2);
    EXPECT_EQ (t.getPreviewKinds(),
               juce::StringArray ({ "card_bumper", "card_title", "card_tracklist", "card_release" }));
    box.select (0);
    EXPECT_EQ (t.getPreviewKinds(), video);

    // The shell's pages take the places of the empty ones.
    auto cards = std::make_unique<juce::Component>();
    auto* cardsView = cards.get();
    t.setInspectorPages (
        std::move (cards), std::make_unique<juce::Component>(), [] (int) { return 1580; }, [] (int) { return 1080; });
    box.select (2);
    EXPECT_EQ (box.page (2)->component, cardsView);
    EXPECT_EQ (cardsView->getHeight(), 1580);
}

namespace
{
/** The toggle showing `text` anywhere inside `parent`, or nullptr. */
juce::ToggleButton* tickWithText (juce::Component& parent, const juce::String& text)
{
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

TEST_F (TabFull, TicksFollowTheLastChangeAndAreWhatIsMade)
{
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
    test::pump (50);
    ASSERT_TRUE (shortsS->getToggleState());
    EXPECT_TRUE (shortsA->getToggleState()) << "the album tab still shows the old tick";
    EXPECT_TRUE (shared->props->getBoolValue ("shorts", false));

    // Make in the single-file tab makes what its ticks show.
    fake.script ("[state]\n" + singleState + "[*]\nexit 0\n");
    fake.callLog().deleteFile();
    s.make ("all");
    ASSERT_TRUE (test::runUntil ([&] { return idle (s) && fake.calls().size() >= 3; }));
    EXPECT_EQ (fake.commands(), juce::StringArray ({ "shorts", "thumbnail", "state" }));

    // Render makes what this tab shows, also before a change made elsewhere has reached it.
    shared->props->setValue ("shorts", false);
    ASSERT_TRUE (shortsA->getToggleState());
    fake.script ("[state]\n" + albumState (2) + "[*]\nexit 0\n");
    fake.callLog().deleteFile();
    a.render (false);
    ASSERT_TRUE (test::runUntil ([&] { return idle (a) && fake.calls().size() >= 3; }));
    EXPECT_EQ (fake.commands(), juce::StringArray ({ "render", "shorts", "state" }));
    test::pump (50);
    EXPECT_FALSE (shortsA->getToggleState());
}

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
    t.filesDropped ({ album.getFullPathName(), song.getFullPathName() }, 0, 0);
    t.filesDropped ({ audio.getFullPathName() }, 0, 0);
    EXPECT_EQ (opened, juce::Array<juce::File> ({ album, album, audio }))
        << "a JPEG without a configuration opens its folder";
}

TEST_F (TabFull, LayoutOfBothModesAtTheSmallestAndLargestWindow)
{
    shared->props->setValue ("shorts", true);
    juce::LookAndFeel::setDefaultLookAndFeel (&shared->laf); // as the shell does
    juce::Typeface::clearTypefaceCache();
    struct RestoreLook
    {
        ~RestoreLook() { juce::LookAndFeel::setDefaultLookAndFeel (nullptr); }
    } restore;
    auto& a = open (album, "[state]\n" + albumState (12));
    a.selectTrack (0);
    auto& s = open (song, "[state]\n" + singleState);
    s.selectTrack (0);

    struct Size
    {
        int w, h;
    } sizes[] = { { 1100, 758 - 39 }, { 2400, 1600 - 39 } };
    for (auto [w, h] : sizes)
        for (auto* t : { &a, &s })
        {
            t->setSize (w, h);
            const auto where =
                juce::String (t == &a ? "album " : "single ") + juce::String (w) + "x" + juce::String (h);
            expectTidy (*t, where);
            expectTidy (t->getHeader(), where + " header");
            expectTidy (t->getStatusBar(), where + " status bar");
            for (auto* c : t->getChildren())
                if (auto* p = dynamic_cast<Panel*> (c); p != nullptr && p->isVisible())
                    expectTidy (*p, where + " panel " + p->getTitle());
            if (auto* page = t->getInspector().page (0))
                if (auto* p = dynamic_cast<AudioPanel*> (page->component))
                    expectTidy (*p, where + " audio page");
            saveSnapshot (*t, "tab-" + where.replace (" ", "-"));
        }

    // Album mode shows the list, the inspector and the player; single-file mode the highlight panel.
    EXPECT_TRUE (a.getInspector().isVisible());
    EXPECT_TRUE (a.getPlayer().isVisible());
    EXPECT_FALSE (s.getInspector().isVisible());
    EXPECT_FALSE (s.getPlayer().isVisible());
    EXPECT_TRUE (findChild<HighlightPanel> (s)->isVisible());
    EXPECT_FALSE (findChild<HighlightPanel> (a)->isVisible());
    EXPECT_NE (buttonWithText (s, U ("처음부터 듣기")), nullptr);
    EXPECT_FALSE (buttonWithText (a, U ("처음부터 듣기"))->isVisible());

    // The album tab bound anew to one file takes the single-file arrangement; nothing of the album stays.
    fake.script ("[state]\n" + singleState);
    a.openTarget (song, {}, {}, out);
    ASSERT_TRUE (
        test::runUntil ([&] { return a.getMode() == MainComponent::Mode::single && a.isLoaded() && idle (a); }));
    a.setSize (1100, 758 - 39);
    expectTidy (a, "album tab rebound to a file");
    EXPECT_FALSE (a.getInspector().isVisible());
    EXPECT_FALSE (findChild<AudioPanel> (a)->isVisible());
    EXPECT_EQ (a.getPreviewKinds(), juce::StringArray ({ "single", "shorts", "thumb_single" }));
}

TEST_F (TabFull, HintLineFollowsThePointer)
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
    // The pointer is put there, and the move is handed to the window as the system would.
    auto pointAt = [&] (juce::Point<int> local)
    {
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
    EXPECT_EQ (t.getHint(),
               U ("원본: ") + "~/" + album.getFileName() + juce::String::fromUTF8 ("   \xc2\xb7   ") + U ("결과 폴더: ")
                   + "~/out");

    auto* render = buttonWithText (t, U ("렌더"));
    ASSERT_NE (render, nullptr);
    pointAt (render->getBounds().getCentre());
    EXPECT_EQ (t.getHint(), render->getTooltip());

    // A job turns Render into Stop under the pointer: the hint follows the new tooltip.
    fake.script ("[analyze]\nsleep 400\n[state]\n" + albumState (2));
    t.analyze (true);
    ASSERT_TRUE (test::runUntil ([&] { return t.jobRunning(); }));
    EXPECT_EQ (t.getHint(), U ("지금 작업(대기 포함)을 멈춤. 만들다 만 파일은 남지 않음"));
    ASSERT_TRUE (test::runUntil ([&] { return idle (t); }));

    pointAt ({ 640, 790 }); // an empty stretch of the status bar clears it
    EXPECT_TRUE (t.getHint().isEmpty()) << t.getHint();

    shared->setTooltips (false); // "Show hints" off
    pointAt (render->getBounds().getCentre());
    EXPECT_TRUE (t.getHint().isEmpty());
}
