/*
 * Drives Decoder over small files synthesised in a temporary folder and compares what comes out
 * with the known source: duration, tags, artwork, level and the place of sounds in time. The order
 * of calls is open, then setOutput where a test wants another rate or channel count, then seek if
 * needed, then read until it no longer returns a positive count. read counts frames, not floats,
 * so a stereo buffer needs two floats for each frame asked for.
 */
#include "audio/Decoder.h"
#include "audio_support/AudioFixture.h"
#include "support/ToolRun.h"

#include <cmath>
#include <gtest/gtest.h>

using namespace elvane;
using namespace elvane::test;

namespace
{
// Takes interleaved channels as one run of samples. A sine of peak A gives A / sqrt(2), which is
// what the thresholds below are derived from; an empty vector gives 0 instead of a division by
// zero.
double rms (const std::vector<float>& x)
{
    double s = 0;
    for (float v : x)
        s += (double) v * v;
    return x.empty() ? 0 : std::sqrt (s / (double) x.size());
}
} // namespace

TEST (Decoder, ReadsEveryCommonFormatWithTagsAtTheAskedRate)
{
    TempDir dir;
    ASSERT_TRUE (writeWav (dir / "tone.wav", sineTone (440, 3.0, 44100, 2), 44100, 2));
    for (const std::string ext : { "wav", "flac", "mp3", "ogg", "m4a", "opus" })
    {
        const auto file = dir / ("t." + ext);
        // The WAV is copied as it is and gets no tags, which is why the tag checks below leave it
        // out.
        if (ext != "wav")
            ASSERT_TRUE (encodeWith (
                dir / "tone.wav", file, { { "title", "새벽 Song" }, { "artist", "夜 Band" }, { "track", "4/9" } }))
                << ext;
        else
            std::filesystem::copy_file (dir / "tone.wav", file);

        Decoder d;
        std::string error;
        ASSERT_TRUE (d.open (file, error)) << ext << ": " << error;
        EXPECT_NEAR (d.duration(), 3.0, 0.1) << ext;
        if (ext != "wav")
        {
            EXPECT_EQ (d.tags().title, "새벽 Song") << ext;
            EXPECT_EQ (d.tags().artist, "夜 Band") << ext;
            // The track tag was written as "4/9": the number before the slash counts, not the
            // total.
            EXPECT_EQ (d.tags().trackNumber, 4) << ext;
        }
        // Halves the rate and mixes to mono, so a frame is one float here and 1000 frames just
        // fill the chunk.
        ASSERT_TRUE (d.setOutput (22050, 1, error));

        // small chunks, as the analysis reads
        std::vector<float> all, chunk (1000);
        long n;
        while ((n = d.read (chunk.data(), 1000)) > 0)
            all.insert (all.end(), chunk.begin(), chunk.begin() + n);
        // A negative count would end the loop as well, so this tells the end of the audio from a
        // failure.
        ASSERT_EQ (n, 0) << ext << ": " << d.lastError();
        EXPECT_NEAR ((double) all.size() / 22050.0, 3.0, 0.08) << ext; // encoder padding aside
        // A sine of peak 0.3 has an RMS of about 0.212; a change of gain in the resampling or the
        // mix to mono would show here.
        EXPECT_NEAR (rms (all), 0.3 / std::sqrt (2.0), 0.02) << ext;
    }
}

TEST (Decoder, SeeksToASecond)
{
    TempDir dir;
    // 2 s of silence, then a tone: a seek to 2.0 must land on the tone at once
    auto x = std::vector<float> (2 * 44100 * 2, 0.0f);
    auto tone = sineTone (300, 2.0, 44100, 2, 0.5f);
    x.insert (x.end(), tone.begin(), tone.end());
    ASSERT_TRUE (writeWav (dir / "a.wav", x, 44100, 2));
    ASSERT_TRUE (encodeWith (dir / "a.wav", dir / "a.flac"));

    Decoder d;
    std::string error;
    ASSERT_TRUE (d.open (dir / "a.flac", error)) << error;
    ASSERT_TRUE (d.seek (2.02, error)) << error;
    // Without setOutput the buffer is sized for the file's own stereo: 4410 frames, a tenth of a
    // second at 44100 Hz.
    std::vector<float> buf (4410 * 2);
    ASSERT_EQ (d.read (buf.data(), 4410), 4410);
    // The stretch from 2.02 s to 2.12 s lies wholly in the tone, whose RMS is 0.5 / sqrt(2), about
    // 0.354. Landing some 50 ms early would let in enough silence to fall below 0.3.
    EXPECT_GT (rms (buf), 0.3);
    // Seeks backwards after a read: any tone still buffered from before would break the silence
    // expected here.
    ASSERT_TRUE (d.seek (0.5, error));
    ASSERT_EQ (d.read (buf.data(), 4410), 4410);
    EXPECT_LT (rms (buf), 0.001);
}

