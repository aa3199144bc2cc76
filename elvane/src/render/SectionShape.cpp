/*
 * Places a plan's sections on whole output frames and fades their audio. frameLayout rounds the
 * planned times, then makes both sides of a join share one fade length. demoFrames reads the total
 * from that layout's last section. shapeSection takes one entry of the layout and multiplies the
 * samples in place, with separate gains for low and high bands when the bass is swapped at a join.
 */
#include "render/SectionShape.h"

#include "render/Crossover.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace elvane::render
{
std::vector<SectionFrames> frameLayout (const Plan& plan, double rate)
{
    std::vector<SectionFrames> out;
    const auto& s = plan.sections;
    for (size_t i = 0; i < s.size(); ++i)
    {
        SectionFrames f;
        f.demoStart = std::lround (s[i].demoBegin * rate);
        // Both ends are rounded on the demo's timeline, not the length, so errors don't add up.
        // With 10 frames a second, 0.26 to 1.04 s becomes frames 3 to 10, so 7 frames; rounding
        // the length 0.78 s would give 8.
        f.frames = std::max (1L, std::lround (s[i].demoEnd() * rate) - f.demoStart);
        f.joinIn = s[i].joinIn && i > 0;
        f.joinOut = s[i].joinOut && i + 1 < s.size();
        f.fadeIn = std::lround (s[i].fadeIn * rate);
        f.fadeOut = std::lround (s[i].fadeOut * rate);
        out.push_back (f);
    }
    // Joins: the overlap in frames is what both sides fade over.
    for (size_t i = 0; i + 1 < out.size(); ++i)
        if (out[i].joinOut && out[i + 1].joinIn)
        {
            // The overlap comes from the rounded positions, replacing the separately rounded
            // fades: 1000 frames from 0 and a neighbour starting at 900 give both a fade of 100.
            const long overlap = std::max (0L, out[i].demoStart + out[i].frames - out[i + 1].demoStart);
            out[i].fadeOut = out[i + 1].fadeIn = overlap;
        }
    for (auto& f : out)
    {
        // A fade longer than its section would put outStart in shapeSection below 0.
        f.fadeIn = std::clamp (f.fadeIn, 0L, f.frames);
        f.fadeOut = std::clamp (f.fadeOut, 0L, f.frames);
    }
    return out;
}

long demoFrames (const Plan& plan, double rate)
{
    const auto layout = frameLayout (plan, rate);
    return layout.empty() ? 0 : layout.back().demoStart + layout.back().frames;
}

namespace
{
/** Low-band gain of the incoming side at position x of the crossfade: 0, an equal-power rise across the
    middle, then 1. */
double lowIn (double x, double halfWidth)
{
    // With halfWidth 0.1 the gain is 0 up to x = 0.4, about 0.71 at 0.5 and 1 from 0.6. A
    // halfWidth of 0 never reaches the division, as the two tests then cover every x.
    if (x <= 0.5 - halfWidth)
        return 0.0;
    if (x >= 0.5 + halfWidth)
        return 1.0;
    return std::sin ((x - (0.5 - halfWidth)) / (2 * halfWidth) * M_PI / 2);
}
// Mirror of lowIn: at the same x and halfWidth the squares of the two gains add up to 1.
double lowOut (double x, double halfWidth)
{
    if (x <= 0.5 - halfWidth)
        return 1.0;
    if (x >= 0.5 + halfWidth)
        return 0.0;
    return std::cos ((x - (0.5 - halfWidth)) / (2 * halfWidth) * M_PI / 2);
}
} // namespace

void shapeSection (std::vector<float>& audio,
                   int channels,
                   double rate,
                   const SectionFrames& f,
                   const ShapeOptions& o,
                   long firstFrame)
{
    const size_t ch = static_cast<size_t> (channels);
    const long n = static_cast<long> (audio.size() / ch);
    const long outStart = f.frames - f.fadeOut;
    const bool split = o.bassSwap && (f.joinIn || f.joinOut);

    // The bands are made a block at a time, so the split costs little memory on long sections.
    constexpr long block = 4096;
    std::vector<float> low, high;
    std::unique_ptr<Crossover> x;
    if (split)
    {
        low.resize (static_cast<size_t> (block) * ch);
        high.resize (static_cast<size_t> (block) * ch);
        x = std::make_unique<Crossover> (rate, o.crossoverHz, channels);
    }

    for (long b = 0; b < n; b += block)
    {
        const long count = std::min (block, n - b);
        if (split)
            x->process (&audio[static_cast<size_t> (b) * ch], low.data(), high.data(), static_cast<size_t> (count));
        for (long k = 0; k < count; ++k)
        {
            // b + k counts within the audio given; the fades are placed by the frame within the
            // section, hence firstFrame.
            const long i = b + k + firstFrame;
            double gLow = 1.0, gHigh = 1.0;
            if (i < f.fadeIn && f.fadeIn > 0)
            {
                // Positions are taken at frame centres: a fade of 4 frames gives 0.125, 0.375,
                // 0.625 and 0.875.
                const double pos = (static_cast<double> (i) + 0.5) / static_cast<double> (f.fadeIn);
                const double g = fadeIn (o.curve, pos);
                gHigh *= g;
                // A ramp of 0.08 s at 48000 is 3840 frames; in a fade of 96000 its half width is
                // 0.02, so the bass changes over between 0.48 and 0.52. The cap of 0.5 spreads it
                // over the whole fade when that is shorter than the ramp.
                gLow *= split && f.joinIn
                            ? lowIn (pos, std::min (0.5, o.swapRampSec * rate / 2.0 / static_cast<double> (f.fadeIn)))
                            : g;
            }
            // In a short section both fades can cover the same frame; their gains then multiply.
            if (i >= outStart && f.fadeOut > 0)
            {
                const double pos = (static_cast<double> (i - outStart) + 0.5) / static_cast<double> (f.fadeOut);
                const double g = fadeOut (o.curve, pos);
                gHigh *= g;
                gLow *= split && f.joinOut
                            ? lowOut (pos, std::min (0.5, o.swapRampSec * rate / 2.0 / static_cast<double> (f.fadeOut)))
                            : g;
            }
            float* a = &audio[static_cast<size_t> (b + k) * ch];
            // Without the split both gains are equal, so gHigh alone serves.
            if (split)
            {
                const float* l = &low[static_cast<size_t> (k) * ch];
                const float* h = &high[static_cast<size_t> (k) * ch];
                for (size_t c = 0; c < ch; ++c)
                    a[c] = static_cast<float> (gLow * l[c] + gHigh * h[c]);
            }
            else if (gHigh != 1.0)
                for (size_t c = 0; c < ch; ++c)
                    a[c] = static_cast<float> (a[c] * gHigh);
        }
    }
}
} // namespace elvane::render
