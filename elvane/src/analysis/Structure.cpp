#include "analysis/Structure.h"

#include "analysis/BarSimilarity.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace elvane
{
namespace
{
using Vec = std::vector<double>;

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

/** Bars on each side of the novelty kernel, and bars after a start that its features look at. */
constexpr long halfKernelBars = 4;
constexpr long followingBars = 8;

/** What follows each bar start, each standardised over the song's bar starts. */
struct StartFeatures
{
    Vec loudnessAfter, repetition, novelty, rise, density;
};

/** Novelty: a checkerboard kernel along the diagonal of the similarity (halfKernelBars each side). */
Vec noveltyOf (const BarSimilarity& S, long n)
{
    constexpr long K = halfKernelBars;
    Vec novelty ((size_t) n, 0.0);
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

    return novelty;
}

StartFeatures startFeatures (const Bars& bars, const BarSimilarity& S, const StructureWeights& w)
{
    const long n = (long) bars.size();
    const auto& energy = bars.energyDb;
    const auto& density = bars.density;
    const size_t nb = bars.size();
    const bool table = S.tabled();
    Vec novelty = noveltyOf (S, n);
    // repetition of the following bars somewhere else in the song
    constexpr long W = followingBars;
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

    StartFeatures f { after, repetition, novelty, rise, dens };
    for (Vec* v : { &f.loudnessAfter, &f.repetition, &f.novelty, &f.rise, &f.density })
        standardise (*v);
    return f;
}

/** The score of each bar start, from its features; the first strong entry of the best section stands
    for its later repeats. */
Vec rankStarts (const Bars& bars,
                const BarSimilarity& S,
                const StartFeatures& f,
                double duration,
                const StructureWeights& w)
{
    const size_t nb = bars.size();
    const long n = (long) nb, W = followingBars;
    const double openingEnd = std::min (w.openingSeconds, w.openingShare * duration);
    Vec score (nb, 0.0);
    for (size_t m = 0; m < nb; ++m)
    {
        const double t = bars.downbeats[m];
        // loudness and fullness after the start weigh most; a rise into it and its return later help
        double v = w.loudnessAfter * f.loudnessAfter[m] + w.repetition * f.repetition[m] + w.novelty * f.novelty[m]
                   + w.rise * f.rise[m] + w.density * f.density[m];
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
                   && bars.downbeats[j] >= openingEnd;
        };
        for (size_t j = 0; j < best; ++j)
            if (repeatsBest (j))
            {
                score[j] = score[best] + 0.01;
                break;
            }
    }

    return score;
}
} // namespace

Structure analyseStructure (const FrameFeatures& f, const Beats& beats, double duration, const StructureWeights& w)
{
    Structure s;
    if (f.size() == 0 || duration <= 0)
        return s;
    // features of each bar, then of what follows each bar start, then the ranking of the starts
    const Bars bars = barsOf (f, beats);
    s.barSeconds = bars.barSeconds;
    s.downbeats = bars.downbeats;
    if (bars.size() == 0)
        return s;
    const BarSimilarity similarity (bars);
    const Vec score = rankStarts (bars, similarity, startFeatures (bars, similarity, w), duration, w);
    for (size_t m = 0; m < bars.size(); ++m)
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
                                      const StructureWeights& w,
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
