#pragma once

#include "core/WorkDir.h"

#include <cmath>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace elvane::render
{
/** Loudness and true peak of one section as decoded (before fades and gains). */
struct Level
{
    double lufs = -HUGE_VAL;
    double peakDb = -HUGE_VAL;
    bool peakKnown = false; ///< the true peak costs most of a measurement; it is taken only when needed
};

/** Measures interleaved stereo audio, fed a chunk at a time. */
class LevelMeter
{
public:
    LevelMeter (int rate, bool truePeak);
    ~LevelMeter();
    LevelMeter (const LevelMeter&) = delete;
    LevelMeter& operator= (const LevelMeter&) = delete;
    void add (const float* frames, long count);
    Level result();

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

/** Measures interleaved stereo audio. */
Level measureLevel (const std::vector<float>& audio, int rate);

/** Section levels kept in the work folder, keyed by the file (with its size and modification time) and
    the span, so previews and renders of an unchanged album need not decode a section twice for them. */
class SectionLevels
{
public:
    explicit SectionLevels (const WorkDir& work);

    static std::string key (const std::filesystem::path& file, double from, long frames, int rate);

    bool find (const std::string& key, Level& out) const;
    void put (const std::string& key, const Level& level);

    /** Writes the table back when something was added; failures only cost a later re-measure. */
    void save() const;

private:
    std::filesystem::path file;
    std::map<std::string, Level> table;
    bool changed = false;
};
} // namespace elvane::render
