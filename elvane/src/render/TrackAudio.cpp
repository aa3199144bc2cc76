/*
 * Probes track files, picks the rate for the whole demo and decodes spans of a file at a chosen
 * rate. Both span functions open the file through openAt, which sets the output format and
 * position, and then read until they have enough frames, the audio ends or a read fails. Each call
 * uses its own decoder, so no position carries over between calls.
 */
#include "render/TrackAudio.h"

#include "analysis/AnalysisCache.h"
#include "analysis/DamageNote.h"
#include "audio/Decoder.h"

#include <algorithm>
#include <map>

namespace elvane::render
{
TrackProbe probeTrack (const std::filesystem::path& file, const std::filesystem::path& analysisCache)
{
    TrackProbe p;
    Decoder d;
    if (!d.open (file, p.error))
        return p;
    p.duration = d.duration();
    p.sampleRate = d.sourceSampleRate();
    TrackAnalysis known;
    // The cached length replaces the decoder's only when it is above zero; otherwise the decoder's
    // stands.
    if (!analysisCache.empty() && AnalysisCache (analysisCache).lookup (file, known) && known.duration > 0)
    {
        p.duration = known.duration;
        p.damage = damagenote::message (file.filename().string(), known.damage);
    }
    p.ok = p.duration > 0 && p.sampleRate > 0;
    if (!p.ok)
        p.error = "no audio";
    return p;
}

int demoSampleRate (const std::vector<int>& rates)
{
    std::map<int, int> count;
    for (int r : rates)
        if (r >= 8000 && r <= 384000)
            ++count[r];
    int best = 0, bestCount = 0;
    // The map runs from low to high rates, so >= lets the higher one win a tie: two tracks at
    // 44100 and two at 48000 give 48000.
    for (const auto& [rate, n] : count)
        if (n >= bestCount)
        {
            best = rate;
            bestCount = n;
        }
    return best > 0 ? best : 44100;
}

namespace
{
/** Opens the file as interleaved stereo at `rate`, placed `from` seconds in. */
bool openAt (Decoder& d, const std::filesystem::path& file, double from, int rate, std::string& error)
{
    if (!d.open (file, error) || !d.setOutput (rate, 2, error))
        return false;
    // Zero, negative and NaN positions all skip the seek and read from the start.
    return !(from > 0) || d.seek (from, error);
}
} // namespace

bool decodeSpan (const std::filesystem::path& file,
                 double from,
                 long frames,
                 int rate,
                 std::vector<float>& out,
                 std::string& error)
{
    Decoder d;
    if (!openAt (d, file, from, rate, error))
        return false;
    // Zeroed up front, so whatever the loop doesn't reach stays silent.
    out.assign (static_cast<size_t> (std::max (0L, frames)) * 2, 0.0f);
    long have = 0;
    while (have < frames)
    {
        const long n = d.read (out.data() + have * 2, frames - have);
        if (n < 0)
        {
            error = d.lastError();
            return false;
        }
        if (n == 0)
            break;
        have += n;
    }
    return true;
}

bool streamSpan (const std::filesystem::path& file,
                 double from,
                 long frames,
                 int rate,
                 const std::function<void (const float*, long)>& take,
                 std::string& error)
{
    Decoder d;
    if (!openAt (d, file, from, rate, error))
        return false;
    // Reused for every chunk, so take must use or copy the samples before it returns.
    std::vector<float> buf (65536 * 2);
    for (long have = 0; have < frames;)
    {
        const long n = d.read (buf.data(), std::min (65536L, frames - have));
        if (n < 0)
        {
            error = d.lastError();
            return false;
        }
        // Unlike decodeSpan, nothing is padded here: take gets fewer frames when the audio ends
        // early.
        if (n == 0)
            break;
        take (buf.data(), n);
        have += n;
    }
    return true;
}
} // namespace elvane::render
