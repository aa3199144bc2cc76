// What the status line and the wait say about work folders, saves held up by a job and packages that
// can't be opened or restored, in each interface language, the restore against the real tool. The
// pictures are kept in ELVANIST_SNAPSHOT_DIR when set.
#include "ProjectShellHome.h"
#include "base/brand/Palette.h"
#include "support/OpenQuestion.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace elvane;
using namespace elvane::test;

namespace
{
void keep (const juce::Image& image, const juce::String& name)
{
    const auto dir = juce::SystemStats::getEnvironmentVariable ("ELVANIST_SNAPSHOT_DIR", {});
    if (dir.isEmpty())
        return;
    const auto out = juce::File (dir).getChildFile (name);
    out.deleteFile();
    juce::FileOutputStream stream (out);
    juce::PNGImageFormat().writeImageToStream (image, stream);
}

/** The status line of the shown tab, as drawn, with the strip above it for context. */
juce::Image statusLine (Shell& shell)
{
    auto& bar = shell.activeTab()->getStatusBar();
    return bar.createComponentSnapshot (bar.getLocalBounds(), true, 1.0f);
}

/** Pixels of `colour` in the text part of a status line: the text is drawn in it. */
int inColour (const juce::Image& image, juce::Colour colour)
{
    int n = 0;
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth() / 2; ++x)
        {
            const auto p = image.getPixelAt (x, y);
            n += std::abs (p.getRed() - colour.getRed()) + std::abs (p.getGreen() - colour.getGreen())
                             + std::abs (p.getBlue() - colour.getBlue())
                         < 40
                     ? 1
                     : 0;
        }
    return n;
}
} // namespace

TEST (ShellProjectsSnapshot, WorkFoldersWaitsAndRefusalsInEveryLanguage)
{
    for (const auto lang : { Lang::ko, Lang::ja, Lang::en })
    {
        const juce::String code = langCode (lang);
        SCOPED_TRACE (code);
        ProjectShellHome home;
        home.home.setEnv ("ELVANE_LANG", code);
        const auto go = home.dir.getChildFile ("go");
        home.home.setEnv ("TABCORE_ANALYZE_UNTIL", go.getFullPathName());
        const auto pa = home.package (home.a, "A"), pb = home.package (home.b, "B");
        home.dir.getChildFile ("out/B/.elvane").createDirectory(); // B's package takes its stored folder
        const auto copy = home.dir.getChildFile ("copies/B.elvpack");
        copy.getParentDirectory().createDirectory();
        pb.copyDirectoryTo (copy);

        Shell shell (false);
        ASSERT_EQ (currentLang(), lang);
        shell.setSize (1280, 858);
        shell.openAlbum (home.a);
        ASSERT_TRUE (runUntil ([&] { return loadedAndIdle (*shell.tab (0)); }));

        // The album's package: the album's tab has its work folder.
        shell.openProjectFile (pa);
        ASSERT_EQ (shell.numTabs(), 1);
        auto image = statusLine (shell);
        keep (image, "status-same-folder-" + code + ".png");
        EXPECT_EQ (shell.activeTab()->getStatusBar().statusText(),
                   U ("같은 결과 폴더로 이미 이 탭에서 열려 있음") + ": " + pa.getFileName());
        EXPECT_GT (inColour (image, brand::colours::secondary), 50);

        // Another package, and a copy of it: the copy works beside it.
        shell.openProjectFile (pb);
        ASSERT_TRUE (runUntil ([&] { return shell.numTabs() == 2 && loadedAndIdle (*shell.tab (1)); }));
        shell.openProjectFile (copy);
        ASSERT_EQ (shell.numTabs(), 3);
        image = statusLine (shell);
        keep (image, "status-own-folder-" + code + ".png");
        EXPECT_EQ (shell.activeTab()->getStatusBar().statusText(),
                   U ("다른 탭이 같은 결과 폴더를 써서 이 탭은 따로 씀") + ": "
                       + home.dir.getChildFile ("out/B (2)").getFullPathName());
        ASSERT_TRUE (runUntil ([&] { return loadedAndIdle (*shell.tab (2)); }));

        // Ctrl+S while the analysis holds an edit: refused, and the refusal stays.
        auto& t = *shell.tab (1);
        shell.select (1);
        t.recipeList().analyze (true);
        t.document().toggleSkip (0);
        shell.keyPressed (juce::KeyPress ('s', juce::ModifierKeys::commandModifier, 0));
        pump (200);
        image = statusLine (shell);
        keep (image, "status-save-refused-" + code + ".png");
        EXPECT_EQ (t.getStatusBar().statusText(),
                   t.jobList().currentLabel() + U (" 중이라 저장 불가 — 끝난 뒤 다시 시도"));
        EXPECT_GT (inColour (image, brand::colours::notice), 50);

        // Quitting with Save all waits for it.
        int quits = 0;
        shell.confirmQuit ([&] { ++quits; });
        ASSERT_NE (question(), nullptr);
        question()->exitModalState (1);
        ASSERT_TRUE (runUntil ([&] { return shell.closePrompts().waiting() != nullptr; }));
        auto* box = shell.closePrompts().waiting()->box();
        ASSERT_NE (box, nullptr);
        pump (100);
        image = box->createComponentSnapshot (box->getLocalBounds(), true, 1.0f);
        keep (image, "save-wait-" + code + ".png");
        EXPECT_EQ (box->getNumButtons(), 2);
        for (auto* c : box->getChildren())
        {
            if (auto* b = dynamic_cast<juce::TextButton*> (c))
            {
                EXPECT_GE (b->getWidth(), b->getBestWidthForHeight (b->getHeight())) << "a whole label";
            }
        }
        go.create();
        ASSERT_TRUE (runUntil ([&] { return quits == 1; }));

        // A path that is not text.
        const auto bad = home.dir.getFullPathName()
                         + "/Alb\xff"
                           "um";
        ASSERT_EQ (::mkdir (bad.toRawUTF8(), 0755), 0);
        shell.openAlbum (juce::File (bad));
        image = statusLine (shell);
        keep (image, "status-unreadable-" + code + ".png");
        EXPECT_GT (inColour (image, brand::colours::error), 50);
    }
}

