// The cards in the made Elvane video, checked from outside: its length, its chapters against its sound,
// its QR code read by a standard reader, the release picture, the export, and stills against frames.
#include "VideoFixtures.h"

#include "core/Json.h"
#include "settings/SettingsReader.h"
#include "video/Scene.h"
#include "video/VideoJob.h"
#include "video/VideoPlan.h"
#include "video/cards/CardReel.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <gtest/gtest.h>

using elvane::Json;
using namespace videotest;
namespace cards = elvane::video::cards;

namespace
{
constexpr double trackSeconds = 14.0;
const char* const shopUrl = "https://vantaro.booth.pm/items/4242";

/** Every card on, with an end screen, the release facts, credits and links. */
void allCardsOn (Json& c)
{
    c["album"] = "Card Album";
    // Long enough for two chapters of YouTube's ten seconds each.
    c["defaults"]["seg_sec"] = 9;
    c["defaults"]["fade_sec"] = 1;
    c["tracks"][0]["start"] = 1.0;
    c["tracks"][1]["start"] = 1.0;
    c["video"]["style"] = "none";
    c["video"]["background"] = "none";
    c["video"]["date"] = "2099.01.01";
    c["video"]["outro"]["end_screen_sec"] = 5;
    c["video"]["outro"]["event"] = "M3 Hall 1 A-01";
    c["video"]["outro"]["price"] = "1,000 Yen";
    c["video"]["outro"]["credits_text"] = "Mix: Someone\nArt: 하늘";
    c["youtube"]["links"] = std::string ("BOOTH ") + shopUrl + "\nhttps://example.bandcamp.com/album/x";
}

/** The decoded frame at t of a video, written as a PNG. */
fs::path frameAsPng (const fs::path& video, double t, const fs::path& png, const std::string& scale = {})
{
    const std::string cmd = "ffmpeg -v error -y -ss " + std::to_string (t) + " -i " + quote (video.string())
                            + " -frames:v 1 " + (scale.empty() ? "" : "-vf scale=" + scale + " ")
                            + quote (png.string());
    EXPECT_EQ (std::system (cmd.c_str()), 0);
    return png;
}

/** Where sound first rises out of silence, by ffmpeg's silence detector. */
double soundOnset (const fs::path& file)
{
    const auto text = commandOutput ("ffmpeg -hide_banner -nostats -i " + quote (file.string())
                                     + " -af silencedetect=noise=-60dB:d=0.3 -f null - 2>&1");
    const auto at = text.find ("silence_end: ");
    return at == std::string::npos ? 0.0 : std::stod (text.substr (at + 13));
}

double meanDifference (const std::string& a, const std::string& b)
{
    if (a.size() != b.size() || a.empty())
        return 1e9;
    double sum = 0;
    for (size_t i = 0; i < a.size(); ++i)
        sum += std::abs ((int) (unsigned char) a[i] - (int) (unsigned char) b[i]);
    return sum / a.size();
}
} // namespace

