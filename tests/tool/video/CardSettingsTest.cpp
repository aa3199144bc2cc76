// The card settings as the tool reads them: every choice reads as the editor shows it, the label logo's
// source follows the files that are set, and the release texts come through as typed.
#include "core/Json.h"
#include "settings/SettingsReader.h"

#include <functional>
#include <gtest/gtest.h>

using namespace elvane;

// Feeds small JSON `video` groups through `SettingsReader::read` and checks the `CardSettings` and
// warnings that come back. The first two tests are tables: a loop wraps each JSON text in a
// `video` key, reads it and compares the result with what that row expects. The last test reads
// one fuller group, then one with a wrongly typed value. Each read starts from its own JSON, so
// cases can be added or reordered freely.
TEST (CardSettings, ChoicesReadAsTheEditorShowsThem)
{
    struct Case
    {
        const char* video; // the `video` group
        // A function rather than an expected value, because the rows look at different fields and
        // some at several.
        std::function<void (const CardSettings&)> check;
    };
    // The end screen rows show whole steps of five, taken downwards and held between 0 and 20: 12
    // gives 10, 4.9 gives 0 rather than 5, 25 gives 20 and -5 gives 0.
    const Case cases[] = {
        { R"({})",
          [] (const CardSettings& c)
          {
              // An empty group still has these cards and the saved picture switched on, so leaving
              // a key out is not the same as setting it to false.
              EXPECT_TRUE (c.introBumper && c.introTitle && c.outroTracklist && c.outroCredits && c.outroRelease
                           && c.outroBumper && c.qr && c.savePng);
              EXPECT_STREQ (protocol::toName (c.transition()), "auto");
              EXPECT_STREQ (protocol::toName (c.outroAudio), "long_fade");
              EXPECT_EQ (c.endScreenSec, 0);
              EXPECT_STREQ (protocol::toName (c.logoTint), "none");
              EXPECT_STREQ (protocol::toName (c.labelLogo), "vtro");
              EXPECT_STREQ (protocol::toName (c.logoMotion), "fade");
              EXPECT_STREQ (protocol::toName (c.logoMotionLockup), "stacked");
          } },
        { R"({"outro":{"transition":"glitch","audio":"silence"}})",
          [] (const CardSettings& c)
          {
              EXPECT_STREQ (protocol::toName (c.transition()), "glitch");
              EXPECT_STREQ (protocol::toName (c.outroAudio), "silence");
          } },
        { R"({"outro":{"transition":"wipe","audio":"loud"}})",
          [] (const CardSettings& c)
          {
              // Unknown names end at the same values as the empty group above.
              EXPECT_STREQ (protocol::toName (c.transition()), "auto");
              EXPECT_STREQ (protocol::toName (c.outroAudio), "long_fade");
          } },
        { R"({"outro":{"end_screen_sec":12}})", [] (const CardSettings& c) { EXPECT_EQ (c.endScreenSec, 10); } },
        { R"({"outro":{"end_screen_sec":25}})", [] (const CardSettings& c) { EXPECT_EQ (c.endScreenSec, 20); } },
        { R"({"outro":{"end_screen_sec":4.9}})", [] (const CardSettings& c) { EXPECT_EQ (c.endScreenSec, 0); } },
        { R"({"outro":{"end_screen_sec":15}})", [] (const CardSettings& c) { EXPECT_EQ (c.endScreenSec, 15); } },
        { R"({"outro":{"end_screen_sec":-5}})", [] (const CardSettings& c) { EXPECT_EQ (c.endScreenSec, 0); } },
        { R"({"intro":{"logo_tint":"auto"}})",
          [] (const CardSettings& c) { EXPECT_STREQ (protocol::toName (c.logoTint), "auto"); } },
        { R"({"intro":{"logo_tint":"mono"}})",
          [] (const CardSettings& c) { EXPECT_STREQ (protocol::toName (c.logoTint), "none"); } },
        { R"({"intro":{"logo_motion":"none"}})",
          [] (const CardSettings& c) { EXPECT_STREQ (protocol::toName (c.logoMotion), "none"); } },
        { R"({"intro":{"logo_motion":"ink"}})",
          [] (const CardSettings& c) { EXPECT_STREQ (protocol::toName (c.logoMotion), "ink"); } },
        { R"({"intro":{"logo_motion":"spin"}})",
          [] (const CardSettings& c) { EXPECT_STREQ (protocol::toName (c.logoMotion), "fade"); } },
        { R"({"intro":{"logo_motion_lockup":"inline"}})",
          [] (const CardSettings& c) { EXPECT_STREQ (protocol::toName (c.logoMotionLockup), "inline"); } },
        { R"({"intro":{"logo_motion_lockup":"row"}})",
          [] (const CardSettings& c) { EXPECT_STREQ (protocol::toName (c.logoMotionLockup), "stacked"); } },
    };
    for (const auto& c : cases)
    {
        // Adds the row's JSON to a failure message, which would otherwise point only at the shared
        // checking code.
        SCOPED_TRACE (c.video);
        const auto s = SettingsReader::read (Json { { "video", Json::parse (c.video) } }, false);
        c.check (s.cards);
        // Holds for the rows with unknown names and out-of-range numbers too: they are replaced
        // without a warning.
        EXPECT_TRUE (s.warnings.empty());
    }
}

