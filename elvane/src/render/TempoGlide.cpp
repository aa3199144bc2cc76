#include "render/TempoGlide.h"

#include "render/TrackAudio.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <rubberband/RubberBandStretcher.h>

namespace elvane::render
{
namespace
{
/** Track audio the stretcher gets on either side of what is kept, so neither end of the kept part is its edge. */
constexpr double stretchMarginSec = 0.5;
/** Demo seconds between the key frames that hold the stretcher to the time map. */
constexpr double keyFrameSec = 0.25;
/** The stretcher's output and the track's own audio are put in step within this many frames either way... */
constexpr long maxHandoverLag = 1024;
/** ...compared over this many frames before the hand-over. */
constexpr long handoverCompare = 4096;

using RubberBand::RubberBandStretcher;

/** The stretched audio of demo frames [0, frames) of the section (interleaved stereo). */
bool stretchHead (const std::filesystem::path& file,
                  const Section& s,
                  int rate,
                  long frames,
                  std::vector<float>& out,
                  std::string& error)
{
    // The track from a little before the section to a little past the kept part; before the section it plays
    // at the crossfade's speed, after the kept part at its own.
    const double pre = std::min (stretchMarginSec, std::max (0.0, s.srcBegin));
    const double spanFrom = s.srcBegin - pre;
    const double keptEnd = s.sourceAt (static_cast<double> (frames) / rate);
    const double spanTo = keptEnd + stretchMarginSec;
    const long inFrames = std::lround ((spanTo - spanFrom) * rate);
    const long lead = std::lround (pre / s.speed * rate); // output frames before the section's first
    const long outFrames = lead + frames + std::lround (stretchMarginSec * rate);
    std::vector<float> in;
    if (!decodeSpan (file, spanFrom, inFrames, rate, in, error))
        return false;

    RubberBandStretcher::setDefaultDebugLevel (0);
    RubberBandStretcher rb (static_cast<size_t> (rate),
                            2,
                            RubberBandStretcher::OptionProcessOffline | RubberBandStretcher::OptionEngineFiner
                                | RubberBandStretcher::OptionChannelsTogether
                                | RubberBandStretcher::OptionThreadingNever,
                            static_cast<double> (outFrames) / static_cast<double> (inFrames));
    rb.setExpectedInputDuration (static_cast<size_t> (inFrames));
    std::map<size_t, size_t> keys;
    for (double u = keyFrameSec; u < static_cast<double> (frames) / rate; u += keyFrameSec)
        keys[static_cast<size_t> (std::lround ((s.sourceAt (u) - spanFrom) * rate))] =
            static_cast<size_t> (lead + std::lround (u * rate));
    keys[static_cast<size_t> (std::lround (pre * rate))] = static_cast<size_t> (lead);
    rb.setKeyFrameMap (keys);

    constexpr long block = 8192;
    rb.setMaxProcessSize (block);
    std::vector<float> left (block), right (block);
    auto feed = [&] (long at, long n, bool study)
    {
        for (long i = 0; i < n; ++i)
        {
            left[static_cast<size_t> (i)] = in[static_cast<size_t> (2 * (at + i))];
            right[static_cast<size_t> (i)] = in[static_cast<size_t> (2 * (at + i) + 1)];
        }
        const float* channels[2] = { left.data(), right.data() };
        const bool last = at + n >= inFrames;
        if (study)
            rb.study (channels, static_cast<size_t> (n), last);
        else
            rb.process (channels, static_cast<size_t> (n), last);
    };
    std::vector<float> stretched;
    stretched.reserve (static_cast<size_t> (outFrames) * 2);
    std::vector<float> l (block), r (block);
    auto drain = [&]
    {
        for (int ready = rb.available(); ready > 0; ready = rb.available())
        {
            float* channels[2] = { l.data(), r.data() };
            const size_t got =
                rb.retrieve (channels, std::min (static_cast<size_t> (ready), static_cast<size_t> (block)));
            for (size_t i = 0; i < got; ++i)
            {
                stretched.push_back (l[i]);
                stretched.push_back (r[i]);
            }
        }
    };
    for (long at = 0; at < inFrames; at += block)
        feed (at, std::min (block, inFrames - at), true);
    for (long at = 0; at < inFrames; at += block)
    {
        feed (at, std::min (block, inFrames - at), false);
        drain();
    }
    drain();
    stretched.resize (static_cast<size_t> (std::max (outFrames, lead + frames)) * 2, 0.0f);
    out.assign (stretched.begin() + lead * 2, stretched.begin() + (lead + frames) * 2);
    return true;
}

/** How many frames later than the time map the track's own audio has to be taken to match what the stretcher
    made before the hand-over (the stretcher keeps its key frames only to a few milliseconds). */
long handoverLag (const std::vector<float>& stretched,
                  long handover,
                  const std::filesystem::path& file,
                  double steadySource,
                  int rate,
                  std::string& error)
{
    const long compare = std::min (handoverCompare, handover);
    const long first = handover - compare;
    std::vector<float> own;
    if (compare <= 0
        || !decodeSpan (file,
                        steadySource + static_cast<double> (first - maxHandoverLag) / rate,
                        compare + 2 * maxHandoverLag,
                        rate,
                        own,
                        error))
        return 0;
    auto mono = [] (const std::vector<float>& v, long i) { return static_cast<double> (v[2 * i]) + v[2 * i + 1]; };
    double energy = 0;
    for (long i = 0; i < compare; ++i)
        energy += mono (stretched, first + i) * mono (stretched, first + i);
    if (energy < 1e-6)
        return 0; // silence there: any lag joins it as well
    double best = -1;
    long lag = 0;
    for (long d = -maxHandoverLag; d <= maxHandoverLag; ++d)
    {
        double dot = 0, norm = 0;
        for (long i = 0; i < compare; ++i)
        {
            const double o = mono (own, i + d + maxHandoverLag);
            dot += mono (stretched, first + i) * o;
            norm += o * o;
        }
        const double c = norm > 0 ? dot / std::sqrt (norm * energy) : 0;
        if (c > best)
        {
            best = c;
            lag = d;
        }
    }
    return best > 0.5 ? lag : 0;
}
} // namespace

bool decodeGliding (const std::filesystem::path& file,
                    const Section& s,
                    int rate,
                    long from,
                    long frames,
                    std::vector<float>& out,
                    std::string& error)
{
    const double startAt = s.srcBegin + static_cast<double> (from) / rate;
    if (s.speed == 1)
        return decodeSpan (file, startAt, frames, rate, out, error);
    // Demo frames [0, handover) come from the stretcher, [handover + fade, ...) from the track itself, with a
    // short crossfade between the two where they play the same music at the same speed.
    const long handover = std::lround ((s.steadyFrom() + glideHandoverSec) * rate);
    const long fade = std::lround (glideHandoverFadeSec * rate);
    const long headFrames = handover + fade;
    const long to = from + frames;
    const double steadySource = s.sourceAt (s.steadyFrom()) - s.steadyFrom(); // source second of demo offset 0
    out.assign (static_cast<size_t> (std::max (0L, frames)) * 2, 0.0f);

    std::vector<float> head;
    long lag = 0;
    if (!stretchHead (file, s, rate, headFrames, head, error))
        return false;
    if (to > handover)
        lag = handoverLag (head, handover, file, steadySource, rate, error);
    std::vector<float> own;
    const long ownFrom = std::max (from, handover);
    if (to > handover
        && !decodeSpan (
            file, steadySource + static_cast<double> (ownFrom + lag) / rate, to - ownFrom, rate, own, error))
        return false;
    for (long i = from; i < to; ++i)
    {
        const size_t o = static_cast<size_t> (i - from) * 2;
        for (size_t c = 0; c < 2; ++c)
        {
            const float h = i < headFrames ? head[static_cast<size_t> (i) * 2 + c] : 0.0f;
            const float w = i >= handover ? own[static_cast<size_t> (i - ownFrom) * 2 + c] : 0.0f;
            if (i < handover)
                out[o + c] = h;
            else if (i >= headFrames)
                out[o + c] = w;
            else
            {
                const float g = (static_cast<float> (i - handover) + 0.5f) / static_cast<float> (fade);
                out[o + c] = (1 - g) * h + g * w;
            }
        }
    }
    return true;
}
} // namespace elvane::render