TEST (Decoder, RefusesWhatIsNotAudioAndSurvivesDamage)
{
    TempDir dir;
    writeFile (dir / "fake.mp3", std::string (5000, 'x'));
    writeFile (dir / "empty.flac", "");
    Decoder d;
    std::string error;
    EXPECT_FALSE (d.open (dir / "fake.mp3", error));
    EXPECT_FALSE (error.empty());
    EXPECT_FALSE (d.open (dir / "empty.flac", error));
    EXPECT_FALSE (d.open (dir / "absent.wav", error));

    // a FLAC with garbage in its middle decodes to the end without hanging or crashing
    ASSERT_TRUE (writeWav (dir / "t.wav", sineTone (440, 3.0, 44100, 2), 44100, 2));
    ASSERT_TRUE (encodeWith (dir / "t.wav", dir / "t.flac"));
    auto bytes = readFile (dir / "t.flac");
    // The first third stays intact, so the start of the stream can still be recognised; the second
    // bound keeps the writing inside a short file.
    for (size_t i = bytes.size() / 3; i < bytes.size() / 3 + 20000 && i < bytes.size(); ++i)
        bytes[i] = (char) (i * 7);
    writeFile (dir / "bad.flac", bytes);
    // Refusing the file is accepted too. If it opens, the 3 s source may give at most 4 s of
    // frames.
    if (d.open (dir / "bad.flac", error))
    {
        std::vector<float> buf (2048 * 2);
        long total = 0, n;
        while ((n = d.read (buf.data(), 2048)) > 0)
            total += n;
        EXPECT_LE (total, 4 * 44100);
    }
}

TEST (Decoder, ExtractsEmbeddedArtwork)
{
    TempDir dir;
    ASSERT_TRUE (writeWav (dir / "t.wav", sineTone (440, 1.0, 44100, 2), 44100, 2));
    ASSERT_TRUE (runQuiet ({ "ffmpeg",
                             "-nostdin",
                             "-y",
                             "-f",
                             "lavfi",
                             "-i",
                             "color=c=red:s=32x32",
                             "-frames:v",
                             "1",
                             (dir / "c.png").string() }));
    ASSERT_TRUE (encodeWith (dir / "t.wav", dir / "t.flac", {}, dir / "c.png"));
    Decoder d;
    std::string error;
    ASSERT_TRUE (d.open (dir / "t.flac", error)) << error;
    Artwork art;
    ASSERT_TRUE (d.artwork (art));
    EXPECT_EQ (art.extension, ".png");
    // Compared byte for byte: the picture must come out as it was embedded, not encoded again.
    EXPECT_EQ (std::string (art.data.begin(), art.data.end()), readFile (dir / "c.png"));
}

TEST (Decoder, AVorbisFileOfAttacksKeepsItsLengthAndItsBeatsInPlace)
{
    // Kicks every half second over a low tone: the Vorbis encoder switches block sizes at each attack and
    // stamps the frames around it a few milliseconds early or late. The audio must not gain silence there.
    TempDir dir;
    constexpr int rate = 44100;
    constexpr double seconds = 20, beat = 0.5;
    const auto x = stereoOf (seconds,
                             rate,
                             [] (double t, int, double)
                             {
                                 // Time since the last kick. The 3 kHz burst fades by exp(-40 m),
                                 // to under 2 % after 0.1 s, so each attack stands clear of the
                                 // steady 110 Hz tone.
                                 const double m = std::fmod (t, beat);
                                 return 0.6 * std::exp (-40 * m) * std::sin (2 * M_PI * 3000 * m)
                                        + 0.1 * std::sin (2 * M_PI * 110 * t);
                             });
    ASSERT_TRUE (writeWav (dir / "kicks.wav", x, rate, 2));
    ASSERT_TRUE (encodeWith (dir / "kicks.wav", dir / "kicks.ogg"));

    Decoder d;
    std::string error;
    ASSERT_TRUE (d.open (dir / "kicks.ogg", error)) << error;
    // Keeping the source's rate lets frame numbers be compared directly with those of x.
    ASSERT_TRUE (d.setOutput (rate, 1, error)) << error;
    std::vector<float> all, chunk (4096);
    long n;
    while ((n = d.read (chunk.data(), 4096)) > 0)
        all.insert (all.end(), chunk.begin(), chunk.begin() + n);
    ASSERT_EQ (n, 0) << d.lastError();
    EXPECT_NEAR ((double) all.size() / rate, seconds, 0.05) << "silence was added";

    // The last kicks are where the source has them: the loudest sample of each beat's attack within a millisecond.
    auto peakNear = [] (const std::vector<float>& v, size_t step, double at)
    {
        // Searches 100 ms either side of the beat, cut at the end of the audio. step is the number
        // of interleaved channels: 1 for the decoded mono, 2 for the source, of which the first
        // channel is read.
        const auto from = (size_t) ((at - 0.1) * rate), to = std::min (v.size() / step, (size_t) ((at + 0.1) * rate));
        size_t peak = from;
        for (size_t i = from; i < to; ++i)
            if (std::abs (v[i * step]) > std::abs (v[peak * step]))
                peak = i;
        return (double) peak / rate;
    };
    // Visits 18.5, 19.0 and 19.5 s. Silence inserted anywhere earlier would have pushed these late
    // kicks back; a millisecond is about 44 frames.
    for (double at = seconds - 3 * beat; at < seconds - 0.1; at += beat)
        EXPECT_NEAR (peakNear (all, 1, at), peakNear (x, 2, at), 0.001) << "the kick at " << at << " s";
}
