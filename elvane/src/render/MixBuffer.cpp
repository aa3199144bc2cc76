/*
 * Keeps a running sum whose first sample belongs to demo frame base. add grows it as far as the
 * audio reaches and flush cuts the finished front off, so positions in it have to be taken
 * relative to base.
 */
#include "render/MixBuffer.h"

#include <algorithm>

namespace elvane::render
{
void MixBuffer::add (long at, const float* audio, long frames, float gain)
{
    // With base 100, 30 frames at 90 lose their first 10, and the other 20 land at the buffer's
    // start.
    long skip = std::max (0L, base - at);
    if (skip >= frames)
        return;
    const long start = at + skip - base;
    const size_t need = static_cast<size_t> (start + frames - skip) * ch;
    if (acc.size() < need)
        acc.resize (need, 0.0f);
    float* dst = acc.data() + static_cast<size_t> (start) * ch;
    const float* src = audio + static_cast<size_t> (skip) * ch;
    const size_t count = static_cast<size_t> (frames - skip) * ch;
    for (size_t i = 0; i < count; ++i)
        dst[i] += src[i] * gain;
}

bool MixBuffer::flush (long upTo, const Sink& sink)
{
    if (upTo <= base)
        return true;
    const size_t want = static_cast<size_t> (upTo - base) * ch;
    if (acc.size() < want)
        acc.resize (want, 0.0f);
    // When the sink fails, base and the samples stay as they were.
    if (!sink (acc.data(), upTo - base))
        return false;
    acc.erase (acc.begin(), acc.begin() + static_cast<long> (want));
    base = upTo;
    return true;
}
} // namespace elvane::render
