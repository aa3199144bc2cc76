#include "render/SectionLevels.h"

#include "core/AtomicFile.h"
#include "core/Json.h"
#include "render/Oversampler.h"

#include <cmath>
#include <ebur128.h>

namespace fs = std::filesystem;

namespace elvane::render
{
Level measureLevel (const std::vector<float>& audio, int rate)
{
    Level l;
    ebur128_state* st = ebur128_init (2, static_cast<unsigned long> (rate), EBUR128_MODE_I);
    if (st == nullptr)
        return l;
    ebur128_add_frames_float (st, audio.data(), audio.size() / 2);
    double lufs = -HUGE_VAL;
    if (ebur128_loudness_global (st, &lufs) == EBUR128_SUCCESS && std::isfinite (lufs))
        l.lufs = lufs;
    TruePeakMeter tp (2);
    tp.add (audio.data(), audio.size() / 2);
    const double peak = tp.peak();
    if (peak > 0)
        l.peakDb = 20 * std::log10 (peak);
    ebur128_destroy (&st);
    return l;
}

SectionLevels::SectionLevels (const WorkDir& work) : file (work.file ("section_levels.json"))
{
    Json j;
    std::string why;
    std::error_code ec;
    if (! fs::is_regular_file (file, ec) || ! readJsonFile (file, j, why) || ! j.is_object())
        return;
    for (const auto& [k, v] : j.items())
        if (v.is_object())
        {
            Level l;
            l.lufs = getNumber (v, "lufs", -HUGE_VAL);
            l.peakDb = getNumber (v, "peak", -HUGE_VAL);
            if (! v.contains ("lufs") || v["lufs"].is_null())
                l.lufs = -HUGE_VAL;
            if (! v.contains ("peak") || v["peak"].is_null())
                l.peakDb = -HUGE_VAL;
            table[k] = l;
        }
}

std::string SectionLevels::key (const fs::path& f, double from, long frames, int rate)
{
    std::error_code ec;
    const auto size = fs::file_size (f, ec);
    const auto time = fs::last_write_time (f, ec).time_since_epoch().count();
    return f.string() + "|" + std::to_string (size) + "|" + std::to_string (time) + "|"
           + std::to_string (std::llround (from * 1000.0)) + "|" + std::to_string (frames) + "|" + std::to_string (rate);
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
    if (! changed)
        return;
    Json j = Json::object();
    auto num = [] (double v) { return std::isfinite (v) ? Json (v) : Json (nullptr); };
    for (const auto& [k, l] : table)
        j[k] = { { "lufs", num (l.lufs) }, { "peak", num (l.peakDb) } };
    std::string why;
    writeFileAtomic (file, dumpPretty (j), why);
}
} // namespace elvane::render
