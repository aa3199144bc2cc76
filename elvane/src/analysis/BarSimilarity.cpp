#include "analysis/BarSimilarity.h"

#include <algorithm>
#include <cmath>

namespace elvane
{
BarSimilarity::BarSimilarity (const Bars& b) : bars (b)
{
    const size_t nb = bars.size();
    const bool onTable = nb <= maxTabledBars;
    // The spread of timbre distances sets their scale; a sample of pairs gives it for long mixes.
    std::vector<double> some;
    for (size_t i = 0; i < nb; ++i)
        for (size_t j = i + 1; j < nb; j += onTable ? 1 : std::max<size_t> (1, nb / 64))
            some.push_back (timbreDistance2 (i, j));
    if (!some.empty())
    {
        std::nth_element (some.begin(), some.begin() + (long) some.size() / 2, some.end());
        medianDistance2 = std::max (1e-6, some[some.size() / 2]);
    }
    if (!onTable)
        return;
    table.assign (nb * nb, 0.0f);
    for (size_t i = 0; i < nb; ++i)
        for (size_t j = i; j < nb; ++j)
            table[i * nb + j] = table[j * nb + i] = (float) compare (i, j);
}

double BarSimilarity::timbreDistance2 (size_t i, size_t j) const
{
    double d2 = 0;
    for (size_t k = 0; k < 12; ++k)
        d2 += std::pow (bars.timbre[i][k] - bars.timbre[j][k], 2.0);
    return d2;
}

double BarSimilarity::compare (size_t i, size_t j) const
{
    const double c = cosine (bars.chroma[i].data(), bars.chroma[j].data(), 48);
    return 0.5 * c * c + 0.5 * std::exp (-timbreDistance2 (i, j) / medianDistance2);
}

double BarSimilarity::operator() (long i, long j) const
{
    return !table.empty() ? (double) table[(size_t) i * bars.size() + (size_t) j] : compare ((size_t) i, (size_t) j);
}
} // namespace elvane
