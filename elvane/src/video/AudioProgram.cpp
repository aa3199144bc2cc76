/*
 * Mixes a list of clips into one stereo stream, block by block, and works out the gain that brings
 * one recording to the level of another. next adds each clip that overlaps the block, opens its
 * decoder on first use and frees it once the clip has ended. A clip that can't be opened stays
 * silent and leaves a warning for takeWarnings to hand out.
 */
#include "video/AudioProgram.h"

#include <algorithm>
#include <cmath>

namespace elvane::video
{
namespace
{
/** Below this root mean square a stretch is taken for silence: its level says nothing. */
constexpr double quietRms = 1e-4;
/** A carried-on track is never made more than this much louder (a quiet stretch must not blow up). */
constexpr double largestGain = 4.0;

// Measures the stretch just before at, cut short by the start of the file: at 3 with 5 seconds
// covers 0 to 3. A file that can't be opened gives 0, which gainBetween answers with a gain of 1.
double rmsBefore (const std::string& path, double at, double seconds)
{
    AudioStream s;
    std::string err;
    const double from = std::max (0.0, at - seconds);
    if (!s.open (path, from, err))
        return 0;
    std::vector<float> block;
    const int frames = (int) std::llround ((at - from) * AudioStream::rate);
    const int got = s.read (block, frames);
    double sum = 0;
    for (int i = 0; i < got * 2; ++i)
        sum += (double) block[(size_t) i] * block[(size_t) i];
    return got > 0 ? std::sqrt (sum / (got * 2)) : 0;
}
} // namespace

// 0.2 against 0.1 gives 2, while 0.2 against 0.02 would give 10 and is held at 4.
double gainBetween (double referenceRms, double rms)
{
    if (!(referenceRms > quietRms) || !(rms > quietRms))
        return 1;
    return std::min (largestGain, referenceRms / rms);
}

double
matchingGain (const std::string& reference, double referenceAt, const std::string& path, double at, double seconds)
{
    return gainBetween (rmsBefore (reference, referenceAt, seconds), rmsBefore (path, at, seconds));
}

AudioProgram::AudioProgram (std::vector<Clip> c, double totalSec)
    : clips (std::move (c)), total (std::max (0.0, totalSec))
{
    // open[i] belongs to clips[i], so both lists must keep the same length and order.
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
        // Only the part shared by block and clip is read. The stream goes on where the last block
        // left it, so blocks have to be taken in order.
        const long long from = std::max (a, c0), to = std::min (b, c1);
        scratch.clear();
        const int got = o.stream->read (scratch, (int) (to - from));
        const double fadeInF = c.fadeIn * rate, fadeOutF = c.fadeOut * rate;
        // The sine keeps the power steady over a crossfade: halfway, both clips stand at about
        // 0.707 and the squares add up to 1.
        const auto curve = [] (double x, bool linear) { return linear ? x : std::sin (0.5 * M_PI * x); };
        for (int k = 0; k < got; ++k)
        {
            const long long local = from + k - c0; // frames into the clip
            double g = c.gain;
            if (fadeInF > 0 && local < fadeInF)
                g *= curve (local / fadeInF, c.linearFadeIn);
            const long long left = (c1 - c0) - local;
            if (fadeOutF > 0 && left < fadeOutF)
                g *= curve (std::max (0LL, left) / fadeOutF, c.linearFadeOut);
            const size_t o2 = (size_t) (from - a + k) * 2;
            out[o2] += (float) (scratch[(size_t) k * 2] * g);
            out[o2 + 1] += (float) (scratch[(size_t) k * 2 + 1] * g);
        }
    }
    position = b;
}
} // namespace elvane::video
