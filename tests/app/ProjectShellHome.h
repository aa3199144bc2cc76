#pragma once
// A shell on a temporary home with the scripted tool of tests/fakes/tabcore_tool, two albums whose
// tracks exist as files, and helpers for the questions the shell asks.

#include "SpineFixtures.h"
#include "TabHarness.h"
#include "app/Shell.h"
#include "project/Save.h"
#include "tab/StatusBar.h"
#include "tab/TabProject.h"

#include <gtest/gtest.h>

namespace elvane::test
{
/** A shell's home with the scripted tool and two albums whose tracks exist as files. */
struct ProjectShellHome : SpineHome
{
    juce::File a = dir.getChildFile ("A"), b = dir.getChildFile ("B");

    ProjectShellHome()
    {
        home.setEnv ("ELVANE_CLI", FAKES_DIR "/tabcore_tool");
        home.setEnv ("ELVANE_OUT_ROOT", dir.getChildFile ("out").getFullPathName());
        for (auto* name : { "TABCORE_APPLY_MS",
                            "TABCORE_APPLY_EXIT",
                            "TABCORE_ANALYZE_MS",
                            "TABCORE_ANALYZED",
                            "TABCORE_ANALYZE_UNTIL" })
            home.setEnv (name, {});
        const auto state = dir.getChildFile ("state.json");
        state.replaceWithText (oneLine (albumState (2)));
        home.setEnv ("TABCORE_STATE", state.getFullPathName());
        for (const auto& album : { a, b })
            album.createDirectory();
        for (const auto& album : { a, b })
            for (int k = 1; k <= 2; ++k)
                album.getChildFile ("0" + juce::String (k) + " Title " + juce::String (k) + ".wav")
                    .replaceWithText ("audio");
    }

    /** A package made from album `album` without a tab. */
    juce::File package (const juce::File& album, const juce::String& name) const
    {
        project::SaveInput in;
        in.target = dir.getChildFile (name + ".elvpack");
        in.sourceFolder = album;
        in.audioNames = { "01 Title 1.wav", "02 Title 2.wav" };
        in.outDir = dir.getChildFile ("out").getChildFile (name);
        in.mode = "elvane";
        in.name = name;
        in.config = albumState (2)["config"];
        EXPECT_EQ (project::save (in, {}, nullptr), "");
        return in.target;
    }
};

inline bool loadedAndIdle (MainComponent& t)
{
    return t.document().isLoaded() && !t.jobList().isBusy() && t.jobList().progress() < 0;
}

/** Answers the tab's save chooser with `answer` (an empty file cancels); counts the questions. */
inline void answerSaves (MainComponent& t, juce::File answer, int& asked)
{
    t.projectSide().chooseTarget = [answer, &asked] (const juce::File&, std::function<void (const juce::File&)> chosen)
    {
        ++asked;
        chosen (answer);
    };
}

inline juce::AlertWindow* question()
{
    return dynamic_cast<juce::AlertWindow*> (juce::ModalComponentManager::getInstance()->getModalComponent (0));
}
} // namespace elvane::test
