/*
 * Builds small album configs as JSON, reads them through SettingsReader and checks the album
 * artist, title and description that come out. Titles and descriptions are compared as whole
 * strings, so a changed separator or blank line fails here.
 */
#include "render/Description.h"
#include "settings/SettingsReader.h"

#include <gtest/gtest.h>

using elvane::Json;
using elvane::SettingsReader;
using namespace elvane::render;

namespace
{
// Each pair is an artist and whether the track is skipped. The file number is the count of tracks
// already added plus one, so the first is 1.flac.
Json album (std::vector<std::pair<std::string, bool>> artists)
{
    Json c = { { "tracks", Json::array() }, { "video", Json::object() }, { "youtube", Json::object() } };
    for (const auto& [a, skip] : artists)
        c["tracks"].push_back (
            { { "file", std::to_string (c["tracks"].size() + 1) + ".flac" }, { "artist", a }, { "skip", skip } });
    return c;
}
} // namespace

TEST (Description, AlbumArtist)
{
    struct Row
    {
        Json config;
        const char* artist;
    };
    Json chosen = album ({ { "A", false } });
    // The chosen artist must win over the tracks' own "A" and lose the spaces around it.
    chosen["video"]["artist"] = " Circle ";
    const Row rows[] = {
        { chosen, "Circle" },
        { album ({ { "A", false }, { "A ", false }, { "", false } }), "A" }, // untagged tracks do not count
        { album ({ { "A", false }, { "A", false }, { "B", false } }), "Various Artists" },
        { album ({ { "A", false }, { "B", true }, { "B", true } }), "A" }, // skipped tracks do not count
        { album ({}), "" },
    };
    for (const auto& r : rows)
        EXPECT_EQ (SettingsReader::read (r.config, false).albumArtist(), r.artist) << r.config.dump();
}

TEST (Description, TitleAndDefaultsAndFieldsAsTyped)
{
    const auto describe = [] (const Json& config, const char* album, const char* chapters, bool single = false)
    { return elvane::render::describe (SettingsReader::read (config, single), album, chapters); };
    // A comes twice, yet the composer line expected below names it once, in order of first
    // appearance.
    auto c = album ({ { "A", false }, { "B", false }, { "A", false } });
    c["video"]["artist"] = "A";
    auto d = describe (c, "Blue", "0:00 01. X\n");
    EXPECT_EQ (d.title, "[Elvane] A - Blue");
    EXPECT_EQ (d.description, "A - 「Blue」\n\n0:00 01. X\n\nComposer: A, B")
        << "empty links and tags leave no blank blocks";

    // Typed credits take the place of the composer line, and the line break that ends "about" must
    // not add a second blank line.
    c["youtube"] = {
        { "event", "C105" }, { "about", "Booth E-12, 1000 yen\n" }, { "credits", "Mix: Z" }, { "tags", "#x" }
    };
    d = describe (c, "Blue", "");
    EXPECT_EQ (d.title, "[C105 Elvane] A - Blue");
    EXPECT_EQ (d.description, "Booth E-12, 1000 yen\n\nMix: Z\n\n#x");

    EXPECT_EQ (describe (album ({}), "Blue", "").title, "[Elvane] Blue");

    // A single's title has no bracket at all until an event is set, and then the bracket holds the
    // event alone.
    auto single = album ({ { "A", false } });
    single["mode"] = "single";
    EXPECT_EQ (describe (single, "Song", "", true).title, "A - Song");
    single["youtube"]["event"] = "M3";
    EXPECT_EQ (describe (single, "Song", "", true).title, "[M3] A - Song");
}
