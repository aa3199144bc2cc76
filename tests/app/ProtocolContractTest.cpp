// The app and the tool read absent configuration keys the same way: what the app shows for a key the
// configuration does not have is what the real tool writes for it on a fresh album or single file.
#include "TabHarness.h"
#include "protocol/ConfigSchema.h"
#include "tab/AudioPanel.h"
#include "tab/HighlightPanel.h"
#include "tab/TabPlayback.h"

#include <gtest/gtest.h>

using namespace elvane;
using namespace elvane::test;

namespace
{
/** The configuration of the tool's `state` for a source that was never analysed. */
juce::var toolConfig (const juce::File& src, const juce::File& out)
{
    juce::ChildProcess tool;
    if (!tool.start (juce::StringArray { ELVANE_BIN, "state", src.getFullPathName(), "--out", out.getFullPathName() },
                     juce::ChildProcess::wantStdOut))
        return {};
    juce::StringArray lines;
    lines.addLines (tool.readAllProcessOutput());
    lines.removeEmptyStrings();
    return juce::JSON::parse (lines[lines.size() - 1])["config"];
}

/** The configuration with every album-wide setting gone: the groups are there, their keys are not. */
juce::var withoutSettings (const juce::var& config)
{
    auto copy = juce::JSON::parse (juce::JSON::toString (config, true));
    auto* o = copy.getDynamicObject();
    for (auto* group : { protocol::key::defaults, protocol::key::loudness, protocol::key::output })
        o->setProperty (group, juce::var (new juce::DynamicObject()));
    o->removeProperty (protocol::key::ending);
    return copy;
}

double number (const juce::var& config, const char* group, const char* key) { return (double) config[group][key]; }
} // namespace

TEST (ProtocolContract, TheAppsFallbacksAreTheToolsDefaults)
{
    TempHome home;
    const auto album = home.folder().getChildFile ("Fresh Album");
    album.createDirectory();
    ASSERT_TRUE (writeTestWav (album.getChildFile ("01 Song.wav"), 3.0));
    ASSERT_TRUE (writeTestWav (album.getChildFile ("02 Other.wav"), 3.0));
    const auto song = album.getChildFile ("01 Song.wav");

    for (bool single : { false, true })
    {
        const auto where = single ? "single file" : "album";
        const auto tool = toolConfig (single ? song : album, home.folder().getChildFile (single ? "out1" : "out2"));
        ASSERT_TRUE (tool.isObject()) << where;
        ASSERT_EQ (Model::isSingle (tool), single) << where;
        const auto absent = withoutSettings (tool);
        namespace key = protocol::key;

        // The track list, the waveform and the section playback.
        EXPECT_DOUBLE_EQ (Model::sectionLength (absent), number (tool, key::defaults, key::segSec)) << where;
        EXPECT_DOUBLE_EQ (Model::crossfade (absent), number (tool, key::defaults, key::fadeSec)) << where;
        EXPECT_DOUBLE_EQ (Model::firstFade (absent), number (tool, key::defaults, key::firstFadeSec)) << where;
        const auto bounds = TabPlayback::sectionBounds (absent, juce::JSON::parse (R"({"start":10})"));
        ASSERT_TRUE (bounds.has_value());
        EXPECT_DOUBLE_EQ (TabPlayback::sectionBounds (tool, juce::JSON::parse (R"({"start":10})"))->getEnd(),
                          bounds->getEnd())
            << where;

        // The panels show the same, and storing writes the tool's values back.
        Model shown, stored;
        shown.config = absent;
        stored.config = withoutSettings (tool);
        if (single)
        {
            HighlightPanel panel;
            panel.load (shown);
            panel.store (stored);
            for (auto [group, name] :
                 { std::pair { key::defaults, key::segSec }, std::pair { key::output, key::target } })
                EXPECT_EQ (stored.config[group][name].toString(), tool[group][name].toString()) << where << " " << name;
        }
        else
        {
            AudioPanel panel;
            panel.load (shown);
            panel.store (stored);
            for (auto [group, name] : { std::pair { key::defaults, key::segSec },
                                        std::pair { key::defaults, key::fadeSec },
                                        std::pair { key::defaults, key::curve },
                                        std::pair { key::defaults, key::bassSwap },
                                        std::pair { key::loudness, key::loudnessMode },
                                        std::pair { key::loudness, key::limiter },
                                        std::pair { key::output, key::target } })
                EXPECT_EQ (stored.config[group][name].toString(), tool[group][name].toString()) << where << " " << name;
            EXPECT_EQ (stored.config[key::ending].toString(), tool[key::ending].toString()) << where;
        }

        // The patterns an album leaves out before anyone edits them.
        juce::StringArray patterns;
        for (auto* p : protocol::defaultExclude)
            patterns.add (p);
        juce::StringArray tools;
        for (auto& p : *tool[key::exclude].getArray())
            tools.add (p.toString());
        EXPECT_EQ (tools, patterns) << where;
    }
}
