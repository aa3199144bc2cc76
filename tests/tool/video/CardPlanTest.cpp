// When the cards come, how long they last, and what they say: pure rules, tested by tables.
#include "core/Json.h"
#include "render/Timestamps.h"
#include "settings/SettingsReader.h"
#include "video/cards/CardTexts.h"
#include "video/cards/CardTimes.h"

#include <gtest/gtest.h>

using namespace elvane;
using namespace elvane::video::cards;

namespace
{
// The card settings for the given "video" part of a configuration. They come through the real
// reader, so whatever the JSON leaves out takes the reader's defaults, which the "{}" rows of the
// tables rely on.
CardSettings cardsOf (const char* video)
{
    return SettingsReader::read (Json { { "video", Json::parse (video) } }, false).cards;
}

// The slots' names in order with single spaces between them, such as "bumper title"; an empty list
// gives an empty string, as the tables expect when no card comes.
std::string kinds (const std::vector<CardSlot>& slots)
{
    std::string s;
    for (const auto& c : slots)
        s += (s.empty() ? "" : " ") + cardName (c.kind);
    return s;
}
} // namespace

TEST (CardPlan, TheSequenceFollowsTheSwitchesAndLastsIntroDemoOutroAndEndScreen)
{
    struct Case
    {
        const char* video;
        bool shown;
        const char* intro;
        const char* outro;
        double introLength, outroLength;
    };
    // The length of the default outro, for the three tracks that planCards is given below. It is
    // summed from the shared constants, so a changed duration does not break the table.
    const double outroAll = times::credits + times::release + times::bumper + tracklistSeconds (3);
    // By default every card is on but the end screen, which comes only with a length of its own.
    // The intro's bumper and the outro's are switched separately.
    const Case cases[] = {
        { "{}", true, "bumper title", "tracklist credits release bumper", times::bumper + times::title, outroAll },
        { R"({"outro":{"end_screen_sec":15}})",
          true,
          "bumper title",
          "tracklist credits release bumper end",
          times::bumper + times::title,
          outroAll + 15 },
        { R"({"intro":{"bumper":false},"outro":{"tracklist":false,"credits":false,"bumper":false}})",
          true,
          "title",
          "release",
          times::title,
          times::release },
        { R"({"intro":{"bumper":false,"title":false},"outro":{"tracklist":false,"credits":false,"release":false,"bumper":false,"end_screen_sec":5}})",
          true,
          "",
          "end",
          0,
          5 },
        { "{}", false, "", "", 0, 0 }, // a square video has no cards
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.video);
        const auto seq = planCards (cardsOf (c.video), 3, 100, c.shown);
        EXPECT_EQ (kinds (seq.intro), c.intro);
        EXPECT_EQ (kinds (seq.outro), c.outro);
        EXPECT_DOUBLE_EQ (seq.introLength, c.introLength);
        EXPECT_DOUBLE_EQ (seq.outroLength, c.outroLength);
        // The demo is 100 seconds long here, so the fourth row totals 0 + 100 + 5 = 105, and the
        // square video is just the demo.
        EXPECT_DOUBLE_EQ (seq.total(), c.introLength + 100 + c.outroLength);
        EXPECT_DOUBLE_EQ (seq.demoStart(), c.introLength);
        // introSeconds gives the intro's length without a plan being made, and it must agree with
        // the plan or times worked out from it would drift.
        EXPECT_DOUBLE_EQ (introSeconds (cardsOf (c.video), c.shown), c.introLength);
        // The slots follow each other without gaps: intro, then the demo, then the outro.
        double at = 0;
        // Here `at` is where the previous slot ended. It is carried over from the intro, past the
        // demo, into the outro, so a gap or an overlap anywhere shows at the next slot's start.
        for (const auto& s : seq.intro)
        {
            EXPECT_DOUBLE_EQ (s.start, at);
            at = s.end();
        }
        at += 100;
        for (const auto& s : seq.outro)
        {
            EXPECT_DOUBLE_EQ (s.start, at);
            at = s.end();
        }
    }
}

