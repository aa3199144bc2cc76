#include "analysis/Structure.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace elvane
{
namespace
{
using Vec = std::vector<double>;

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

// A user is offered this many choices wherever the track has room for them.
constexpr size_t choicesKept = 3;

bool apart (double a, double b, double section) { return std::fabs (a - b) >= section - 1e-6; }

// How many more starts of `pool` (ascending) fit beside `chosen`, each a section from every
// other: taking the earliest that fits each time, which no other choice beats.
size_t roomBeside (const std::vector<double>& pool, const std::vector<double>& chosen, double section)
{
    size_t n = 0;
    double last = -1e300;
    for (double t : pool)
    {
        if (t - last < section - 1e-6)
            continue;
        if (std::all_of (chosen.begin(), chosen.end(), [&] (double o) { return apart (o, t, section); }))
        {
            ++n;
            last = t;
        }
    }
    return n;
}
} // namespace

Structure analyseStructure (const FrameFeatures& f, const Beats& beats, double duration, const HighlightWeights& w)
{
    Structure s;
    const size_t frames = f.size();
    if (frames == 0 || duration <= 0)
        return s;

    std::vector<double> beatFrames = beats.frames;
    double period = beats.period;
    if (beatFrames.size() < 8 || period <= 0)
    {
        // no pulse (ambient, silence): a plain half-second grid
        period = 0.5 / FrameFeatures::frameSeconds();
        beatFrames.clear();
        for (double x = 0; x < (double) frames; x += period)
            beatFrames.push_back (x);
    }
    // A slow pulse may be every other beat of a fast song, and then a bar of four of them
    // would hold two real bars and miss every other downbeat. Halving the grid keeps every
    // real downbeat on it; a truly slow song only gets twice as many places to start.
    if (60.0 / (period * FrameFeatures::frameSeconds()) < 100.0)
    {
        std::vector<double> finer;
        for (size_t i = 0; i < beatFrames.size(); ++i)
        {
            finer.push_back (beatFrames[i]);
            const double next = i + 1 < beatFrames.size() ? beatFrames[i + 1] : beatFrames[i] + period;
            finer.push_back (0.5 * (beatFrames[i] + next));
        }
        beatFrames = std::move (finer);
        period *= 0.5;
    }
    const BeatFeatures b = perBeat (f, beatFrames, period);
    const int phase = downbeatPhase (b);

    // bars: four beats from each downbeat
    std::vector<size_t> barBeat;
    for (size_t i = (size_t) phase; i + 1 < b.chroma.size() + 1; i += 4)
        barBeat.push_back (i);
    const size_t nb = barBeat.size();
    s.barSeconds = 4.0 * period * FrameFeatures::frameSeconds();
    for (size_t m = 0; m < nb; ++m)
        s.downbeats.push_back (std::max (0.0, b.seconds[barBeat[m]]));
    if (nb == 0)
        return s;

    std::vector<std::array<float, 48>> chroma (nb);
    std::vector<std::array<double, 12>> timbre (nb);
    Vec energy (nb), density (nb);
    for (size_t m = 0; m < nb; ++m)
    {
        const size_t first = barBeat[m], last = std::min (b.chroma.size(), first + 4);
        std::array<double, 12> t {};
        double p = 0, d = 0;
        for (size_t i = first; i < last; ++i)
        {
            for (int j = 0; j < 12; ++j)
            {
                chroma[m][(size_t) ((i - first) * 12 + (size_t) j)] = b.chroma[i][(size_t) j];
                t[(size_t) j] += b.timbre[i][(size_t) j];
            }
            p += std::pow (10.0, b.energyDb[i] / 10.0);
            d += b.density[i];
        }
        const double cnt = (double) std::max<size_t> (1, last - first);
        for (auto& v : t)
            v /= cnt;
        timbre[m] = t;
        energy[m] = 10.0 * std::log10 (p / cnt + 1e-12);
        density[m] = d / cnt;
    }

    // timbre distances on standardised coefficients
    for (int j = 0; j < 12; ++j)
    {
        Vec col (nb);
        for (size_t m = 0; m < nb; ++m)
            col[m] = timbre[m][(size_t) j];
        zscore (col);
        for (size_t m = 0; m < nb; ++m)
            timbre[m][(size_t) j] = col[m];
    }
    auto timbreDist2 = [&] (size_t i, size_t j)
    {
        double d2 = 0;
        for (int k = 0; k < 12; ++k)
            d2 += std::pow (timbre[i][(size_t) k] - timbre[j][(size_t) k], 2.0);
        return d2;
    };
    // A mix of an hour or more would need a table the square of its bar count: its bars are
    // compared on demand instead, and the song-wide repetition search is left out.
    const bool table = nb <= 1500;
    Vec someD;
    for (size_t i = 0; i < nb; ++i)
        for (size_t j = i + 1; j < nb; j += table ? 1 : std::max<size_t> (1, nb / 64))
            someD.push_back (timbreDist2 (i, j));
    double medD = 1.0;
    if (!someD.empty())
    {
        std::nth_element (someD.begin(), someD.begin() + (long) someD.size() / 2, someD.end());
        medD = std::max (1e-6, someD[someD.size() / 2]);
    }
    Vec().swap (someD);
    auto pairSim = [&] (size_t i, size_t j)
    {
        const double c = cosine (chroma[i].data(), chroma[j].data(), 48);
        return 0.5 * c * c + 0.5 * std::exp (-timbreDist2 (i, j) / medD);
    };
    std::vector<float> sim (table ? nb * nb : 0, 0.0f);
    if (table)
        for (size_t i = 0; i < nb; ++i)
            for (size_t j = i; j < nb; ++j)
                sim[i * nb + j] = sim[j * nb + i] = (float) pairSim (i, j);
    auto S = [&] (long i, long j)
    { return table ? (double) sim[(size_t) i * nb + (size_t) j] : pairSim ((size_t) i, (size_t) j); };

    // novelty: a checkerboard kernel along the diagonal (4 bars each side)
    const long K = 4, n = (long) nb;
    Vec novelty (nb, 0.0);
    for (long i = 0; i < n; ++i)
    {
        double acc = 0, wsum = 0;
        for (long a = -K; a < K; ++a)
            for (long c = -K; c < K; ++c)
            {
                const long x = i + a, y = i + c;
                if (x < 0 || y < 0 || x >= n || y >= n)
                    continue;
                const double g = std::exp (-((a + 0.5) * (a + 0.5) + (c + 0.5) * (c + 0.5)) / (2.0 * K * K * 0.5));
                const double sign = ((a < 0) == (c < 0)) ? 1.0 : -1.0;
                acc += sign * g * S (x, y);
                wsum += g;
            }
        novelty[(size_t) i] = wsum > 0 ? acc / wsum : 0.0;
    }

    // repetition of the following bars somewhere else in the song
    const long W = 8;
    Vec repetition (nb, 0.0), after (nb, 0.0), rise (nb, 0.0), dens (nb, 0.0);
    for (long i = 0; i < n; ++i)
    {
        double best = 0;
        for (long j = 0; table && j < n; ++j)
        {
            if (std::labs (j - i) < W / 2)
                continue;
            const long len = std::min ({ W, n - i, n - j });
            if (len < W / 2)
                continue;
            double acc = 0;
            for (long k = 0; k < len; ++k)
                acc += S (i + k, j + k);
            best = std::max (best, acc / (double) len);
        }
        repetition[(size_t) i] = best;

        const long e = std::min (n, i + W);
        double p = 0;
        for (long k = i; k < e; ++k)
            p += std::pow (10.0, energy[(size_t) k] / 10.0);
        after[(size_t) i] = 10.0 * std::log10 (p / (double) std::max (1L, e - i) + 1e-12);

        auto span = [&] (long a, long z)
        {
            a = std::clamp (a, 0L, n);
            z = std::clamp (z, 0L, n);
            double q = 0;
            for (long k = a; k < z; ++k)
                q += std::pow (10.0, energy[(size_t) k] / 10.0);
            return z > a ? 10.0 * std::log10 (q / (double) (z - a) + 1e-12) : -120.0;
        };
        // the first bars have no "before" to rise from
        rise[(size_t) i] = i < 2 ? 0.0 : std::min (w.riseCapDb, span (i, i + 2) - span (i - 2, i));

        double d = 0;
        for (long k = i; k < e; ++k)
            d += density[(size_t) k];
        dens[(size_t) i] = d / (double) std::max (1L, e - i);
    }

    Vec zAfter = after, zRep = repetition, zNov = novelty, zRise = rise, zDens = dens;
    zscore (zAfter);
    zscore (zRep);
    zscore (zNov);
    zscore (zRise);
    zscore (zDens);

    const double openingEnd = std::min (w.openingSeconds, w.openingShare * duration);
    Vec score (nb, 0.0);
    for (size_t m = 0; m < nb; ++m)
    {
        const double t = s.downbeats[m];
        // loudness and fullness after the start weigh most; a rise into it and its return later help
        double v = w.loudnessAfter * zAfter[m] + w.repetition * zRep[m] + w.novelty * zNov[m] + w.rise * zRise[m]
                   + w.density * zDens[m];
        // the song must be under way
        if (t < openingEnd)
            v -= w.openingPenalty;
        score[m] = v;
    }

    // prefer the first strong entry of the best section over its later repeats
    if (nb > 0)
    {
        const size_t best = (size_t) (std::max_element (score.begin(), score.end()) - score.begin());
        auto repeatsBest = [&] (size_t j)
        {
            const long len = std::min ({ W, n - (long) j, n - (long) best });
            if (len < W / 2 || (long) best - (long) j < W / 2)
                return false;
            double acc = 0;
            for (long k = 0; k < len; ++k)
                acc += S ((long) j + k, (long) best + k);
            return acc / (double) len > w.repeatSimilarity && score[j] > score[best] - w.repeatScoreGap
                   && s.downbeats[j] >= openingEnd;
        };
        for (size_t j = 0; j < best; ++j)
            if (repeatsBest (j))
            {
                score[j] = score[best] + 0.01;
                break;
            }
    }

    for (size_t m = 0; m < nb; ++m)
        s.starts.push_back ({ s.downbeats[m], score[m] });
    std::stable_sort (s.starts.begin(),
                      s.starts.end(),
                      [] (const StartCandidate& a, const StartCandidate& c) { return a.score > c.score; });
    return s;
}

std::vector<double> chooseCandidates (const std::vector<StartCandidate>& scored,
                                      double duration,
                                      double section,
                                      const ClosingFade& fade,
                                      const HighlightWeights& w,
                                      int maxCount)
{
    std::vector<double> out;
    if (duration <= 0)
        return { 0.0 };
    const double latest = duration - section;
    if (latest <= 0)
        return { 0.0 };

    // A section that runs into the closing fade ends where the music is going away; the
    // scores cannot know that, as they do not know the section's length.
    std::vector<StartCandidate> starts = scored;
    for (auto& c : starts)
        c.score -= w.fadePenalty * fade.depthAt (c.seconds + section - w.fadeGraceSeconds, w.fadeRampSeconds);
    std::stable_sort (starts.begin(),
                      starts.end(),
                      [] (const StartCandidate& a, const StartCandidate& b) { return a.score > b.score; });
    std::vector<double> pool;
    for (const auto& c : starts)
        if (c.seconds >= 0 && c.seconds <= latest + 1e-6)
            pool.push_back (c.seconds);
    std::sort (pool.begin(), pool.end());

    // Best first, each a section from the others; until there are enough choices, a start is
    // passed over when taking it would leave no room for them.
    size_t wanted = 0;
    for (const auto& c : starts)
    {
        if ((int) out.size() >= maxCount)
            break;
        if (c.seconds < 0 || c.seconds > latest + 1e-6
            || !std::all_of (out.begin(), out.end(), [&] (double o) { return apart (o, c.seconds, section); }))
            continue;
        out.push_back (c.seconds);
        if (out.size() == 1)
            wanted = std::min ({ choicesKept, (size_t) std::max (1, maxCount), 1 + roomBeside (pool, out, section) });
        else if (out.size() < wanted && out.size() + roomBeside (pool, out, section) < wanted)
            out.pop_back();
    }
    if (out.empty())
    {
        // nothing scored fits: the latest bar start that leaves a whole section, else 0
        double best = 0;
        for (const auto& c : starts)
            if (c.seconds <= latest && c.seconds > best)
                best = c.seconds;
        out.push_back (best);
    }
    for (double& o : out)
        o = std::round (o * 1000.0) / 1000.0;
    return out;
}
} // namespace elvane
