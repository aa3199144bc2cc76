#include "video/AudioProgram.h"

#include <algorithm>
#include <cmath>

namespace elvane::video
{
AudioProgram::AudioProgram (std::vector<Clip> c, double totalSec)
    : clips (std::move (c)), total (std::max (0.0, totalSec))
{
    open.resize (clips.size());
}

long long AudioProgram::lengthFrames() const { return (long long) std::llround (total * AudioStream::rate); }

std::vector<std::string> AudioProgram::takeWarnings()
{
    auto w = std::move (warnings);
    warnings.clear();
    return w;
}

void AudioProgram::seek (double seconds)
{
    position = std::max (0LL, (long long) std::llround (seconds * AudioStream::rate));
}

void AudioProgram::next (int frames, std::vector<float>& out)
{
    out.assign ((size_t) frames * 2, 0.0f);
    const long long a = position, b = position + frames;
    constexpr double rate = AudioStream::rate;
    for (size_t i = 0; i < clips.size(); ++i)
    {
        const Clip& c = clips[i];
        const long long c0 = (long long) std::llround (c.at * rate);
        const long long c1 = c0 + (long long) std::llround (c.length * rate);
        Open& o = open[i];
        if (c1 <= a)
        {
            o.stream.reset(); // finished: free the decoder
            continue;
        }
        if (c0 >= b || o.failed)
            continue;
        if (!o.tried)
        {
            o.tried = true;
            o.stream = std::make_unique<AudioStream>();
            std::string err;
            // The clip may begin before this block (a program that starts mid-clip): seek into it.
            const double skip = std::max (0LL, a - c0) / rate;
            if (!o.stream->open (c.path, c.srcStart + skip, err))
            {
                o.failed = true;
                o.stream.reset();
                warnings.push_back (err);
                continue;
            }
        }
        const long long from = std::max (a, c0), to = std::min (b, c1);
        scratch.clear();
        const int got = o.stream->read (scratch, (int) (to - from));
        const double fadeInF = c.fadeIn * rate, fadeOutF = c.fadeOut * rate;
        for (int k = 0; k < got; ++k)
        {
            const long long local = from + k - c0; // frames into the clip
            double g = 1.0;
            if (fadeInF > 0 && local < fadeInF)
                g *= std::sin (0.5 * M_PI * (local / fadeInF));
            const long long left = (c1 - c0) - local;
            if (fadeOutF > 0 && left < fadeOutF)
                g *= std::sin (0.5 * M_PI * (std::max (0LL, left) / fadeOutF));
            const size_t o2 = (size_t) (from - a + k) * 2;
            out[o2] += (float) (scratch[(size_t) k * 2] * g);
            out[o2 + 1] += (float) (scratch[(size_t) k * 2 + 1] * g);
        }
    }
    position = b;
}
} // namespace elvane::video