TEST (CardSettings, TheLabelLogoSourceFollowsTheFilesThatAreSet)
{
    struct Case
    {
        const char* video;
        const char* source;
    };
    // A motion file wins over a still logo, and with neither the source is "vtro". A known
    // `label_logo` overrides this, even "image" with no image file set. An unknown one falls back
    // to the choice made from the files, so "banner" beside a logo gives "corner", not "vtro".
    const Case cases[] = {
        { R"({})", "vtro" },
        { R"({"logo":"/w/logo.png"})", "corner" },
        { R"({"logo":"/w/logo.png","logo_motion_file":"/w/logo_motion.webm"})", "motion" },
        { R"({"logo_motion_file":"/w/logo_motion.mov"})", "motion" },
        { R"({"logo_motion_file":"/w/logo_motion.mov","intro":{"label_logo":"image"}})", "image" },
        { R"({"logo":"/w/logo.png","intro":{"label_logo":"vtro"}})", "vtro" },
        { R"({"logo":"/w/logo.png","intro":{"label_logo":"banner"}})", "corner" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.video);
        EXPECT_STREQ (protocol::toName (
                          SettingsReader::read (Json { { "video", Json::parse (c.video) } }, false).cards.labelLogo),
                      c.source);
    }
}

TEST (CardSettings, TextsAndAssetsComeThroughAsTyped)
{
    // In this raw string the `\n` in the credits stays a JSON escape, which the parser turns into
    // a real line break.
    const Json video = Json::parse (R"({
        "card_bg": "/w/card_bg.jpg", "label_logo_image": "/w/label_logo.png",
        "outro": { "event": " M3 Hall 1 A-01 ", "price": "1,000 Yen", "spec": "CD / 12 Tracks",
                   "catalog": "VTR-001", "shop": "", "qr_url": "https://shop.example/item/1",
                   "release_text": "", "web": "example.com", "credits_text": "Mix: A\nMaster: B" } })");
    const auto s = SettingsReader::read (Json { { "video", video } }, false);
    EXPECT_EQ (s.cards.cardBg, "/w/card_bg.jpg");
    EXPECT_EQ (s.cards.labelLogoImage, "/w/label_logo.png");
    // The outer spaces must survive, so the reader may not trim.
    EXPECT_EQ (s.cards.release.event, " M3 Hall 1 A-01 ");
    EXPECT_EQ (s.cards.release.catalog, "VTR-001");
    EXPECT_EQ (s.cards.release.qrUrl, "https://shop.example/item/1");
    EXPECT_EQ (s.cards.creditsText, "Mix: A\nMaster: B");
    // The empty `shop` and `release_text` count as valid texts and raise no warning.
    EXPECT_TRUE (s.warnings.empty());

    // A text of the wrong type is named and read as empty.
    const auto bad = SettingsReader::read (Json { { "video", { { "outro", { { "price", 1000 } } } } } }, false);
    // The number 1000 is not turned into the text "1000".
    EXPECT_EQ (bad.cards.release.price, "");
    // Stops the test here on a mismatch, since the next line indexes the first warning.
    ASSERT_EQ (bad.warnings.size(), 1u);
    // Looks only for the setting's full path, which leaves the rest of the wording free to change.
    EXPECT_NE (bad.warnings[0].find ("video.outro.price"), std::string::npos);
}
