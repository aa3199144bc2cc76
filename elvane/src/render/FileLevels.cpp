#include "render/FileLevels.h"

#include "audio/Decoder.h"

#include <algorithm>
#include <deque>
#include <ebur128.h>
#include <future>
#include <memory>
#include <numeric>
#include <vector>

extern "C"
{
#include <libavutil/channel_layout.h>
#include <libavutil/opt.h>
#include <libswresample/swresample.h>
}

namespace elvane::render
{
namespace
{
/** Input frames given to the resampler at a time, so its output stays a few hundred kilobytes. */
constexpr long resampleBlock = 4096;
/** Frames that prime the resampler of a stretch before the frames it counts: well past its filter's reach. */
constexpr long primeFrames = 256;
/** Length of a stretch measured on its own (frames; five seconds at 44.1 kHz). */
constexpr long stretchFrames = 220500;

/** Stretches start on frames where the 192 kHz grid meets the input's, so each resampler looks at the
    very instants a single one over the whole file would. */
long gridStep (int rate) { return rate / std::gcd (rate, truePeakRate); }
} // namespace

double resampledPeak (const float* in, long count, int rate, long countFrom, bool last)
{
    SwrContext* swr = nullptr;
    AVChannelLayout stereo = AV_CHANNEL_LAYOUT_STEREO;
    if (swr_alloc_set_opts2 (
            &swr, &stereo, AV_SAMPLE_FMT_FLT, truePeakRate, &stereo, AV_SAMPLE_FMT_FLT, rate, 0, nullptr)
            < 0
        || swr_init (swr) < 0)
    {
        swr_free (&swr);
        return 0.0;
    }
    // Output sample k lies at input frame k * rate / 192000 (the resampler makes up for its own delay).
    const long long skip = static_cast<long long> (countFrom) * truePeakRate / rate;
    long long produced = 0;
    double peak = 0;
    std::vector<float> out;
    auto take = [&] (const float* src, int frames)
    {
        const int room = swr_get_out_samples (swr, frames);
        out.resize (static_cast<size_t> (std::max (room, 1)) * 2);
        auto* dst = reinterpret_cast<uint8_t*> (out.data());
        const auto* from = reinterpret_cast<const uint8_t*> (src);
        const int got = swr_convert (swr, &dst, room, src != nullptr ? &from : nullptr, frames);
        for (int k = 0; k < got; ++k, ++produced)
            if (produced >= skip)
                peak = std::max ({ peak,
                                   static_cast<double> (std::abs (out[2 * static_cast<size_t> (k)])),
                                   static_cast<double> (std::abs (out[2 * static_cast<size_t> (k) + 1])) });
    };
    for (long f = 0; f < count; f += resampleBlock)
        take (in + 2 * f, static_cast<int> (std::min (resampleBlock, count - f)));
    if (last)
        take (nullptr, 0);
    swr_free (&swr);
    return peak;
}

bool measureFile (const std::filesystem::path& file, FileLevels& out, std::string& error, int threads)
{
    Decoder dec;
    if (!dec.open (file, error))
        return false;
    const int rate = dec.sourceSampleRate();
    if (rate <= 0 || !dec.setOutput (rate, 2, error))
    {
        if (error.empty())
            error = "no sample rate";
        return false;
    }
    ebur128_state* st = ebur128_init (2, static_cast<unsigned long> (rate), EBUR128_MODE_I);
    if (st == nullptr)
    {
        error = "out of memory";
        return false;
    }
    const long step = gridStep (rate);
    const long prime = (primeFrames + step - 1) / step * step;
    const long stretch = std::max (step, stretchFrames / step * step);

    // A stretch is measured together with the `prime` frames before it, kept back from the previous stretch.
    // That one counted only what its resampler could finish without later frames; this one counts from the
    // middle of the primed frames on, where its own history is already long enough. The loudness takes the
    // stretches one after the other, on a thread of its own, each after the one before.
    struct Pending
    {
        std::future<double> peak;
        std::shared_future<void> loudness;
    };
    std::deque<Pending> running;
    std::shared_future<void> lastLoudness;
    double peak = 0;
    std::vector<float> audio, buffer (static_cast<size_t> (resampleBlock) * 2);
    long primed = 0; // frames at the start of `audio` that belong to the stretch before
    bool ok = true;
    for (bool end = false; !end;)
    {
        while (static_cast<long> (audio.size() / 2) < primed + stretch)
        {
            const long n = dec.read (buffer.data(), resampleBlock);
            if (n < 0)
            {
                error = dec.lastError();
                ok = false;
            }
            if (n <= 0)
            {
                end = true;
                break;
            }
            audio.insert (audio.end(), buffer.begin(), buffer.begin() + 2 * n);
        }
        if (!ok)
            break;
        const long frames = end ? static_cast<long> (audio.size() / 2) : primed + stretch;
        auto chunk = std::make_shared<const std::vector<float>> (audio.begin(), audio.begin() + 2 * frames);
        Pending p;
        p.peak = std::async (std::launch::async,
                             [chunk, frames, rate, from = primed / 2, end]() mutable
                             {
                                 const double peak = resampledPeak (chunk->data(), frames, rate, from, end);
                                 chunk.reset();
                                 return peak;
                             });
        // A task lives on in its future with what it holds: each lets go of its stretch and of the task before
        // once done, or the chain would keep the whole file in memory.
        p.loudness = std::async (std::launch::async,
                                 [chunk, frames, from = primed, before = lastLoudness, st]() mutable
                                 {
                                     if (before.valid())
                                         before.wait();
                                     before = {};
                                     ebur128_add_frames_float (
                                         st, chunk->data() + 2 * from, static_cast<size_t> (frames - from));
                                     chunk.reset();
                                 })
                         .share();
        lastLoudness = p.loudness;
        running.push_back (std::move (p));
        const long next = frames - std::min (frames, prime);
        audio.erase (audio.begin(), audio.begin() + 2 * next);
        primed = frames - next;
        while (static_cast<int> (running.size()) > std::max (1, threads) || (end && !running.empty()))
        {
            peak = std::max (peak, running.front().peak.get());
            running.front().loudness.wait();
            running.pop_front();
        }
    }
    for (auto& r : running)
    {
        peak = std::max (peak, r.peak.get());
        r.loudness.wait();
    }

    double lufs = -HUGE_VAL;
    if (ebur128_loudness_global (st, &lufs) != EBUR128_SUCCESS || !std::isfinite (lufs))
        lufs = -HUGE_VAL;
    ebur128_destroy (&st);
    if (!ok)
        return false;
    out.lufs = lufs;
    out.truePeakDb = peak > 0 ? 20 * std::log10 (peak) : -HUGE_VAL;
    return true;
}
} // namespace elvane::render
