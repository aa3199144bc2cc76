/*
 * Turns the saved analysis into a map of measures by track, empty if the file is unreadable or has
 * the wrong shape.
 */
#include "core/Measures.h"

#include "core/Json.h"

namespace elvane
{
std::map<std::string, TrackMeasure> loadMeasures (const WorkDir& work)
{
    std::map<std::string, TrackMeasure> out;
    Json j;
    std::string why;
    // `contains` comes first because `[]` on a missing key would insert a null member.
    if (!readJsonFile (work.analysisFile(), j, why) || !j.is_object() || !j.contains ("tracks")
        || !j["tracks"].is_object())
        return out;
    for (auto it = j["tracks"].begin(); it != j["tracks"].end(); ++it)
    {
        TrackMeasure m;
        m.duration = getNumber (it.value(), "duration", 0);
        // A missing loudness becomes -70, as in a fresh TrackMeasure.
        m.lufs = getNumber (it.value(), "lufs", -70);
        m.lra = getNumber (it.value(), "lra", 0);
        m.bpm = getNumber (it.value(), "bpm", 0);
        m.barSeconds = getNumber (it.value(), "bar_sec", 0);
        out[it.key()] = m;
    }
    return out;
}
} // namespace elvane
