/*
 * Counts clipped runs in interleaved stereo, per channel: a run scores once, on reaching
 * clipRunSamples, and can continue into the next call.
 */
#include "render/ClipCounter.h"

#include <cmath>

namespace elvane::render
{
void ClipCounter::add (const float* f, long count)
{
    for (long i = 0; i < count; ++i)
        for (int c = 0; c < 2; ++c)
        {
            if (std::abs (f[2 * i + c]) >= fullScale)
            {
                if (++inRun[c] == clipRunSamples)
                    ++found;
            }
            else
                inRun[c] = 0;
        }
}
} // namespace elvane::render