TEST (CardPlan, LongTracklistsGetMoreTimeUpToALimitAndTransitionsFollowTheTemplate)
{
    // Short lists share one floor, up to and including tracklistFewTracks. Past that the time
    // grows with the tracks, and 500 of them reach the ceiling.
    EXPECT_DOUBLE_EQ (tracklistSeconds (1), times::tracklistShortest);
    EXPECT_DOUBLE_EQ (tracklistSeconds (times::tracklistFewTracks), times::tracklistShortest);
    EXPECT_GT (tracklistSeconds (12), tracklistSeconds (10));
    EXPECT_DOUBLE_EQ (tracklistSeconds (500), times::tracklistLongest);

    const struct
    {
        const char* transition;
        const char* templateAuto;
        const char* used;
    } cases[] = {
        { "auto", "fade", "fade" },   { "auto", "slide", "slide" },   { "auto", "glitch", "glitch" },
        { "fade", "glitch", "fade" }, { "glitch", "fade", "glitch" }, { "auto", "", "fade" },
    };
    // A transition that is named wins over the template's, "auto" takes the template's, and "auto"
    // with an empty template name ends as a fade.
    for (const auto& c : cases)
    {
        // For "slide" this builds {"outro":{"transition":"slide"}}. The joined string is a
        // temporary that lives until the end of the statement, so its c_str() is valid while
        // cardsOf reads it.
        const auto s = cardsOf ((std::string (R"({"outro":{"transition":")") + c.transition + "\"}}").c_str());
        EXPECT_EQ (transitionFor (s, protocol::values::cardTransition.fromName (c.templateAuto)),
                   transitionKindOf (protocol::values::cardTransition.fromName (c.used)))
            << c.transition << " " << c.templateAuto;
    }
}

