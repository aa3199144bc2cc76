/*
 * Measures the loudness and, on request, the true peak of interleaved stereo audio, and keeps the
 * results in a JSON table between runs. Audio goes through a meter chunk by chunk and comes out as
 * one Level. The table is read once at construction, then looked up and extended in memory under
 * keys that describe file and span; additions reach the disk only through save().
 */
#include "render/SectionLevels.h"

#include "audio/LoudnessMeter.h"
#include "audio/Oversampler.h"
#include "core/AtomicFile.h"
#include "core/Json.h"

#include <cmath>

namespace fs = std::filesystem;

namespace elvane::render
{
namespace
{
/** The name a section's true peak is kept under, after the detector that measured it. */
constexpr const char* peakKey = "peak_8x";
} // namespace

struct LevelMeter::Impl
{
    explicit Impl (int rate) : loudness (rate, 2) { }
    LoudnessMeter loudness;
    std::unique_ptr<TruePeakMeter> tp;
};

LevelMeter::LevelMeter (int rate, bool truePeak) : d (std::make_unique<Impl> (rate))
{
    if (truePeak)
        d->tp = std::make_unique<TruePeakMeter> (2);
}

LevelMeter::~LevelMeter() = default;

void LevelMeter::add (const float* f, long n)
{
    d->loudness.add (f, n);
    if (d->tp)
        d->tp->add (f, static_cast<size_t> (n));
}

Level LevelMeter::result()
{
    Level l;
    l.lufs = d->loudness.integrated();
    l.peakKnown = d->tp != nullptr;
    const double peak = d->tp ? d->tp->peak() : 0.0;
    // Silence and an unmeasured peak both leave peakDb at -HUGE_VAL; peakKnown tells them apart. A
    // peak of 0.5 gives about -6.02 dB.
    if (peak > 0)
        l.peakDb = 20 * std::log10 (peak);
    return l;
}

Level measureLevel (const std::vector<float>& audio, int rate)
{
    LevelMeter m (rate, true);
    // The meter counts frames, not samples: 96000 floats are 48000 stereo frames.
    m.add (audio.data(), static_cast<long> (audio.size() / 2));
    return m.result();
}

SectionLevels::SectionLevels (const WorkDir& work) : file (work.file ("section_levels.json"))
{
    Json j;
    std::string why;
    std::error_code ec;
    if (!fs::is_regular_file (file, ec) || !readJsonFile (file, j, why) || !j.is_object())
        return;
    for (const auto& [k, v] : j.items())
        if (v.is_object())
        {
            Level l;
            l.lufs = getNumber (v, "lufs", -HUGE_VAL);
            l.peakDb = getNumber (v, peakKey, -HUGE_VAL);
            // Null is how save() stores a level that is not finite, so it turns back into
            // -HUGE_VAL here.
            if (!v.contains ("lufs") || v["lufs"].is_null())
                l.lufs = -HUGE_VAL;
            if (!v.contains (peakKey) || v[peakKey].is_null())
                l.peakDb = -HUGE_VAL;
            // Peaks kept under another name came from an earlier, coarser detector: measured again.
            l.peakKnown = getBool (v, "peak_known", false) && v.contains (peakKey);
            table[k] = l;
        }
}

// A changed size or modification time gives a new key, so the old entry is no longer found, though
// it stays in the table. The start is rounded to whole milliseconds: 12.3456 s becomes 12346.
std::string SectionLevels::key (const fs::path& f, double from, long frames, int rate)
{
    std::error_code ec;
    const auto size = fs::file_size (f, ec);
    const auto time = fs::last_write_time (f, ec).time_since_epoch().count();
    return f.string() + "|" + std::to_string (size) + "|" + std::to_string (time) + "|"
           + std::to_string (std::llround (from * 1000.0)) + "|" + std::to_string (frames) + "|"
           + std::to_string (rate);
}

bool SectionLevels::find (const std::string& k, Level& out) const
{
    const auto it = table.find (k);
    if (it == table.end())
        return false;
    out = it->second;
    return true;
}

void SectionLevels::put (const std::string& k, const Level& level)
{
    table[k] = level;
    changed = true;
}

void SectionLevels::save() const
{
    if (!changed)
        return;
    Json j = Json::object();
    // JSON has no infinity, so the -HUGE_VAL of a silent section is written as null.
    auto num = [] (double v) { return std::isfinite (v) ? Json (v) : Json (nullptr); };
    for (const auto& [k, l] : table)
        j[k] = { { "lufs", num (l.lufs) }, { peakKey, num (l.peakDb) }, { "peak_known", l.peakKnown } };
    std::string why;
    writeFileAtomic (file, dumpPretty (j), why);
}
} // namespace elvane::render