TEST (CardVideo, AnAlbumWithEveryCardLastsIntroDemoOutroAndEndScreenWithItsChaptersOnTheMusic)
{
    Project p (true, trackSeconds);
    const fs::path side = p.apply (allCardsOn);
    int code = -1;
    auto out = p.run ("render --if-exists overwrite", code);
    ASSERT_EQ (code, 0) << out;
    const double demo = lastJson (out).value ("seconds", 0.0);
    ASSERT_GT (demo, 5.0);
    out = p.run ("video --if-exists overwrite", code);
    ASSERT_EQ (code, 0) << out;
    const Json done = lastJson (out);
    const fs::path video = done.value ("file", "");

    // Intro (logo screen, title), the demo, the outro (tracklist, credits, release, logo screen), the end screen.
    const auto settings = elvane::SettingsReader::read (p.config(), false);
    const auto seq = cards::planCards (settings.cards, 2, demo, true);
    const double intro = cards::times::bumper + cards::times::title;
    const double outro =
        cards::tracklistSeconds (2) + cards::times::credits + cards::times::release + cards::times::bumper + 5;
    EXPECT_DOUBLE_EQ (seq.introLength, intro);
    EXPECT_DOUBLE_EQ (seq.outroLength, outro);
    const Json info = probe (video);
    EXPECT_NEAR (std::stod (info["format"].value ("duration", "0")), intro + demo + outro, 0.1);
    for (const auto& s : info["streams"])
        EXPECT_NEAR (std::stod (s.value ("duration", "0")), intro + demo + outro, 0.1) << s.value ("codec_type", "");

    // The music begins where the intro ends, and the chapters (file and state) say so.
    EXPECT_NEAR (soundOnset (video), intro, 0.06);
    std::ifstream file (p.out / "Card Album_ELVANE_timestamps.txt");
    std::string first, second;
    std::getline (file, first);
    std::getline (file, second);
    EXPECT_EQ (first.rfind ("0:00 01.", 0), 0u) << first;
    int m = 0, s = 0;
    ASSERT_EQ (std::sscanf (second.c_str(), "%d:%d", &m, &s), 2) << second;
    double planned = 0;
    const auto plan = elvane::video::demoChapters (settings, p.source, planned);
    ASSERT_EQ (plan.size(), 2u);
    EXPECT_EQ (m * 60 + s, std::lround (plan[1].first + intro)) << second;
    int c2 = 0;
    const Json state = lastJson (p.run ("state", c2));
    EXPECT_EQ (state.value ("timestamps", "").rfind ("0:00 01.", 0), 0u) << state.dump().substr (0, 300);
    EXPECT_NE (state.value ("timestamps", "").find (second), std::string::npos);

    // The release card: its QR code reads back from the video's frame, from a small copy, and from the picture.
    const fs::path release = done.value ("release", "");
    ASSERT_TRUE (fs::is_regular_file (release)) << out;
    EXPECT_EQ (release.filename(), "Card Album_ELVANE_release.png");
    EXPECT_EQ (readQr (release), shopUrl);
    const auto* slot = seq.find (cards::CardKind::release);
    ASSERT_NE (slot, nullptr);
    const double at = slot->start + cards::times::settle + 0.5;
    EXPECT_EQ (readQr (frameAsPng (video, at, p.dir.path / "frame.png")), shopUrl);
    EXPECT_EQ (readQr (frameAsPng (video, at, p.dir.path / "small.png", "640:360")), shopUrl);

    // Each card's still is the video's frame on which it has settled (the video's compression aside).
    for (const char* card : { "bumper", "title", "tracklist", "release" })
    {
        SCOPED_TRACE (card);
        const fs::path png = p.dir.path / (std::string (card) + ".png");
        out = p.run (std::string ("still --card ") + card + " --json " + quote (side.string()) + " --png "
                         + quote (png.string()),
                     code);
        ASSERT_EQ (code, 0) << out;
        const cards::CardKind kind = std::string (card) == "bumper"      ? cards::CardKind::bumperIn
                                     : std::string (card) == "title"     ? cards::CardKind::title
                                     : std::string (card) == "tracklist" ? cards::CardKind::tracklist
                                                                         : cards::CardKind::release;
        const double t =
            std::ceil ((seq.find (kind)->start
                        + (kind == cards::CardKind::bumperIn ? cards::times::bumperSettle : cards::times::settle))
                           * 30
                       - 1e-6)
            / 30;
        const auto frame = rgbPixels (frameAsPng (video, t, p.dir.path / "settled.png"));
        EXPECT_LT (meanDifference (rgbPixels (png), frame), 1.5);
    }

    // The export carries the cards as layers over their slots, the demo's layers between them.
    out = p.run ("video --ae --if-exists overwrite", code);
    ASSERT_EQ (code, 0) << out;
    const fs::path ae = lastJson (out).value ("ae", "");
    Json markers;
    std::string why;
    ASSERT_TRUE (elvane::readJsonFile (ae / "markers.json", markers, why)) << why;
    EXPECT_NEAR (markers.value ("demo_start", 0.0), intro, 1e-6);
    EXPECT_NEAR (markers.value ("duration", 0.0), intro + demo + outro, 1e-6);
    ASSERT_EQ (markers["cards"].size(), 7u);
    for (const auto& c : markers["cards"])
        if (!c.value ("image", "").empty())
        {
            EXPECT_TRUE (fs::is_regular_file (ae / c.value ("image", ""))) << c.dump();
        }
    EXPECT_TRUE (fs::is_regular_file (ae / "card_background.png"));
    EXPECT_NEAR (markers["tracks"][0].value ("start", 0.0), intro, 1e-6);
}

TEST (CardVideo, TheReleasePictureIsAnOutputLikeTheOthers)
{
    Project p (true, trackSeconds);
    p.apply (
        [] (Json& c)
        {
            allCardsOn (c);
            // Only the release card, to keep the video short.
            for (const char* k : { "bumper", "title" })
                c["video"]["intro"][k] = false;
            for (const char* k : { "tracklist", "credits", "bumper" })
                c["video"]["outro"][k] = false;
            c["video"]["outro"]["end_screen_sec"] = 0;
            c["defaults"]["seg_sec"] = 3;
        });
    int code = -1;
    ASSERT_EQ ((p.run ("render --if-exists overwrite", code), code), 0);
    auto out = p.run ("video --if-exists overwrite", code);
    ASSERT_EQ (code, 0) << out;
    // Asked again: the picture is among the outputs that exist.
    out = p.run ("video --if-exists ask", code);
    EXPECT_EQ (code, 3);
    bool named = false;
    const Json exists = lastJson (out);
    for (const auto& f : exists["files"])
        named = named || f.get<std::string>().find ("_ELVANE_release.png") != std::string::npos;
    EXPECT_TRUE (named) << exists.dump();
    // "keep" keeps the old picture under its _old_ name.
    out = p.run ("video --if-exists keep", code);
    ASSERT_EQ (code, 0) << out;
    int old = 0;
    for (const auto& f : p.outputs())
        old += f.filename().string().find ("_release_old_") != std::string::npos ? 1 : 0;
    EXPECT_EQ (old, 1);

    // Switched off (or a square video, which has no cards), no picture is written.
    p.apply ([] (Json& c) { c["video"]["outro"]["save_png"] = false; });
    for (const auto& f : p.outputs())
        if (f.filename().string().find ("_release") != std::string::npos)
            fs::remove (f);
    out = p.run ("video --if-exists overwrite", code);
    ASSERT_EQ (code, 0) << out;
    EXPECT_FALSE (lastJson (out).contains ("release"));
    for (const auto& f : p.outputs())
        EXPECT_EQ (f.filename().string().find ("_release"), std::string::npos) << f;
}
