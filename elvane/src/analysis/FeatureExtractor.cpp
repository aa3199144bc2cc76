// A frame's spectrum is the analysis's hot loop; let the compiler vectorise it.
#pragma GCC optimize("O3")

#include "analysis/FeatureExtractor.h"

#include <algorithm>
#include <cmath>
#include <fftw3.h>
#include <mutex>

namespace elvane
{
namespace
{
constexpr int bins = FrameFeatures::windowSize / 2 + 1;

// FFTW's planner is not thread-safe; executing distinct plans is.
std::mutex& planLock()
{
    static std::mutex m;
    return m;
}

struct Tables
{
    std::vector<float> window;
    // mel filter bank: for each band the first bin and its weights
    std::array<int, FrameFeatures::bands> bandStart {};
    std::array<std::vector<float>, FrameFeatures::bands> bandWeights;
    std::vector<int> pitchClass; // per bin, -1 outside the chroma range
    int lowBins = 0;
    int pitchFirst = bins, pitchEnd = 0; // the bins that have a pitch class lie in between
    std::array<std::array<float, FrameFeatures::bands>, 12> dct {};

    Tables()
    {
        const int n = FrameFeatures::windowSize;
        const double rate = FrameFeatures::sampleRate;
        window.resize ((size_t) n);
        for (int i = 0; i < n; ++i)
            window[(size_t) i] = (float) (0.5 - 0.5 * std::cos (2.0 * M_PI * i / n));

        auto mel = [] (double f) { return 2595.0 * std::log10 (1.0 + f / 700.0); };
        auto hz = [] (double m) { return 700.0 * (std::pow (10.0, m / 2595.0) - 1.0); };
        const double lo = mel (40.0), hi = mel (8000.0);
        const int nb = FrameFeatures::bands;
        std::vector<double> edges ((size_t) nb + 2);
        for (int b = 0; b < nb + 2; ++b)
            edges[(size_t) b] = hz (lo + (hi - lo) * b / (nb + 1)) * n / rate; // in bins
        for (int b = 0; b < nb; ++b)
        {
            const double l = edges[(size_t) b], c = edges[(size_t) b + 1], r = edges[(size_t) b + 2];
            const int first = std::max (0, (int) std::floor (l));
            const int last = std::min (bins - 1, (int) std::ceil (r));
            bandStart[(size_t) b] = first;
            auto& w = bandWeights[(size_t) b];
            for (int k = first; k <= last; ++k)
            {
                double v = k < c ? (k - l) / std::max (1e-9, c - l) : (r - k) / std::max (1e-9, r - c);
                w.push_back ((float) std::max (0.0, v));
            }
            // narrow low bands may miss every bin centre: keep at least the nearest one
            if (std::all_of (w.begin(), w.end(), [] (float x) { return x <= 0; }))
            {
                bandStart[(size_t) b] = std::min (bins - 1, (int) std::lround (c));
                w.assign (1, 1.0f);
            }
        }

        pitchClass.assign (bins, -1);
        for (int k = 1; k < bins; ++k)
        {
            const double f = k * rate / n;
            if (f < 180.0 || f > 5000.0)
                continue;
            const int midi = (int) std::lround (69.0 + 12.0 * std::log2 (f / 440.0));
            pitchClass[(size_t) k] = ((midi % 12) + 12) % 12;
        }
        lowBins = (int) std::ceil (150.0 * n / rate);
        for (int k = 0; k < bins; ++k)
            if (pitchClass[(size_t) k] >= 0)
            {
                pitchFirst = std::min (pitchFirst, k);
                pitchEnd = k + 1;
            }

        for (int c = 0; c < 12; ++c)
            for (int b = 0; b < nb; ++b)
                dct[(size_t) c][(size_t) b] = (float) std::cos (M_PI * (c + 1) * (b + 0.5) / nb);
    }
};

const Tables& tables()
{
    static const Tables t;
    return t;
}
} // namespace

struct FeatureExtractor::Impl
{
    float* in = nullptr;
    fftwf_complex* out = nullptr;
    fftwf_plan plan = nullptr;
    std::vector<float> buffer; // samples not yet consumed by a full window
    std::array<float, FrameFeatures::bands> prevBands {};
    bool havePrev = false;
    std::vector<float> power = std::vector<float> (bins);
    FrameFeatures f;

    Impl()
    {
        std::lock_guard<std::mutex> g (planLock());
        in = fftwf_alloc_real (FrameFeatures::windowSize);
        out = fftwf_alloc_complex (bins);
        plan = fftwf_plan_dft_r2c_1d (FrameFeatures::windowSize, in, out, FFTW_ESTIMATE);
    }

