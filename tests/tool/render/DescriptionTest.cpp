#include "render/Description.h"

#include <gtest/gtest.h>

using elvane::Json;
using namespace elvane::render;

namespace
{
Json album (std::vector<std::pair<std::string, bool>> artists)
{
    Json c = { { "tracks", Json::array() }, { "video", Json::object() }, { "youtube", Json::object() } };
    for (const auto& [a, skip] : artists)
        c["tracks"].push_back ({ { "file", "x.flac" }, { "artist", a }, { "skip", skip } });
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
    chosen["video"]["artist"] = " Circle ";
    const Row rows[] = {
        { chosen, "Circle" },
        { album ({ { "A", false }, { "A", false }, { "B", false } }), "A" },
        { album ({ { "A", false }, { "B", false }, { "C", false } }), "A, B, C" },
        { album ({ { "A", false }, { "B", true }, { "B", true } }), "A" }, // skipped tracks do not count
        { album ({}), "" },
    };
    for (const auto& r : rows)
        EXPECT_EQ (albumArtist (r.config), r.artist) << r.config.dump();
}

TEST (Description, TitleAndDefaultsAndFieldsAsTyped)
{
    auto c = album ({ { "A", false }, { "B", false }, { "A", false } });
    auto d = describe (c, "Blue", "0:00 01. X\n");
    EXPECT_EQ (d.title, "[Elvane] A - Blue");
    EXPECT_EQ (d.description, "A - 「Blue」\n\n0:00 01. X\n\nComposer: A, B")
        << "empty links and tags leave no blank blocks";

    c["youtube"] = {
        { "event", "C105" }, { "about", "Booth E-12, 1000 yen\n" }, { "credits", "Mix: Z" }, { "tags", "#x" }
    };
    d = describe (c, "Blue", "");
    EXPECT_EQ (d.title, "[C105 Elvane] A - Blue");
    EXPECT_EQ (d.description, "Booth E-12, 1000 yen\n\nMix: Z\n\n#x");

    EXPECT_EQ (describe (album ({}), "Blue", "").title, "[Elvane] Blue");

    auto single = album ({ { "A", false } });
    single["mode"] = "single";
    EXPECT_EQ (describe (single, "Song", "").title, "A - Song");
    single["youtube"]["event"] = "M3";
    EXPECT_EQ (describe (single, "Song", "").title, "[M3] A - Song");
}
