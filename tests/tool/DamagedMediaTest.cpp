// Damaged audio files are named in one warning, and the durations, the demo and the videos follow what could be
// decoded of them.
#include "audio/DecodeDamage.h"
#include "audio/Decoder.h"
#include "support/AlbumFixture.h"

#include <cmath>
#include <gtest/gtest.h>

using namespace elvane;
using namespace elvane::test;
namespace fs = std::filesystem;

// What reading a file ran into, as the decoder counts it, and what that says of the file.
TEST (DecodeDamage, JudgesWhatTheDecodingRanInto)
{
    using Kind = DecodeDamage::Kind;
    struct Row
    {
        const char* name;
        DecodeFacts facts; // length, exact, decoded, skipped, damaged packets, sound after damage, stopped
        Kind kind;
        double read, length, lost;
    };
    const Row rows[] = {
        { "a whole file", { 98, true, 98, 0, 0, 98, false }, Kind::None, 0, 0, 0 },
        { "an encoder's padding", { 10.031, true, 10.0, 0, 0, 10, false }, Kind::None, 0, 0, 0 },
        { "cut off in a frame", { 98, true, 32, 0, 1, 0, false }, Kind::CutShort, 32, 98, 0 },
        { "cut off between frames", { 98, true, 32, 0, 0, 32, false }, Kind::CutShort, 32, 98, 0 },
        { "garbage in the middle", { 10.03, true, 8.1, 0.13, 5, 3, false }, Kind::Lost, 0, 0, 2.06 },
        { "broken pages, the length kept", { 10, true, 10, 4.1, 0, 10, false }, Kind::Lost, 0, 0, 4.1 },
        { "a length guessed from the bit rate is no measure",
          { 9.14, false, 10.03, 0, 0, 10, false },
          Kind::None,
          0,
          0,
          0 },
        { "damage with a guessed length", { 12.04, false, 10.1, 0, 5, 4, false }, Kind::Unmeasured, 0, 0, 0 },
        { "junk after the last of the audio", { 10, true, 10, 0, 2, 0, false }, Kind::None, 0, 0, 0 },
        { "given up with no length known", { 0, false, 5, 0, 201, 0, true }, Kind::CutShort, 5, 0, 0 },
    };
    for (const auto& r : rows)
    {
        const auto d = DecodeDamage::judge (r.facts);
        EXPECT_EQ (d.kind, r.kind) << r.name;
        EXPECT_NEAR (d.readSec, r.read, 1e-9) << r.name;
        EXPECT_NEAR (d.lengthSec, r.length, 1e-9) << r.name;
        EXPECT_NEAR (d.lostSec, r.lost, 1e-9) << r.name;
    }
}

namespace
{
/** A tone that steps up every half second, so where a stretch of it lies can be told from what it sounds. */
std::vector<float> steps (double seconds)
{
    const int rate = 44100;
    std::vector<float> v (static_cast<size_t> (seconds * rate) * 2);
    double phase = 0;
    for (size_t i = 0; i < v.size() / 2; ++i)
    {
        const double t = static_cast<double> (i) / rate;
        phase += 2 * M_PI * (200.0 + 60.0 * std::floor (t / 0.5)) / rate;
        v[2 * i] = v[2 * i + 1] = static_cast<float> (0.4 * std::sin (phase));
    }
    return v;
}

/** Every frame of the file from the start (stereo, 22.05 kHz), and what the decoder made of it. */
std::vector<float> readAll (const fs::path& file, DecodeDamage& damage)
{
    Decoder d;
    std::string why;
    std::vector<float> all, buf (4096 * 2);
    if (!d.open (file, why) || !d.setOutput (22050, 2, why))
        return all;
    for (long n; (n = d.read (buf.data(), 4096)) > 0;)
        all.insert (all.end(), buf.begin(), buf.begin() + 2 * n);
    damage = d.damage();
    return all;
}

/** A tenth of a second of the file from second `at`, reached by seeking. */
std::vector<float> seekRead (const fs::path& file, double at)
{
    Decoder d;
    std::string why;
    std::vector<float> buf (2205 * 2);
    if (!d.open (file, why) || !d.setOutput (22050, 2, why) || !d.seek (at, why) || d.read (buf.data(), 2205) != 2205)
        return {};
    return buf;
}

/** How far apart a stretch sounds from the audio at frame `at` of `all`, relative to its level (0: the same), at
    the best of the offsets within 10 ms: decoders seek to within a few samples. */
double apart (const std::vector<float>& all, size_t at, const std::vector<float>& stretch)
{
    double best = HUGE_VAL;
    for (long lag = -220; lag <= 220; ++lag)
    {
        const long from = static_cast<long> (at) + lag;
        if (from < 0 || static_cast<size_t> (from) * 2 + stretch.size() > all.size())
            continue;
        double diff = 0, level = 0;
        for (size_t i = 0; i < stretch.size(); ++i)
        {
            const double a = all[static_cast<size_t> (from) * 2 + i];
            diff += (a - stretch[i]) * (a - stretch[i]);
            level += stretch[i] * stretch[i];
        }
        best = std::min (best, std::sqrt (diff / std::max (1e-12, level)));
    }
    return best;
}

/** The three ways a file arrives damaged, from a tone of `seconds`: FLAC cut to a third, MP3 with a fifth
    of it overwritten in the middle, Ogg Vorbis with its pages broken over a third of it. */
void writeDamaged (const fs::path& dir, double seconds, const std::string& prefix = {})
{
    writeWav (dir / "tone.wav", steps (seconds), 44100, 2);
    ASSERT_TRUE (encodeWith (dir / "tone.wav", dir / (prefix + "Cut.flac")));
    ASSERT_TRUE (encodeWith (dir / "tone.wav", dir / (prefix + "Garbled.mp3")));
    ASSERT_TRUE (encodeWith (dir / "tone.wav", dir / (prefix + "Broken.ogg")));
    ASSERT_TRUE (damage::truncate (dir / (prefix + "Cut.flac"), 1.0 / 3));
    ASSERT_TRUE (damage::garble (dir / (prefix + "Garbled.mp3"), 0.2));
    ASSERT_GT (damage::breakOggPages (dir / (prefix + "Broken.ogg"), 0.3, 0.6), 0);
    fs::remove (dir / "tone.wav");
}
} // namespace

