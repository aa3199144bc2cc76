#include "analysis/BarFeatures.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace elvane
{
namespace
{
using Vec = std::vector<double>;

constexpr size_t beatsPerBar = 4;
/** Below this many beats a minute a pulse is taken for every other beat. */
constexpr double slowPulseBpm = 100.0;

void zscore (Vec& v)
{
    if (v.empty())
        return;
    const double mean = std::accumulate (v.begin(), v.end(), 0.0) / (double) v.size();
    double var = 0;
    for (double x : v)
        var += (x - mean) * (x - mean);
    const double sd = std::sqrt (var / (double) v.size());
    for (double& x : v)
        x = sd > 1e-9 ? (x - mean) / sd : 0.0;
}

double dbMean (const std::vector<float>& db, size_t a, size_t b)
{
    double p = 0;
    size_t n = 0;
    for (size_t i = a; i < b && i < db.size(); ++i, ++n)
        p += std::pow (10.0, db[i] / 10.0);
    return n > 0 ? 10.0 * std::log10 (p / (double) n + 1e-12) : -120.0;
}

struct BeatFeatures
{
    std::vector<std::array<float, 12>> chroma, timbre;
    Vec energyDb, lowDb, density, onset;
    Vec seconds;
};

BeatFeatures perBeat (const FrameFeatures& f, const std::vector<double>& beatFrames, double period)
{
    BeatFeatures b;
    const size_t n = f.size();
    for (size_t i = 0; i < beatFrames.size(); ++i)
    {
        // frames whose window centre lies after the beat's attack
        const double lag = (FrameFeatures::windowSize / 2 - FrameFeatures::hop / 2) / (double) FrameFeatures::hop;
        const auto a = (size_t) std::max (0.0, std::round (beatFrames[i] + lag));
        const double endF = (i + 1 < beatFrames.size() ? beatFrames[i + 1] : beatFrames[i] + period) + lag;
        const auto e = std::min (n, (size_t) std::max ((double) a + 1, std::round (endF)));
        std::array<float, 12> c {}, t {};
        double dens = 0, on = 0;
        for (size_t k = a; k < e; ++k)
        {
            for (int j = 0; j < 12; ++j)
            {
                c[(size_t) j] += f.chroma[k][(size_t) j];
                t[(size_t) j] += f.timbre[k][(size_t) j];
            }
            dens += f.density[k];
            on += f.onset[k];
        }
        const double cnt = (double) std::max<size_t> (1, e - a);
        float len = 0;
        for (auto& v : c)
            len += v * v;
        len = std::sqrt (len);
        for (auto& v : c)
            v = len > 1e-9f ? v / len : 0.0f;
        for (auto& v : t)
            v = (float) (v / cnt);
        b.chroma.push_back (c);
        b.timbre.push_back (t);
        b.energyDb.push_back (dbMean (f.energyDb, a, e));
        b.lowDb.push_back (dbMean (f.lowDb, a, std::min (e, a + 4))); // the attack at the beat
        b.density.push_back (dens / cnt);
        b.onset.push_back (on / cnt);
        b.seconds.push_back (FrameFeatures::onsetTimeOf (beatFrames[i]));
    }
    return b;
}

// Harmony changes and kick attacks fall on the first beat of a bar: the phase of the
// four-beat grid that collects most of both is the downbeat.
int downbeatPhase (const BeatFeatures& b)
{
    const size_t n = b.chroma.size();
    if (n < 8)
        return 0;
    Vec change (n, 0.0), low (n, 0.0);
    for (size_t i = 2; i + 2 <= n; ++i)
    {
        std::array<float, 12> before {}, after {};
        for (int j = 0; j < 12; ++j)
        {
            before[(size_t) j] = b.chroma[i - 2][(size_t) j] + b.chroma[i - 1][(size_t) j];
            after[(size_t) j] = b.chroma[i][(size_t) j] + (i + 1 < n ? b.chroma[i + 1][(size_t) j] : 0.0f);
        }
        change[i] = 1.0 - cosine (before.data(), after.data(), 12);
    }
    for (size_t i = 1; i + 1 < n; ++i)
        low[i] = std::max (0.0, b.lowDb[i] - 0.5 * (b.lowDb[i - 1] + b.lowDb[i + 1]));
    zscore (change);
    zscore (low);
    double best = -1e30;
    int phase = 0;
    for (int p = 0; p < 4; ++p)
    {
        double s = 0;
        int cnt = 0;
        for (size_t i = (size_t) p; i < n; i += 4, ++cnt)
            s += change[i] + 0.5 * low[i];
        s /= std::max (1, cnt);
        if (s > best)
        {
            best = s;
            phase = p;
        }
    }
    return phase;
}

} // namespace

void standardise (std::vector<double>& v) { zscore (v); }

double cosine (const float* a, const float* b, size_t n)
{
    double ab = 0, aa = 0, bb = 0;
    for (size_t i = 0; i < n; ++i)
    {
        ab += (double) a[i] * b[i];
        aa += (double) a[i] * a[i];
        bb += (double) b[i] * b[i];
    }
    return aa > 1e-12 && bb > 1e-12 ? ab / std::sqrt (aa * bb) : 0.0;
}

namespace
{
/** The beat grid the bars are laid on, in feature frames. */
struct Grid
{
    std::vector<double> beatFrames;
    double period = 0;
};

Grid beatGrid (const FrameFeatures& f, const Beats& beats)
{
    Grid g { beats.frames, beats.period };
    if (g.beatFrames.size() < 8 || g.period <= 0)
    {
        // no pulse (ambient, silence): a plain half-second grid
        g.period = 0.5 / FrameFeatures::frameSeconds();
        g.beatFrames.clear();
        for (double x = 0; x < (double) f.size(); x += g.period)
            g.beatFrames.push_back (x);
    }
    // A slow pulse may be every other beat of a fast song, and then a bar of four of them
    // would hold two real bars and miss every other downbeat. Halving the grid keeps every
    // real downbeat on it; a truly slow song only gets twice as many places to start.
    if (60.0 / (g.period * FrameFeatures::frameSeconds()) < slowPulseBpm)
    {
        std::vector<double> finer;
        for (size_t i = 0; i < g.beatFrames.size(); ++i)
        {
            finer.push_back (g.beatFrames[i]);
            const double next = i + 1 < g.beatFrames.size() ? g.beatFrames[i + 1] : g.beatFrames[i] + g.period;
            finer.push_back (0.5 * (g.beatFrames[i] + next));
        }
        g.beatFrames = std::move (finer);
        g.period *= 0.5;
    }
    return g;
}

/** Each bar's features from the beats of it. */
void addBar (Bars& s, const BeatFeatures& b, size_t first)
{
    const size_t last = std::min (b.chroma.size(), first + beatsPerBar);
    std::array<float, 48> chroma {};
    std::array<double, 12> t {};
    double p = 0, d = 0;
    for (size_t i = first; i < last; ++i)
    {
        for (int j = 0; j < 12; ++j)
        {
            chroma[(size_t) ((i - first) * 12 + (size_t) j)] = b.chroma[i][(size_t) j];
            t[(size_t) j] += b.timbre[i][(size_t) j];
        }
        p += std::pow (10.0, b.energyDb[i] / 10.0);
        d += b.density[i];
    }
    const double cnt = (double) std::max<size_t> (1, last - first);
    for (auto& v : t)
        v /= cnt;
    s.downbeats.push_back (std::max (0.0, b.seconds[first]));
    s.chroma.push_back (chroma);
    s.timbre.push_back (t);
    s.energyDb.push_back (10.0 * std::log10 (p / cnt + 1e-12));
    s.density.push_back (d / cnt);
}
} // namespace

Bars barsOf (const FrameFeatures& f, const Beats& beats)
{
    Bars s;
    if (f.size() == 0)
        return s;
    const Grid grid = beatGrid (f, beats);
    const BeatFeatures b = perBeat (f, grid.beatFrames, grid.period);
    s.barSeconds = beatsPerBar * grid.period * FrameFeatures::frameSeconds();
    for (size_t i = (size_t) downbeatPhase (b); i < b.chroma.size(); i += beatsPerBar)
        addBar (s, b, i);

    // timbre distances are taken on standardised coefficients
    for (size_t j = 0; j < 12; ++j)
    {
        Vec col (s.size());
        for (size_t m = 0; m < s.size(); ++m)
            col[m] = s.timbre[m][j];
        zscore (col);
        for (size_t m = 0; m < s.size(); ++m)
            s.timbre[m][j] = col[m];
    }
    return s;
}
} // namespace elvane
