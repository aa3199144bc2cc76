/*
 * Checks how a title and an artist are taken from a file name and its tags, and how a file name
 * becomes a glob pattern that matches that name alone. The name tests run a table through
 * nameFromFileName, then let trackName put tags ahead of its result. The glob tests go round in a
 * circle: exactPattern escapes a name, globMatch must accept it, and nameOfExactPattern must give
 * the name back. Everything works on strings, and no file is opened.
 */
#include "core/TrackNames.h"
#include "core/Glob.h"

#include <gtest/gtest.h>

using namespace elvane;

TEST (TrackNames, ReadFromFileNames)
{
    struct Case
    {
        const char* file;
        const char* order;
        const char* title;
        const char* artist;
    };
    // The leading number goes first and the split comes second: "01 - Artist - Title - Remix"
    // loses "01 - " and then divides at the next " - ". An empty order reads as artist first.
    const Case cases[] = {
        { "01 Artist - Title.flac", "", "Title", "Artist" },
        { "01 Artist - Title.flac", "artist_first", "Title", "Artist" },
        { "01 Title - Artist.flac", "title_first", "Title", "Artist" },
        { "01. Artist - Title.mp3", "", "Title", "Artist" },
        { "1-Artist - Title.wav", "", "Title", "Artist" },
        { "01 - Artist - Title - Remix.wav", "", "Title - Remix", "Artist" }, // split at the first separator
        { "07_Just A Title.ogg", "", "Just A Title", "" },
        { "Just A Title.ogg", "", "Just A Title", "" },
        { "2Pac Song.mp3", "", "2Pac Song", "" }, // a number that is part of the name
        { "1999.flac", "", "1999", "" },          // nothing but a number
        { "03 새벽 - 노래.flac", "", "노래", "새벽" },
        { "04 夜明け - 街.m4a", "title_first", "夜明け", "街" },
        { "05 Band -Title.flac", "", "Band -Title", "" }, // no " - "
        { "06 Artist - .flac", "", "Artist", "" },        // empty title falls back
    };
    for (const auto& c : cases)
    {
        const auto n = nameFromFileName (c.file, protocol::values::nameOrder.fromName (c.order));
        EXPECT_EQ (n.title, c.title) << c.file << " / " << c.order;
        EXPECT_EQ (n.artist, c.artist) << c.file << " / " << c.order;
    }
}

TEST (TrackNames, TagsWinEachOnItsOwn)
{
    auto n = trackName ("01 File Artist - File Title.flac", "Tag Title", "", protocol::NameOrder::artistFirst);
    EXPECT_EQ (n.title, "Tag Title");
    EXPECT_EQ (n.artist, "File Artist");
    // A tag of nothing but spaces counts as absent, so the title comes from the file name.
    n = trackName ("01 File Artist - File Title.flac", "  ", "Tag Artist", protocol::NameOrder::artistFirst);
    EXPECT_EQ (n.title, "File Title");
    EXPECT_EQ (n.artist, "Tag Artist");
}

TEST (Glob, ExactPatternsMatchOnlyTheirName)
{
    const char* names[] = { "a*b[1].wav",    "what?.flac",      "[live] set.mp3", "plain name.wav",
                            "노래 [*].flac", "back\\slash.wav", "trail\\" };
    for (const char* name : names)
    {
        const auto p = exactPattern (name);
        EXPECT_TRUE (globMatch (p, name)) << name;
        EXPECT_EQ (nameOfExactPattern (p), name) << name;
    }
    // A special character is escaped by a bracket class holding only itself. The closing bracket
    // needs none, since no class is open there.
    EXPECT_EQ (exactPattern ("a*b[1].wav"), "a[*]b[[]1].wav");
    EXPECT_FALSE (globMatch (exactPattern ("a*b.wav"), "aXXb.wav"));
    EXPECT_FALSE (globMatch (exactPattern ("what?.flac"), "whatX.flac"));

    // A removed file takes no other with it: neither by an escape nor by case.
    const struct
    {
        const char *removed, *other;
    } neighbours[] = {
        { "back\\slash.wav", "backslash.wav" },
        { "a\\*.wav", "a*.wav" },
        { "Song.wav", "song.wav" },
        { "Ärger.flac", "ärger.flac" },
    };
    for (const auto& n : neighbours)
    {
        // Exact patterns respect case, unlike the wildcard patterns tested below.
        EXPECT_TRUE (globMatch (exactPattern (n.removed), n.removed)) << n.removed;
        EXPECT_FALSE (globMatch (exactPattern (n.removed), n.other)) << n.removed << " vs " << n.other;
    }
}

TEST (Glob, WildcardsAreNotNames)
{
    // An empty result means the pattern is not an escaped name. [ab] could match two different
    // characters, and a bracket left open is not an escape either.
    for (const char* p : { "*(inst*", "song?.wav", "bad[.wav", "x[ab].wav", "x[a" })
        EXPECT_EQ (nameOfExactPattern (p), "") << p;
    EXPECT_TRUE (globMatch ("*instrumental*", "Song (Instrumental).flac")); // any case
    EXPECT_TRUE (globMatch ("*(inst*", "Song (Inst.).wav"));
    EXPECT_FALSE (globMatch ("*_stem*", "Stemware.wav"));
    EXPECT_TRUE (globMatch ("*\\*", "a\\b.wav")) << "a backslash in a wildcard is a character, not an escape";
    EXPECT_FALSE (globMatch ("*\\*", "ab.wav"));
}