// Each way of damage is told apart; what a lost stretch held is put back as silence, so the audio after it keeps
// its place in time, the same read from the start as reached by a seek.
TEST (Decoder, DamagedFilesAreNoticedAndKeepTheirPlaceInTime)
{
    TempDir dir;
    writeDamaged (dir.path(), 4.0);
    writeWav (dir / "tone.wav", steps (4.0), 44100, 2);
    for (const std::string ext : { "flac", "mp3", "ogg", "m4a", "opus" })
    {
        ASSERT_TRUE (encodeWith (dir / "tone.wav", dir / ("whole." + ext)));
        DecodeDamage d;
        readAll (dir / ("whole." + ext), d);
        EXPECT_FALSE (d.damaged()) << ext << " is whole";
    }

    using Kind = DecodeDamage::Kind;
    DecodeDamage cut, garbled, broken;
    const auto cutAudio = readAll (dir / "Cut.flac", cut);
    EXPECT_EQ (cut.kind, Kind::CutShort);
    EXPECT_NEAR (cut.lengthSec, 4.0, 0.05);
    EXPECT_NEAR (cut.readSec, cutAudio.size() / 2 / 22050.0, 0.01);
    EXPECT_LT (cut.readSec, 2.0);

    readAll (dir / "Garbled.mp3", garbled);
    EXPECT_EQ (garbled.kind, Kind::Lost);
    EXPECT_GT (garbled.lostSec, 0.4);

    const auto brokenAudio = readAll (dir / "Broken.ogg", broken);
    EXPECT_EQ (broken.kind, Kind::Lost);
    EXPECT_GT (broken.lostSec, 0.5);
    EXPECT_NEAR (brokenAudio.size() / 2 / 22050.0, 4.0, 0.05) << "the length is kept";
    for (double at : { 0.6, 3.3 }) // before and after the broken pages
        EXPECT_LT (apart (brokenAudio, static_cast<size_t> (at * 22050), seekRead (dir / "Broken.ogg", at)), 0.1) << at;
}

