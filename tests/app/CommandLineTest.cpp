#include "app/CommandLine.h"

#include "SpineFixtures.h"

#include <gtest/gtest.h>

using namespace elvane;

TEST (CommandLine, TokenisesWithQuotedStringsKeptTogether)
{
    struct Case
    {
        const char* line;
        std::vector<std::pair<const char*, bool>> tokens;
    };
    const Case cases[] = {
        { "", {} },
        { "   ", {} },
        { "--album /a/b", { { "--album", false }, { "/a/b", false } } },
        { "--album \"/my music/x\"  next", { { "--album", false }, { "/my music/x", true }, { "next", false } } },
        { "'single quoted' \"\"", { { "single quoted", true }, { "", true } } },
        { "a\"b c\"d", { { "ab cd", true } } },
        { "\t--x\n--y ", { { "--x", false }, { "--y", false } } },
        { "\"unterminated rest", { { "unterminated rest", true } } },
        { "/앨범/첫 번째", { { "/앨범/첫", false }, { "번째", false } } },
    };
    for (const auto& c : cases)
    {
        const auto got = cmdline::tokenise (juce::String::fromUTF8 (c.line));
        ASSERT_EQ ((size_t) got.size(), c.tokens.size()) << c.line;
        for (size_t i = 0; i < c.tokens.size(); ++i)
        {
            EXPECT_EQ (got[(int) i].text, juce::String::fromUTF8 (c.tokens[i].first)) << c.line;
            EXPECT_EQ (got[(int) i].quoted, c.tokens[i].second) << c.line;
        }
    }
}

TEST (CommandLine, CollectsEveryAlbumInOrderAndSpotsSelfCheck)
{
    EXPECT_EQ (cmdline::albumPaths ("--album /one --album \"/two words\" x --album"),
               juce::StringArray ("/one", "/two words"));
    EXPECT_TRUE (cmdline::albumPaths ("\"--album\" /quoted-switch").isEmpty());
    EXPECT_TRUE (cmdline::albumPaths ("/just/a/path").isEmpty());

    EXPECT_TRUE (cmdline::isSelfCheck ("--selftest"));
    EXPECT_TRUE (cmdline::isSelfCheck ("--album /a --snapshot-tabs /out"));
    EXPECT_FALSE (cmdline::isSelfCheck ("--album /a"));
    EXPECT_FALSE (cmdline::isSelfCheck ("\"--selftest\""));
}

TEST (CommandLine, FindsOnlyExistingAbsoluteProjects)
{
    test::SpineHome home;
    const auto pack = home.dir.getChildFile ("My Album.elvpack");
    pack.createDirectory();
    const auto plainProject = home.dir.getChildFile ("plain");
    plainProject.getChildFile ("project.json").create();
    const auto album = home.dir.getChildFile ("album");
    album.createDirectory();

    const auto line = pack.getFullPathName().quoted() + " " + plainProject.getFullPathName() + " "
                      + album.getFullPathName() + " " + home.dir.getChildFile ("gone.elvpack").getFullPathName()
                      + " relative.elvpack --album " + pack.getFullPathName().quoted();
    const auto found = cmdline::projectPaths (line);
    EXPECT_EQ (found,
               juce::StringArray (pack.getFullPathName(), plainProject.getFullPathName(), pack.getFullPathName()));
}

TEST (CommandLine, FindsBareAlbumFoldersAndAudioFilesButNotProjectsOrAlbumArguments)
{
    test::SpineHome home;
    const auto album = home.dir.getChildFile ("my album");
    album.createDirectory();
    const auto song = home.dir.getChildFile ("Song.FLAC");
    song.create();
    const auto text = home.dir.getChildFile ("notes.txt");
    text.create();
    const auto pack = home.dir.getChildFile ("x.elvpack");
    pack.createDirectory();
    const auto other = home.dir.getChildFile ("other");
    other.createDirectory();

    const auto line = album.getFullPathName().quoted() + " " + song.getFullPathName() + " " + text.getFullPathName()
                      + " " + pack.getFullPathName() + " --album " + other.getFullPathName() + " "
                      + home.dir.getChildFile ("gone").getFullPathName() + " relative";
    EXPECT_EQ (cmdline::sourcePaths (line), juce::StringArray (album.getFullPathName(), song.getFullPathName()));
}