TEST (ShellProjectsSnapshot, APackageTheRealToolRefusesToRestoreSaysWhyInEveryLanguage)
{
    for (const auto lang : { Lang::ko, Lang::ja, Lang::en })
    {
        const juce::String code = langCode (lang);
        SCOPED_TRACE (code);
        ProjectShellHome home;
        home.home.setEnv ("ELVANE_LANG", code);
        home.home.setEnv ("ELVANE_CLI", ELVANE_BIN);
        for (int k = 1; k <= 2; ++k)
            ASSERT_TRUE (writeTestWav (
                home.a.getChildFile ("0" + juce::String (k) + " Title " + juce::String (k) + ".wav"), 6.0, 8000.0));
        const auto pa = home.package (home.a, "A");
        // A hand-edited package whose second track names a file outside it.
        const auto projectJson = pa.getChildFile ("project.json");
        auto p = juce::JSON::parse (projectJson.loadFileAsString());
        p["config"]["tracks"][1].getDynamicObject()->setProperty ("file", "../../outside/x.flac");
        projectJson.replaceWithText (juce::JSON::toString (p));
        const auto stored = projectJson.loadFileAsString();

        Shell shell (false);
        ASSERT_EQ (currentLang(), lang);
        shell.setSize (1280, 858);
        shell.openProjectFile (pa);
        auto& t = *shell.tab (0);
        ASSERT_TRUE (runUntil ([&] { return loadedAndIdle (t); }, 60000)) << t.getStatusBar().statusText();
        const auto image = statusLine (shell);
        keep (image, "status-restore-refused-" + code + ".png");
        const auto prefix = U ("프로젝트 설정을 되살리지 못해 기본값으로 엶") + ": ";
        EXPECT_TRUE (t.getStatusBar().statusText().startsWith (prefix)) << t.getStatusBar().statusText();
        EXPECT_TRUE (t.getStatusBar().statusText().contains ("../../outside/x.flac")) << "the tool's own words";
        EXPECT_GT (inColour (image, brand::colours::error), 50);
        EXPECT_EQ (projectJson.loadFileAsString(), stored);
        EXPECT_FALSE (pa.getChildFile (".elvane").exists()) << "nothing written into the package";
    }
}
