#include "analysis/ClosingFade.h"

#include <algorithm>
#include <cmath>

namespace elvane
{
namespace
{
// As loudness meters gate: nothing below the absolute floor, then nothing more than the
// relative gate below the mean of what is left.
constexpr double absoluteGateDb = -70.0;
constexpr double relativeGateDb = -10.0;

double toDb (double power) { return 10.0 * std::log10 (power + 1e-12); }

double gatedMeanDb (const std::vector<double>& envDb)
{
    auto meanAbove = [&] (double gate)
    {
        double p = 0;
        size_t n = 0;
        for (double v : envDb)
            if (v > gate)
            {
                p += std::pow (10.0, v / 10.0);
                ++n;
            }
        return n > 0 ? toDb (p / (double) n) : absoluteGateDb;
    };
    return meanAbove (meanAbove (absoluteGateDb) + relativeGateDb);
}
} // namespace

double ClosingFade::depthAt (double t, double rampSeconds) const
{
    if (!exists() || t <= begin)
        return 0.0;
    const double ramp = std::min (rampSeconds, quiet - begin);
    return ramp > 0 ? std::min (1.0, (t - begin) / ramp) : 1.0;
}

ClosingFade
findClosingFade (const std::vector<float>& blockDb, double stepSeconds, double firstSeconds, const StructureWeights& w)
{
    const size_t n = blockDb.size();
    if (n == 0 || stepSeconds <= 0)
        return {};
    std::vector<double> prefix (n + 1, 0.0);
    for (size_t i = 0; i < n; ++i)
        prefix[i + 1] = prefix[i] + std::pow (10.0, blockDb[i] / 10.0);
    // the loudness around each block, over the meter's window (cut short at the ends)
    const auto half = (size_t) std::max (1.0, std::round (0.5 * w.fadeWindowSeconds / stepSeconds));
    std::vector<double> env (n);
    for (size_t i = 0; i < n; ++i)
    {
        const size_t a = i > half ? i - half : 0, b = std::min (n, i + half + 1);
        env[i] = toDb ((prefix[b] - prefix[a]) / (double) (b - a));
    }

    const double quietDb = gatedMeanDb (env) - w.fadeDropDb;
    size_t tail = n;
    while (tail > 0 && env[tail - 1] < quietDb)
        --tail;
    if (tail == n || tail == 0)
        return {};

    // back to the last moment that was still near the loudest of the music before the tail
    const auto lookBack = (size_t) std::round (w.fadeLookBackSeconds / stepSeconds);
    const size_t from = tail > lookBack ? tail - lookBack : 0;
    const double peak = *std::max_element (env.begin() + (long) from, env.begin() + (long) tail);
    size_t start = tail; // the peak itself stops the walk
    while (env[start - 1] < peak - w.fadeOnsetDb)
        --start;
    auto timeOf = [&] (size_t i) { return firstSeconds + (double) i * stepSeconds; };
    return { timeOf (start - 1), timeOf (tail) };
}
} // namespace elvane
