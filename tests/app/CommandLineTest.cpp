/*
 * Checks how a raw command line becomes lists of things to open. The line is first cut into tokens
 * that remember whether they were quoted, and the path functions then each pick their own kind:
 * albums named by a switch, projects, bare sources, and paths that can't be read as text. The path
 * tests use real files and folders in a temporary home, because what a path counts as depends on
 * what exists on disk.
 */
#include "app/CommandLine.h"

#include "SpineFixtures.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace elvane;

TEST (CommandLine, TokenisesWithQuotedStringsKeptTogether)
{
    struct Case
    {
        const char* line;
        std::vector<std::pair<const char*, bool>> tokens;
    };
    // Quotes may start in the middle of a word: a"b c"d is one token, "ab cd", marked as quoted.
    // An empty pair of quotes still gives a token, and a missing closing quote takes the rest of
    // the line.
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

TEST (CommandLine, CollectsEveryAlbumInOrder)
{
    // The last --album has nothing after it and adds no entry; the stray x is skipped.
    EXPECT_EQ (cmdline::albumPaths ("--album /one --album \"/two words\" x --album"),
               juce::StringArray ("/one", "/two words"));
    // A quoted switch is plain text, which is why tokens carry the quoted flag.
    EXPECT_TRUE (cmdline::albumPaths ("\"--album\" /quoted-switch").isEmpty());
    EXPECT_TRUE (cmdline::albumPaths ("/just/a/path").isEmpty());
}

TEST (CommandLine, FindsOnlyExistingAbsoluteProjects)
{
    test::SpineHome home;
    const auto pack = home.dir.getChildFile ("My Album.elvpack");
    pack.createDirectory();
    const auto plainProject = home.dir.getChildFile ("plain");
    // A folder without the .elvpack ending counts as a project once it holds project.json.
    plainProject.getChildFile ("project.json").create();
    const auto album = home.dir.getChildFile ("album");
    album.createDirectory();

    const auto line = pack.getFullPathName().quoted() + " " + plainProject.getFullPathName() + " "
                      + album.getFullPathName() + " " + home.dir.getChildFile ("gone.elvpack").getFullPathName()
                      + " relative.elvpack --album " + pack.getFullPathName().quoted();
    const auto found = cmdline::projectPaths (line);
    // The pack appears twice because the argument of --album is looked at too and duplicates are
    // kept. The plain album, the path that doesn't exist and the relative one are left out.
    EXPECT_EQ (found,
               juce::StringArray (pack.getFullPathName(), plainProject.getFullPathName(), pack.getFullPathName()));
}

TEST (CommandLine, FindsBareAlbumFoldersAndAudioFilesButNotProjectsOrAlbumArguments)
{
    test::SpineHome home;
    const auto album = home.dir.getChildFile ("my album");
    album.createDirectory();
    // The upper-case ending checks that audio files are recognised regardless of case.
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

TEST (CommandLine, PathsThatAreNotTextKeepTheirBytesAndAreNamedInsteadOfOpened)
{
    test::SpineHome home;
    // Real folders whose names hold bytes that are not UTF-8, as any Linux file name may.
    const auto base = home.dir.getFullPathName();
    // The bytes 0xff and 0xfe never occur in valid UTF-8, so these names can't be decoded as text.
    const auto pack = base
                      + "/Bl\xff"
                        "ue.elvpack",
               album = base
                       + "/Alb\xfe"
                         "um",
               other = base + "/Other\xff";
    for (const auto& path : { pack, album, other })
        ASSERT_EQ (::mkdir (path.toRawUTF8(), 0755), 0);
    // With its ending and this file the pack would be a project in every respect but its name.
    juce::File (pack).getChildFile ("project.json").replaceWithText ("{}");
    const auto good = home.dir.getChildFile ("Good");
    good.createDirectory();

    const auto line = pack + " \"" + album + "\" " + good.getFullPathName() + " --album " + other;
    const auto tokens = cmdline::tokenise (line);
    ASSERT_EQ (tokens.size(), 5);
    // Compared as std::string, so byte by byte and not as decoded characters.
    EXPECT_EQ (std::string (tokens[0].text.toRawUTF8()), std::string (pack.toRawUTF8())) << "every byte as given";
    EXPECT_TRUE (juce::File (tokens[1].text).isDirectory()) << "so the path still names the folder";

    EXPECT_TRUE (cmdline::projectPaths (line).isEmpty());
    EXPECT_EQ (cmdline::sourcePaths (line), juce::StringArray (good.getFullPathName()));
    // Only bare paths are reported here; the unreadable argument of --album is still returned by
    // albumPaths below.
    EXPECT_EQ (cmdline::unreadablePaths (line), juce::StringArray (pack, album))
        << "the argument of --album opens (and is refused) as an album";
    EXPECT_EQ (cmdline::albumPaths (line), juce::StringArray (other));
}
