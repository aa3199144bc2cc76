// The video style panel and the real tool agree: what the panel shows for a configuration without a
// `video` group is what the tool writes for a fresh album, and everything the panel stores the tool
// reads without a complaint.
#include "TabHarness.h"
#include "model/ConfigJson.h"
#include "protocol/ConfigSchema.h"
#include "video/VideoPanel.h"

#include <gtest/gtest.h>

using namespace elvane;
using namespace elvane::test;

namespace
{
/** The tool's output lines for `args`, or an empty list when it could not start. */
juce::StringArray runTool (const juce::StringArray& args)
{
    juce::StringArray argv { ELVANE_BIN };
    argv.addArray (args);
    juce::ChildProcess tool;
    // Only standard output is captured, so whatever the caller looks for in the lines must be
    // printed there.
    if (!tool.start (argv, juce::ChildProcess::wantStdOut))
        return {};
    juce::StringArray lines;
    // Reading blocks until the tool has closed its output, so the files it writes are complete
    // once this function returns.
    lines.addLines (tool.readAllProcessOutput());
    // With the empty lines gone, the last entry is the tool's final message, which the test below
    // relies on.
    lines.removeEmptyStrings();
    return lines;
}
} // namespace

TEST (VideoContract, PanelDefaultsAreTheToolsAndTheToolReadsWhatThePanelStores)
{
    TempHome home;
    const auto album = home.folder().getChildFile ("Fresh Album");
    album.createDirectory();
    ASSERT_TRUE (writeTestWav (album.getChildFile ("01 Song.wav"), 3.0));
    ASSERT_TRUE (writeTestWav (album.getChildFile ("02 Other.wav"), 3.0));
    const auto out = home.folder().getChildFile ("out");
    const auto stateLines = runTool ({ "state", album.getFullPathName(), "--out", out.getFullPathName() });
    // The state is the last line printed. If the tool did not start, the list is empty, the lookup
    // gives an empty string, and the assertion below stops the test.
    const auto tool = juce::JSON::parse (stateLines[stateLines.size() - 1])["config"];
    ASSERT_TRUE (tool["video"].isObject());

    namespace key = protocol::key;
    Model model;
    // Writing the configuration out and parsing it again makes a deep copy. Assigning the `var`
    // would share one object, and removing `video` from the model would also take it from the
    // tool's copy it is compared with.
    model.config = juce::JSON::parse (juce::JSON::toString (tool, true));
    model.config.getDynamicObject()->removeProperty (key::video);
    VideoPanel panel;
    // Load finds no `video` group and falls back to the panel's defaults; store then writes them
    // out, which makes them comparable key by key.
    panel.load (model);
    panel.store (model);
    for (auto* name : { key::videoTemplate,
                        key::font,
                        key::style,
                        key::background,
                        key::layout,
                        key::logoBg,
                        key::tplLogoBg,
                        key::aspect,
                        key::resolution,
                        key::fps })
        EXPECT_EQ (model.config[key::video][name].toString(), tool[key::video][name].toString()) << name;
    // Item 1 of the switch means on, and it has to be on exactly when the tool's fresh
    // configuration has a card enabled.
    EXPECT_EQ (VideoPanel::anyCard (tool[key::video]), panel.cards.getSelectedId() == 1);

    // Every other choice, typed names and the cards turned off: the tool's still takes them all.
    panel.templates.setSelectedId (3, juce::sendNotificationSync);
    // Comes after the template, because the logo window belongs to the chosen template family and
    // would otherwise be set for the wrong one.
    panel.logoWindow.setSelectedId (2, juce::sendNotificationSync);
    panel.fonts.setSelectedId (3, juce::sendNotificationSync);
    panel.bands.setSelectedId (7, juce::sendNotificationSync);
    panel.backgrounds.setSelectedId (4, juce::sendNotificationSync);
    panel.aspect.setSelectedId (2, juce::sendNotificationSync);
    panel.resolution.setSelectedId (4, juce::sendNotificationSync);
    panel.cards.setSelectedId (2, juce::sendNotificationSync);
    // Only spaces, so the stored artist is null, and the tool has to accept that as well as a
    // text.
    panel.artist.setText ("  ", false);
    panel.subtitle.setText ("Spring", false);
    panel.store (model);
    const auto side = out.getChildFile (".elvane/.preview_inline.json");
    // The tool reads the configuration from this file, so it must be on disk before the run below
    // starts.
    ASSERT_TRUE (configjson::write (side, configjson::wrap (model.config)));
    const auto png = out.getChildFile (".elvane/inline_preview_thumb.png");
    const auto lines = runTool ({ "still",
                                  album.getFullPathName(),
                                  "--out",
                                  out.getFullPathName(),
                                  "--kind",
                                  "thumb",
                                  "--json",
                                  side.getFullPathName(),
                                  "--png",
                                  png.getFullPathName(),
                                  "--progress",
                                  "json" });
    ASSERT_FALSE (lines.isEmpty());
    // Progress is asked for as JSON, one message per line, so the quoted word finds a warning
    // message and not the same word in plain text.
    for (auto& l : lines)
        EXPECT_FALSE (l.contains ("\"warning\"")) << l;
    EXPECT_TRUE (lines[lines.size() - 1].contains ("\"done\"")) << lines.joinIntoString ("\n");
    // Having reported success is not enough: the picture must exist and be decodable.
    EXPECT_TRUE (juce::ImageFileFormat::loadFrom (png).isValid());
}
