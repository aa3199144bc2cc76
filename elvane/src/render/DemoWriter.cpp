#include "render/DemoWriter.h"

#include "audio/LoudnessMeter.h"
#include "core/Messages.h"
#include "render/LevelSearch.h"
#include "render/Mp3Writer.h"
#include "render/WavWriter.h"

#include <algorithm>
#include <cstdio>
#include <future>
#include <vector>

namespace elvane::render
{
namespace
{
/** Passes over the mix the level search may take, and how close (LU) to the target it stops. */
constexpr int levelRounds = 6;
constexpr double levelToleranceLu = 0.1;
/** A demo that reads this much (LU) under the target is said to miss it. */
constexpr double targetSlackLu = 0.5;
/** A second MP3 aims as far under the ceiling as the limiter does, for what its encoding adds anew (a
    little more than before, the harder the limiter then works); it is made again once its peak is this
    close (dB) to the ceiling or its loudness this far (LU) from where it should be, at most so often. */
constexpr double mp3MarginDb = limiterMarginDb;
constexpr double mp3SlackDb = 0.05;
constexpr double mp3LoudnessSlackLu = 0.4;
/** The second MP3's level search stops this close (LU) to its aim: each tenth closer costs more limiting
    than the WAV had. */
constexpr double mp3LevelToleranceLu = 0.2;
constexpr int mp3Rounds = 3;

double dbToGain (double db) { return std::pow (10.0, db / 20.0); }

/** Integrated loudness of a stream measured a stretch at a time, each on the thread that limited it: stretch
    i goes to meter i modulo the number of meters, which is the number of stretches worked on at once, so no
    two threads share a meter, and the blocks of all meters are gated together at the end. A meter's blocks
    across the end of one of its stretches and the start of the next mix two places, a few in a hundred:
    close enough to aim the gain by, and quick, as the stretches no longer wait for one meter. The files
    themselves are measured whole afterwards. */
class StretchLoudness
{
public:
    StretchLoudness (size_t meters, int rate) : meters (std::max<size_t> (1, meters), LoudnessMeter (rate, 2)) { }

    void add (size_t stretch, const float* frames, long count) { meters[stretch % meters.size()].add (frames, count); }

