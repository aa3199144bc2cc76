#include "video/SoundAnalyzer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <fftw3.h>
#include <mutex>

namespace elvane::video
{
namespace
{
// FFTW's planner is not thread-safe; plans are made under one lock.
std::mutex& plannerLock()
{
    static std::mutex m;
    return m;
}
constexpr int ringSize = 1 << 15;
} // namespace

SoundAnalyzer::SoundAnalyzer (int sampleRate, double framesPerSecond) : rate (sampleRate), fps (framesPerSecond)
{
    ring.assign (ringSize, 0.0f);
    in = fftwf_alloc_real (fftSize);
    out = fftwf_alloc_complex (fftSize / 2 + 1);
    {
        std::lock_guard<std::mutex> g (plannerLock());
        plan = fftwf_plan_dft_r2c_1d (fftSize, in, static_cast<fftwf_complex*> (out), FFTW_ESTIMATE);
    }
    window.resize (fftSize);
    for (int i = 0; i < fftSize; ++i)
        window[i] = 0.5f - 0.5f * std::cos (2.0f * (float) M_PI * i / (fftSize - 1));

    // Log-spaced bands; each gets at least one bin.
    const double f0 = 40.0, f1 = 16000.0, binHz = (double) rate / fftSize;
    bandLo.resize (SoundFrame::bands);
    bandHi.resize (SoundFrame::bands);
    for (int b = 0; b < SoundFrame::bands; ++b)
    {
        const double lo = f0 * std::pow (f1 / f0, (double) b / SoundFrame::bands);
        const double hi = f0 * std::pow (f1 / f0, (double) (b + 1) / SoundFrame::bands);
        bandLo[b] = std::clamp ((int) std::floor (lo / binHz), 1, fftSize / 2);
        bandHi[b] = std::clamp ((int) std::ceil (hi / binHz), bandLo[b] + 1, fftSize / 2 + 1);
    }
}

SoundAnalyzer::~SoundAnalyzer()
{
    {
        std::lock_guard<std::mutex> g (plannerLock());
        fftwf_destroy_plan (plan);
    }
    fftwf_free (in);
    fftwf_free (out);
}

void SoundAnalyzer::push (const float* stereo, int frames)
{
    for (int i = 0; i < frames; ++i)
        ring[(size_t) ((total + i) & (ringSize - 1))] = 0.5f * (stereo[2 * i] + stereo[2 * i + 1]);
    total += frames;
}

float SoundAnalyzer::sampleAt (long long pos) const
{
    if (pos < 0 || pos >= total || pos < total - ringSize)
        return 0.0f;
    return ring[(size_t) (pos & (ringSize - 1))];
}

SoundFrame SoundAnalyzer::frameAt (long long centre)
{
    const long long start = centre - fftSize / 2;
    double sumSq = 0;
    for (int i = 0; i < fftSize; ++i)
    {
        const float s = sampleAt (start + i);
        sumSq += (double) s * s;
        in[i] = s * window[i];
    }
    fftwf_execute (plan);
    const auto* bins = static_cast<const fftwf_complex*> (out);

    // Per-frame smoothing that behaves the same at 30 and 60 fps: fast attack, slower release.
    const float dt = (float) (1.0 / fps);
    const float attack = 1.0f - std::exp (-dt / 0.035f);
    const float release = 1.0f - std::exp (-dt / 0.22f);
    const double norm = 2.0 / (fftSize * 0.5); // Hann coherent gain 0.5
    float bass = 0;
    std::array<double, SoundFrame::bands> dbs {};
    double loudest = -120;
    for (int b = 0; b < SoundFrame::bands; ++b)
    {
        double peak = 0;
        for (int k = bandLo[b]; k < bandHi[b]; ++k)
            peak = std::max (peak, (double) bins[k][0] * bins[k][0] + (double) bins[k][1] * bins[k][1]);
        const double mag = std::sqrt (peak) * norm;
        // Pink-ish tilt so the highs are not always flat.
        const double tilt = 3.0 * std::log2 (1.0 + b * 0.25);
        dbs[(size_t) b] = 20.0 * std::log10 (mag + 1e-9) + tilt;
        loudest = std::max (loudest, dbs[(size_t) b]);
    }
    // The scale follows the music: up at once, down over a few seconds, never below a floor for silence.
    const double fall = 6.0 * dt; // dB per frame
    peakDb = std::max ({ loudest, peakDb - fall, -48.0 });
    const double range = 54.0;
    for (int b = 0; b < SoundFrame::bands; ++b)
    {
        const float v = (float) std::clamp ((dbs[(size_t) b] - (peakDb - range)) / range, 0.0, 1.0);
        float& s = state.spectrum[(size_t) b];
        s += (v > s ? attack : release) * (v - s);
        if (b < 6)
            bass = std::max (bass, v);
    }
    const double rms = std::sqrt (sumSq / fftSize);
    const float lvl = (float) std::clamp ((20.0 * std::log10 (rms + 1e-9) + 48.0) / 48.0, 0.0, 1.0);
    state.level += (lvl > state.level ? attack : release) * (lvl - state.level);
    state.bass += (bass > state.bass ? attack : release) * (bass - state.bass);
    state.flow += dt * (0.35f + 1.4f * state.level * state.level);

    // The waveform: a 40 ms slice around the frame, taken at a zero crossing so the scope does not jitter.
    const int span = std::min (fftSize, rate / 25);
    long long w0 = centre - span / 2;
    for (int k = 0; k < span / 4; ++k)
        if (sampleAt (w0 + k - 1) <= 0.0f && sampleAt (w0 + k) > 0.0f)
        {
            w0 += k;
            break;
        }
    float peak = 0;
    for (int i = 0; i < SoundFrame::wavePoints; ++i)
        peak = std::max (peak, std::abs (sampleAt (w0 + (long long) i * span / SoundFrame::wavePoints)));
    wavePeak = std::max ({ peak, wavePeak * (1.0f - 0.5f * dt), 0.02f });
    // The trace is scaled to the recent peak, so quiet and loud masters draw alike.
    for (int i = 0; i < SoundFrame::wavePoints; ++i)
        state.wave[(size_t) i] =
            std::clamp (sampleAt (w0 + (long long) i * span / SoundFrame::wavePoints) / wavePeak, -1.0f, 1.0f);
    return state;
}
} // namespace elvane::video