// Chapter times are shifted by the length of the cards before the demo. A square video has none
// and neither does a single track, so both expect 0 although their intro switches are on.
TEST (CardPlan, ChaptersShiftByTheIntroOnlyWhereTheVideoHasOne)
{
    const struct
    {
        const char* config;
        bool single;
        double offset;
    } cases[] = {
        { R"({})", false, times::bumper + times::title },
        { R"({"video":{"intro":{"title":false}}})", false, times::bumper },
        { R"({"video":{"aspect":"1:1"}})", false, 0 },
        { R"({"video":{"intro":{"bumper":false,"title":false}}})", false, 0 },
        { R"({})", true, 0 },
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ (chapterOffset (SettingsReader::read (Json::parse (c.config), c.single)), c.offset)
            << c.config;
}

TEST (CardTexts, CreditsLinesAndTheirFallbacks)
{
    // The role ends at the first colon, ASCII or full-width (the bytes ef bc 9a), so "Mix: a: b"
    // keeps "a: b" as the name. The colon of a web address does not split. With nothing after the
    // colon, the text before it becomes the name without a role. Blank lines vanish, and spaces
    // around both parts are trimmed.
    const struct
    {
        const char* text;
        std::vector<std::pair<std::string, std::string>> lines;
    } cases[] = {
        { "Mix: A\n  Master : B  \n\n", { { "Mix", "A" }, { "Master", "B" } } },
        { "作曲\xef\xbc\x9a佐藤", { { "作曲", "佐藤" } } },
        { "Just a name", { { "", "Just a name" } } },
        { "https://example.com/credits", { { "", "https://example.com/credits" } } },
        { "Thanks:", { { "", "Thanks" } } },
        { "Mix: a: b", { { "Mix", "a: b" } } },
        { " \n \r\n", {} },
    };
    for (const auto& c : cases)
    {
        const auto got = parseCredits (c.text);
        // Stops the test on a wrong count, since the loop below indexes both lists by the same
        // number.
        ASSERT_EQ (got.size(), c.lines.size()) << c.text;
        for (size_t i = 0; i < got.size(); ++i)
        {
            EXPECT_EQ (got[i].role, c.lines[i].first) << c.text;
            EXPECT_EQ (got[i].name, c.lines[i].second) << c.text;
        }
    }

    // The config grows by one source at a time, from the weakest to the strongest: the tracks'
    // artists, then the credits under "youtube", then the outro's own text. Each new source must
    // hide the ones before it, which stay in place.
    Json config = { { "tracks",
                      { { { "file", "1.wav" }, { "artist", "Aki" } },
                        { { "file", "2.wav" }, { "artist", "Ben" } },
                        { { "file", "3.wav" }, { "artist", "Aki" } },
                        { { "file", "4.wav" }, { "artist", "Cid" }, { "skip", true } } } } };
    auto credits = creditsFor (SettingsReader::read (config, false));
    ASSERT_EQ (credits.size(), 1u);
    EXPECT_EQ (credits[0].name, "Aki, Ben"); // the artists of the tracks that play, once each
    config["youtube"]["credits"] = "Art: Dee";
    EXPECT_EQ (creditsFor (SettingsReader::read (config, false))[0].name, "Dee");
    config["video"]["outro"]["credits_text"] = "Mix: Eve";
    EXPECT_EQ (creditsFor (SettingsReader::read (config, false))[0].name, "Eve");
}

TEST (CardTexts, TheShopItsQrAddressAndTheWebLineComeFromTheLinks)
{
    const struct
    {
        const char* links;
        const char* qrUrl;
        const char* shop;
        const char* qr;
        const char* shopShown;
        const char* web;
    } cases[] = {
        { "BOOTH https://x.booth.pm/items/1\nhttps://x.bandcamp.com/album/a\nhttps://www.x.com/label/",
          "",
          "",
          "https://x.booth.pm/items/1",
          "BOOTH",
          "x.bandcamp.com/album/a   \xc2\xb7   x.com/label" },
        { "https://shop.example/item/9.", "", "", "https://shop.example/item/9", "shop.example/item/9", "" },
        { "Shop: https://a.example", "https://b.example/q", "My Shop", "https://b.example/q", "My Shop", "a.example" },
        { "no links at all", "", "", "", "no links at all", "" },
        { "", "", "", "", "", "" },
    };
    for (const auto& c : cases)
    {
        Json config;
        config["youtube"]["links"] = c.links;
        config["video"]["outro"]["qr_url"] = c.qrUrl;
        config["video"]["outro"]["shop"] = c.shop;
        const auto s = SettingsReader::read (config, false);
        EXPECT_EQ (qrTarget (s), c.qr) << c.links;
        EXPECT_EQ (shopLine (s), c.shopShown) << c.links;
        EXPECT_EQ (webLine (s), c.web) << c.links;
    }
}

TEST (CardTexts, TheReleaseWordingFollowsTheDate)
{
    // The day is passed in and not taken from the clock, so the table holds whenever the test
    // runs.
    const Day today { 2026, 12, 31 };
    // A date without a day or month is compared as far as it goes: December 2026 counts as out on
    // the 31st, while 2027 alone is still to come. Without a year, or with a month 13, it is no
    // date and the heading stays neutral. No date at all counts as out, and a typed heading wins
    // over any date.
    const struct
    {
        const char* typed;
        const char* date;
        const char* heading;
    } cases[] = {
        { "", "2027.01.15", "WILL BE OUT ON" },
        { "", "2026.12.31", "OUT NOW" },
        { "", "2026-12-30", "OUT NOW" },
        { "", "2027/1", "WILL BE OUT ON" },
        { "", "2026년 12월", "OUT NOW" },
        { "", "2027年3月21日", "WILL BE OUT ON" },
        { "", "2027", "WILL BE OUT ON" },
        { "", "Winter", "RELEASE" },
        { "", "12.30", "RELEASE" },
        { "", "2026.13.01", "RELEASE" },
        { "", "", "OUT NOW" },
        { "PRE-ORDER NOW", "2027.01.15", "PRE-ORDER NOW" },
    };
    for (const auto& c : cases)
    {
        const auto w = releaseWording (c.typed, c.date, today);
        EXPECT_EQ (w.heading, c.heading) << c.date;
        // The date is shown as it was typed, even where it could not be read as one.
        EXPECT_EQ (w.dateLine, c.date);
    }
}