    double lufs() const
    {
        std::vector<const LoudnessMeter*> all;
        for (const auto& m : meters)
            all.push_back (&m);
        return LoudnessMeter::integrated (all);
    }

private:
    std::vector<LoudnessMeter> meters;
};
} // namespace

DemoWriter::DemoWriter (Input input, Progress p, Warning w)
    : in (std::move (input)), progress (std::move (p)), warning (std::move (w))
{
}

bool DemoWriter::seeksLevel() const
{
    return in.limiter && in.target == OutputTarget::youtube && std::isfinite (in.mixLufs);
}

StretchOptions DemoWriter::options (const Stream& s) const
{
    StretchOptions o;
    o.sampleRate = in.sampleRate;
    o.gain = static_cast<float> (dbToGain (s.gainDb));
    o.limit = in.limiter;
    o.ceiling = dbToGain (s.ceilingDb);
    // A few stretches in flight keep the writers busy; more would only cost memory.
    o.threads = std::min (in.threads, 4);
    return o;
}

DemoWriter::Stream DemoWriter::levelled (Stream s, double target, double tolerance, double& lufs, double& slope) const
{
    // Up to the gain at which the mix's loudest peak meets the ceiling nothing is limited: its loudness is the
    // mix's own plus the gain.
    const double onsetDb = s.ceilingDb - in.mixPeakDb;
    LevelSearch search (target, tolerance, { onsetDb, in.mixLufs + onsetDb }, slope);
    for (int round = 0; round < levelRounds; ++round)
    {
        auto o = options (s);
        // Nothing waits for a measuring pass's stretches but the meters: all the threads can take them.
        o.threads = in.threads;
        StretchLoudness meter (static_cast<size_t> (o.threads), in.sampleRate);
        o.eachStretch = [&meter] (size_t i, const float* f, long n) { meter.add (i, f, n); };
        limitInStretches (
            in.mix, in.frames, o, [] (const float*, long) { return true; }, nullptr);
        const double read = meter.lufs();
        if (!std::isfinite (read))
            break;
        search.add ({ s.gainDb, read });
        const double next = search.next();
        if (!std::isfinite (next))
            break;
        s.gainDb = next;
    }
    // The best try, not the last: a search that could not reach the target ends where it came closest
    // without more limiting than stays musical.
    const LevelTry best = search.best();
    if (std::isfinite (best.gainDb))
        s.gainDb = best.gainDb;
    lufs = best.lufs;
    slope = search.slope();
    return s;
}

bool DemoWriter::writeFiles (const Stream& s,
                             const DemoFiles& files,
                             int from,
                             int to,
                             const std::string& message,
                             std::string& error,
                             LimiterTally* tally) const
{
    WavWriter wav;
    Mp3Writer mp3;
    const bool wantWav = !files.wav.empty(), wantMp3 = !files.mp3.empty();
    if (wantWav && !wav.open (files.wav, in.sampleRate, 2, error))
        return false;
    if (wantMp3
        && !mp3.open (
            files.mp3, in.sampleRate, 2, { files.title, files.artist, files.album, files.chapters }, error, in.threads))
        return false;
    const float trim = static_cast<float> (dbToGain (s.trimDb));
    std::vector<float> trimmed;
    auto o = options (s);
    if (tally != nullptr)
        o.eachGain = [tally] (long first, const float* gains, long count) { tally->add (first, gains, count); };
    const bool written = limitInStretches (
        in.mix,
        in.frames,
        o,
        [&] (const float* f, long n)
        {
            if (s.trimDb != 0)
            {
                trimmed.assign (f, f + 2 * n);
                for (auto& v : trimmed)
                    v *= trim;
                f = trimmed.data();
            }
            return (!wantWav || wav.write (f, n)) && (!wantMp3 || mp3.write (f, n));
        },
        [&] (long frames)
        {
            // The MP3 encoder runs behind the reading; its count is the honest one.
            const long long enc = wantMp3 ? mp3.framesDone() : frames;
            if (progress)
                progress (
                    from
                        + static_cast<int> ((to - from) * std::min<long long> (enc, frames) / std::max (1L, in.frames)),
                    message);
        });
    std::string why;
    const bool wavOk = !wantWav || wav.close (why);
    if (!wavOk)
        error = why;
    const bool mp3Ok = !wantMp3 || mp3.close (why);
    if (!mp3Ok && error.empty())
        error = why;
    return written && wavOk && mp3Ok;
}

bool DemoWriter::measure (const DemoFiles& files, FileLevels& wav, FileLevels& mp3, std::string& error) const
{
    // The two files side by side, each on half of the threads.
    const int share = std::max (1, in.threads / 2);
    auto one = [share] (const std::filesystem::path& file, FileLevels& out, std::string& why)
    { return file.empty() || measureFile (file, out, why, share); };
    std::string wavWhy, mp3Why;
    auto wavDone = std::async (std::launch::async, one, std::cref (files.wav), std::ref (wav), std::ref (wavWhy));
    const bool mp3Ok = one (files.mp3, mp3, mp3Why);
    const bool wavOk = wavDone.get();
    if (wavOk && mp3Ok)
        return true;
    const auto& [file, why] = wavOk ? std::make_pair (files.mp3, mp3Why) : std::make_pair (files.wav, wavWhy);
    error = tr ("Can't read back {0}: {1}", { file.filename().string(), why });
    return false;
}

bool DemoWriter::keepMp3Ceiling (Stream again,
                                 double encodedLufs,
                                 double slope,
                                 const DemoFiles& files,
                                 FileLevels& mp3,
                                 std::string& error) const
{
    // Encoding adds peaks the limiter never saw: the MP3 is made again from a stream limited that much
    // lower. The lower ceiling costs some loudness, which more gain gives back, but only as far as the MP3
    // would otherwise stray from where it should be (the target, or what it read before; aimed over it by
    // what the encoder's low-pass takes off): more gain is more limiting, on which the encoder adds more
    // peaks. Should it still read over the ceiling, the last time it is played that much softer instead,
    // which its peaks follow exactly. A demo that misses the YouTube level keeps what the stream it was made
    // from reached: the MP3 is not pressed harder than the WAV beside it.
    const bool missed = std::isfinite (encodedLufs) && encodedLufs < youtubeLufs - targetSlackLu;
    const double keep = in.target != OutputTarget::youtube ? mp3.lufs : missed ? encodedLufs : youtubeLufs;
    const bool relevel = in.limiter && std::isfinite (in.mixLufs) && std::isfinite (keep);
    DemoFiles mp3Only = files;
    mp3Only.wav.clear();
    auto misses = [&] {
        return mp3.truePeakDb > ceilingDbtp - mp3SlackDb
               || (relevel && std::abs (mp3.lufs - keep) > mp3LoudnessSlackLu);
    };
    for (int round = 0; round < mp3Rounds && misses(); ++round)
    {
        const bool last = round + 1 == mp3Rounds;
        const double over = mp3.truePeakDb - (ceilingDbtp - mp3MarginDb);
        if (last && over <= 0)
            break;
        const int from = 88 + 4 * round;
        const auto message = tr ("Encoding the MP3 again with more headroom");
        if (progress)
            progress (from, message);
        if (over > 0 && in.limiter && !last)
            again.ceilingDb -= over;
        else if (over > 0)
            again.trimDb -= over;
        if (relevel && !last)
        {
            const double lost = std::isfinite (encodedLufs) && std::isfinite (mp3.lufs) ? encodedLufs - mp3.lufs : 0.0;
            again = levelled (again, keep + lost, mp3LevelToleranceLu, encodedLufs, slope);
        }
        FileLevels none;
        if (!writeFiles (again, mp3Only, from, from + 3, message, error) || !measure (mp3Only, none, mp3, error))
            return false;
    }
    return true;
}

void DemoWriter::warnShortOfTarget (double lufs, double gainDb) const
{
    if (in.target != OutputTarget::youtube || !warning || !std::isfinite (in.mixLufs) || !std::isfinite (lufs)
        || lufs >= youtubeLufs - targetSlackLu)
        return;
    char reached[16];
    std::snprintf (reached, sizeof (reached), "%.1f", lufs);
    if (gainDb >= maxBoostDb - 0.05)
        warning (tr ("The demo reaches only {0} LUFS: a demo this quiet is raised by {1} dB at most",
                     { reached, std::to_string (static_cast<int> (maxBoostDb)) }));
    else if (in.limiter)
        warning (tr ("With the limiter the demo reaches only {0} LUFS: more gain would only make the limiter pump",
                     { reached }));
    else
        warning (tr ("Without the limiter the demo reaches only {0} LUFS under the -1 dBTP ceiling", { reached }));
}

bool DemoWriter::write (const DemoFiles& files, RenderResult& result, std::string& error) const
{
    Stream stream;
    stream.gainDb = outputGainDb (in.target, in.mixLufs, in.mixPeakDb + meterMarginDb, in.limiter);
    double lufs = -HUGE_VAL, slope = 1.0; // of the stream, where a pass measured it
    // A limiter that has much to do takes some loudness with it: measure and correct.
    if (seeksLevel() && in.mixPeakDb + stream.gainDb > stream.ceilingDb)
    {
        if (progress)
            progress (50, tr ("Adjusting the level"));
        stream = levelled (stream, youtubeLufs, levelToleranceLu, lufs, slope);
    }

    // What the limiter does to each section is that of the files as first written: the WAV keeps it.
    LimiterTally tally (in.sectionStarts, in.sampleRate);
    if (!writeFiles (stream, files, 55, 85, tr ("Writing WAV and MP3"), error, in.limiter ? &tally : nullptr))
        return false;
    result.limiting = tally.result();
    if (progress)
        progress (85, tr ("Measuring the files"));
    FileLevels wav, mp3;
    if (!measure (files, wav, mp3, error))
        return false;

    const bool wantWav = !files.wav.empty(), wantMp3 = !files.mp3.empty();
    if (wantMp3 && !keepMp3Ceiling (stream, wantWav ? wav.lufs : lufs, slope, files, mp3, error))
        return false;

    const FileLevels& main = wantWav ? wav : mp3;
    warnShortOfTarget (main.lufs, stream.gainDb);
    result.lufs = main.lufs;
    result.truePeakDb = main.truePeakDb;
    result.lra = main.lra;
    if (wantMp3)
    {
        result.mp3Lufs = mp3.lufs;
        result.mp3TruePeakDb = mp3.truePeakDb;
    }
    result.gainDb = stream.gainDb;
    return true;
}
} // namespace elvane::render