// Analysis, state, render and a track's video all know what the damage left: the file is named in one warning,
// remembered with its analysis, and lasts as long as its audio.
TEST (DamagedMedia, NamedOnceAndFollowedByTheStateTheDemoAndTheVideo)
{
    TempDir dir;
    const auto album = dir / "album", out = dir / "out";
    fs::create_directories (album);
    writeDamaged (album, 6.0, "0");
    fs::rename (album / "0Cut.flac", album / "01 Cut.flac");
    fs::rename (album / "0Garbled.mp3", album / "02 Garbled.mp3");
    fs::rename (album / "0Broken.ogg", album / "03 Broken.ogg");
    writeToneWav (album / "04 Whole.wav", 6.0);

    const auto said = [] (const ToolRun& run, const std::string& file)
    {
        std::vector<std::string> out;
        for (const auto& w : run.eventsOf ("warning"))
            if (const auto m = w.value ("msg", ""); m.find (file) != std::string::npos)
                out.push_back (m);
        return out;
    };
    for (int pass = 0; pass < 2; ++pass) // the second from the cache
    {
        SCOPED_TRACE (pass == 0 ? "analysed" : "cached");
        const auto run = runTool (common ("analyze", album, out));
        ASSERT_EQ (run.code, 0) << run.last().dump();
        const auto cut = said (run, "01 Cut.flac"), garbled = said (run, "02 Garbled.mp3"),
                   broken = said (run, "03 Broken.ogg");
        ASSERT_EQ (cut.size(), 1u);
        ASSERT_EQ (garbled.size(), 1u);
        ASSERT_EQ (broken.size(), 1u);
        EXPECT_NE (cut[0].find ("01 Cut.flac is damaged: only "), std::string::npos) << cut[0];
        EXPECT_NE (cut[0].find (" of 6.0 s could be read"), std::string::npos) << cut[0];
        EXPECT_NE (garbled[0].find ("s could not be decoded"), std::string::npos) << garbled[0];
        EXPECT_NE (broken[0].find ("s could not be decoded"), std::string::npos) << broken[0];
        EXPECT_TRUE (said (run, "04 Whole.wav").empty());
    }

    Json state = stateOf (album, out);
    const double cutSec = state["durations"].value ("01 Cut.flac", 0.0);
    EXPECT_GT (cutSec, 1.0);
    EXPECT_LT (cutSec, 2.5) << "what could be decoded, not the 6 s the header gives";
    EXPECT_NEAR (state["durations"].value ("03 Broken.ogg", 0.0), 6.0, 0.05);
    EXPECT_EQ (state["damage"].size(), 3u);
    EXPECT_FALSE (state["damage"].contains ("04 Whole.wav"));

    Json config = state["config"];
    config["defaults"]["seg_sec"] = 1.0;
    config["defaults"]["fade_sec"] = 0.5;
    for (auto& t : config["tracks"])
        t["start"] = 0.2;
    ASSERT_EQ (applyConfig (album, out, config, dir / "edit.json").code, 0);
    const auto render = runTool (common ("render", album, out, { "--if-exists", "overwrite" }));
    ASSERT_EQ (render.code, 0) << render.last().dump();
    EXPECT_EQ (said (render, "01 Cut.flac").size(), 1u);

    // The track's video ends where its audio does, without the silence its header would add.
    const auto video = runTool (common ("single", album, out, { "--track", "1", "--if-exists", "overwrite" }),
                                { { "ELVANE_HW", "off" } });
    ASSERT_EQ (video.code, 0) << video.last().dump();
    EXPECT_EQ (said (video, "01 Cut.flac").size(), 1u);
    int code = -1;
    const auto probe = runCaptured ({ "ffprobe",
                                      "-v",
                                      "error",
                                      "-show_entries",
                                      "format=duration",
                                      "-of",
                                      "csv=p=0",
                                      video.last().value ("file", "") },
                                    code);
    ASSERT_EQ (code, 0);
    EXPECT_NEAR (std::stod (probe), cutSec, 0.1);
}

// A folder whose audio files are all links leading out of it says why it has none.
TEST (DamagedMedia, LinksLeadingOutsideTheAlbumAreSaidNotFollowed)
{
    TempDir dir;
    const auto album = dir / "links", elsewhere = dir / "elsewhere";
    fs::create_directories (album);
    fs::create_directories (elsewhere);
    writeToneWav (elsewhere / "a.wav", 0.3);
    writeToneWav (elsewhere / "b.wav", 0.3);
    fs::create_symlink (elsewhere / "a.wav", album / "01 a.wav");
    fs::create_symlink (elsewhere / "b.wav", album / "02 b.wav");
    auto run = runTool (common ("analyze", album, dir / "out"));
    EXPECT_NE (run.code, 0);
    EXPECT_EQ (run.last().value ("msg", ""),
               "No audio files in the folder: links that lead outside it are not followed (2)");

    writeToneWav (album / "03 c.wav", 0.3);
    run = runTool (common ("analyze", album, dir / "out"));
    EXPECT_EQ (run.code, 0) << run.last().dump();
    bool warned = false;
    for (const auto& w : run.eventsOf ("warning"))
        warned |= w.value ("msg", "") == "Links that lead outside the folder are not followed (2)";
    EXPECT_TRUE (warned);
}
