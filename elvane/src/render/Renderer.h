#pragma once

#include "core/Source.h"
#include "core/WorkDir.h"
#include "render/Chapters.h"
#include "render/LimiterTally.h"
#include "render/LoudnessGain.h"
#include "render/RenderReport.h"
#include "render/SectionLevels.h"
#include "render/SectionPlan.h"
#include "render/SectionShape.h"
#include "settings/Settings.h"

#include <cmath>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace elvane::render
{
/** The renderer's view of the audio choices. */
struct AudioSettings
{
    PlanSettings plan;
    ShapeOptions shape;
    LevelMode mode = LevelMode::preserve;
    OutputTarget target = OutputTarget::original;
    bool limiter = false;
};
AudioSettings audioSettings (const AudioChoices& audio);

/** Where the demo's files go and what the MP3 is tagged with. */
struct DemoFiles
{
    std::filesystem::path wav, mp3; ///< empty: not written
    std::string title, artist, album;
    std::vector<Chapter> chapters; ///< the MP3's
    /** Keeps the overall gain for the join previews, which play the demo's joins: not for other mixes
        (the Short's sound), which would take the demo's place there. */
    bool rememberLevels = true;
};

/** What a finished render measured: the loudness and true peak of the WAV as written (of the MP3 when
    only that was written), and of the decoded MP3. */
struct RenderResult
{
    double lufs = -HUGE_VAL, truePeakDb = -HUGE_VAL, gainDb = 0, seconds = 0;
    double mp3Lufs = -HUGE_VAL, mp3TruePeakDb = -HUGE_VAL;
    double lra = -HUGE_VAL; ///< of the WAV as written (the MP3 when only that was written)
    /** Per section, what the limiter did to it (all zero without the limiter). */
    std::vector<LimiterUse> limiting;
    long long frames = 0;
    int sampleRate = 0;
};

/** Makes the demo audio of an album: plans the sections, measures what the level settings need, mixes
    and writes. One object per command run. */
class Renderer
{
public:
    struct Events
    {
        std::function<void (int percent, const std::string& msg)> progress;
        std::function<void (const std::string& msg)> warning;
    };

    Renderer (const Source& source, const WorkDir& work, const Settings& config, Events events);

    /** Reads the tracks, chooses the rate and lays out the sections; warnings go to the events. */
    bool prepare (std::string& error);

    const Plan& plan() const { return sections; }
    const std::vector<TrackInput>& tracks() const { return inputs; }
    int sampleRate() const { return rate; }

    /** Renders the whole demo into the files given (each written whole or not at all by the caller's
        part names). */
    bool renderDemo (const DemoFiles& files, RenderResult& result, std::string& error);

    /** Renders the joins around the n-th section (1-based) into a WAV file. */
    bool renderPreview (int n, const std::filesystem::path& wav, std::string& error);

    /** The chapter text of the plan. */
    std::string timestampText() const;

    /** The demo's chapters, exact to the frame (after prepare). */
    std::vector<Chapter> chapters() const;

    /** What the last renderDemo did to each track, with the levels of the source files (measured now, or
        taken from the work folder when unchanged) and the analysis's scores of the starts used. */
    bool report (const RenderResult& result, RenderReport& out, std::string& error) const;

private:
    bool
    measureSections (std::vector<Level>& levels, bool truePeak, int fromPercent, int toPercent, std::string& error);
    std::vector<float> sectionGains (const std::vector<Level>& levels) const;
    bool loadSection (size_t index, long from, long count, std::vector<float>& audio, std::string& error) const;
    std::string levelSignature() const;
    std::filesystem::path trackFile (size_t section) const;
    int threads() const;
    void progress (int percent, const std::string& msg) const;

    const Source& source;
    const WorkDir& work;
    Settings config;
    Events events;
    AudioSettings settings;
    std::vector<TrackInput> inputs;
    Plan sections;
    std::vector<SectionFrames> layout;
    std::vector<double> sectionLufs, sectionGainDb; // of the last renderDemo
    std::vector<JoinLevel> joinLevels;              // of the last renderDemo
    int rate = 44100;
    mutable int lastPercent = -1;
    mutable std::string lastMessage;
};
} // namespace elvane::render