    ~Impl()
    {
        std::lock_guard<std::mutex> g (planLock());
        fftwf_destroy_plan (plan);
        fftwf_free (in);
        fftwf_free (out);
    }

    void frame (const float* x)
    {
        const auto& t = tables();
        const int n = FrameFeatures::windowSize;
        // Element by element, in loops of their own the compiler can vectorise; the sums then run in order.
        {
            float* __restrict dst = in;
            const float* __restrict win = t.window.data();
            for (int i = 0; i < n; ++i)
                dst[i] = x[i] * win[i];
        }
        fftwf_execute (plan);

        {
            const float* __restrict spectrum = &out[0][0];
            float* __restrict pw = power.data();
            for (int k = 0; k < bins; ++k)
                pw[k] = spectrum[2 * k] * spectrum[2 * k] + spectrum[2 * k + 1] * spectrum[2 * k + 1];
        }
        double total = 0, low = 0;
        for (int k = 0; k < bins; ++k)
        {
            total += power[(size_t) k];
            if (k < t.lowBins)
                low += power[(size_t) k];
        }
        const double norm = 1.0 / ((double) n * n);
        f.energyDb.push_back ((float) (10.0 * std::log10 (total * norm + 1e-12)));
        f.lowDb.push_back ((float) (10.0 * std::log10 (low * norm + 1e-12)));

        std::array<float, FrameFeatures::bands> band {};
        float maxBand = -200;
        for (int b = 0; b < FrameFeatures::bands; ++b)
        {
            double e = 0;
            const auto& w = t.bandWeights[(size_t) b];
            const int s = t.bandStart[(size_t) b];
            for (size_t j = 0; j < w.size(); ++j)
                e += w[j] * power[(size_t) s + j];
            band[(size_t) b] = (float) (10.0 * std::log10 (e * norm + 1e-12));
            maxBand = std::max (maxBand, band[(size_t) b]);
        }
        // floor far below the loudest band, so hiss in quiet parts does not flicker
        int dense = 0;
        for (auto& v : band)
        {
            v = std::max (v, maxBand - 80.0f);
            if (v > maxBand - 30.0f)
                ++dense;
        }
        f.density.push_back ((float) dense / FrameFeatures::bands);

        float flux = 0;
        if (havePrev)
            for (int b = 0; b < FrameFeatures::bands; ++b)
                flux += std::max (0.0f, band[(size_t) b] - prevBands[(size_t) b]);
        f.onset.push_back (flux / FrameFeatures::bands);
        prevBands = band;
        havePrev = true;

        std::array<float, 12> cep {};
        for (int c = 0; c < 12; ++c)
        {
            float s = 0;
            for (int b = 0; b < FrameFeatures::bands; ++b)
                s += t.dct[(size_t) c][(size_t) b] * band[(size_t) b];
            cep[(size_t) c] = s / FrameFeatures::bands;
        }
        f.timbre.push_back (cep);

        std::array<float, 12> chroma {};
        for (int k = t.pitchFirst; k < t.pitchEnd; ++k)
            if (const int pc = t.pitchClass[(size_t) k]; pc >= 0)
                chroma[(size_t) pc] += std::sqrt (power[(size_t) k]);
        float len = 0;
        for (float v : chroma)
            len += v * v;
        len = std::sqrt (len);
        if (len > 1e-9f)
            for (auto& v : chroma)
                v /= len;
        f.chroma.push_back (chroma);
    }
};

FeatureExtractor::FeatureExtractor() : d (std::make_unique<Impl>()) { }
FeatureExtractor::~FeatureExtractor() = default;

void FeatureExtractor::add (const float* mono, long count)
{
    auto& b = d->buffer;
    b.insert (b.end(), mono, mono + count);
    size_t pos = 0;
    while (b.size() - pos >= (size_t) FrameFeatures::windowSize)
    {
        d->frame (b.data() + pos);
        pos += FrameFeatures::hop;
    }
    b.erase (b.begin(), b.begin() + (long) pos);
}

FrameFeatures FeatureExtractor::finish()
{
    // the tail: pad with silence so the last samples still get a frame
    auto& b = d->buffer;
    if (!b.empty())
    {
        b.resize (FrameFeatures::windowSize, 0.0f);
        d->frame (b.data());
        b.clear();
    }
    return std::move (d->f);
}
} // namespace elvane
