/*
 * Measures loudness, true peak and clipped runs by passing the same frames to three meters and
 * gathering their results in one SourceLevel. measureSource does this for a whole file: it opens
 * the decoder, sets the output to the file's own rate and one or two channels, then reads chunks
 * until the audio ends.
 */
#include "analysis/SourceMeter.h"

#include "audio/Decoder.h"

#include <algorithm>
#include <vector>

namespace elvane
{
SourceMeter::SourceMeter (int rate, int channels) : loud (rate, channels), peak (channels), clips (channels) { }

void SourceMeter::add (const float* frames, long count)
{
    loud.add (frames, count);
    peak.add (frames, static_cast<size_t> (count));
    clips.add (frames, count);
}

SourceLevel SourceMeter::result()
{
    SourceLevel s;
    s.known = true;
    s.lufs = loud.meter().integrated();
    const double p = peak.peak();
    // A peak of 1.0 gives 0 dB and 0.5 about -6; zero has no logarithm.
    s.truePeakDb = p > 0 ? 20 * std::log10 (p) : -HUGE_VAL;
    s.clipRuns = clips.runs();
    return s;
}

bool measureSource (const std::filesystem::path& file, SourceLevel& out, std::string& error)
{
    Decoder dec;
    if (!dec.open (file, error))
        return false;
    const int rate = dec.sourceSampleRate(), channels = std::clamp (dec.sourceChannels(), 1, 2);
    if (rate <= 0 || !dec.setOutput (rate, channels, error))
    {
        // With a rate of zero or less setOutput isn't called, so it can't have left a message.
        if (error.empty())
            error = "no sample rate";
        return false;
    }
    SourceMeter meter (rate, channels);
    constexpr long chunk = 8192;
    std::vector<float> buffer (static_cast<size_t> (chunk * channels));
    long total = 0;
    for (long n; (n = dec.read (buffer.data(), chunk)) != 0; total += n)
    {
        // Damage after some audio ends the file where it breaks, as the analysis and players take it.
        if (n < 0 && total == 0)
        {
            error = dec.lastError();
            return false;
        }
        if (n < 0)
            break;
        meter.add (buffer.data(), n);
    }
    out = meter.result();
    return true;
}
} // namespace elvane
