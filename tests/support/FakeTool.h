#pragma once

#include "base/Juce.h"
#include "tests/support/TempHome.h"

namespace elvane::test
{
/** Points ELVANE_CLI at the scripted fake tool (tests/fakes/fake_elvane.cpp) with a script and a
    call log inside `home`'s folder. */
class FakeTool
{
public:
    explicit FakeTool (TempHome& h) : home (h)
    {
        home.setEnv ("ELVANE_CLI", juce::String (FAKES_DIR) + "/fake_elvane");
        home.setEnv ("FAKE_ELVANE_SCRIPT", scriptFile().getFullPathName());
        home.setEnv ("FAKE_ELVANE_LOG", callLog().getFullPathName());
        script ({});
    }

    /** Replaces the script; see the fake's header for its steps. */
    void script (const juce::String& text) { scriptFile().replaceWithText (text); }

    /** One entry per call so far, each the arguments joined by tabs. */
    juce::StringArray calls() const
    {
        juce::StringArray lines;
        lines.addLines (callLog().loadFileAsString());
        lines.removeEmptyStrings();
        return lines;
    }

    /** The commands of the calls so far, in order. */
    juce::StringArray commands() const
    {
        juce::StringArray out;
        for (auto& c : calls())
            out.add (c.upToFirstOccurrenceOf ("\t", false, false));
        return out;
    }

    juce::File scriptFile() const { return home.folder().getChildFile ("fake-script.txt"); }
    juce::File callLog() const { return home.folder().getChildFile ("fake-calls.txt"); }

private:
    TempHome& home;
};
} // namespace elvane::test
