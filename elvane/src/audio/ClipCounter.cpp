#include "audio/ClipCounter.h"

#include <cmath>

namespace elvane
{
namespace
{
/** Whether any of n samples reaches full scale; most audio never does, and is looked at no further. */
bool reachesFullScale (const float* f, long n)
{
    // Eight running maxima side by side: a loop the compiler turns into vector instructions.
    float most[8] = {};
    long i = 0;
    for (; i + 8 <= n; i += 8)
        for (int k = 0; k < 8; ++k)
        {
            const float a = std::fabs (f[i + k]);
            most[k] = a > most[k] ? a : most[k];
        }
    for (; i < n; ++i)
        most[0] = std::fmax (most[0], std::fabs (f[i]));
    for (float m : most)
        if (m >= fullScale)
            return true;
    return false;
}
} // namespace

void ClipCounter::add (const float* f, long count)
{
    if (!reachesFullScale (f, count * channels))
    {
        inRun[0] = inRun[1] = 0;
        return;
    }
    for (long i = 0; i < count; ++i)
        for (int c = 0; c < channels; ++c)
        {
            if (std::abs (f[channels * i + c]) >= fullScale)
            {
                if (++inRun[c] == clipRunSamples)
                    ++found;
            }
            else
                inRun[c] = 0;
        }
}
} // namespace elvane
