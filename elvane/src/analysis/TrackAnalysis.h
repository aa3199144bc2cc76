#pragma once

#include "analysis/SourceMeter.h"
#include "analysis/Structure.h"
#include "audio/Decoder.h"
#include "core/Json.h"

#include <filesystem>
#include <string>
#include <vector>

namespace elvane
{
/** A beat of a track: when its attack is heard, and how clearly (see markBeats). */
struct TrackBeat
{
    double seconds = 0;
    double strength = 0;
};

/** Everything the analysis learns about one track file; cached per file. */
struct TrackAnalysis
{
    double duration = 0; // seconds of decoded audio
    double lufs = -70;   // EBU R128 integrated loudness, at the file's own rate
    double lra = 0;      // loudness range, LU
    double bpm = 0;
    double barSeconds = 0;
    std::vector<StartCandidate> starts; // scored bar starts, best first
    std::vector<TrackBeat> beats;       // the tracked beats, in order
    /** The loudness of each levelStep seconds from the track's start (LUFS, ungated; -120 for digital
        silence), for following the level where sections meet. */
    std::vector<float> levels;
    static constexpr double levelStep = 0.2;
    ClosingFade fade;
    AudioTags tags;
    int damagedPackets = 0;
    /** How the file is damaged, as its decoding found it (the duration is then what could be decoded). */
    DecodeDamage damage;
    /** The file's own levels, at its own rate, for the render's report. */
    SourceLevel source;

    Json toJson() const;
    static bool fromJson (const Json& j, TrackAnalysis& out);

    /** Highlight candidates for a section length (see chooseCandidates). */
    std::vector<double> candidates (double sectionSeconds, const StructureWeights& weights = {}) const;
};

/** Decodes the file once, in chunks, measuring the source's levels at its own rate, and the loudness and the
    structure features at the analysis rate, on the way, and noting damage; false with a reason when the file cannot be
   decoded or holds no audio. `decoderThreads` above 1 lets the codec decode frames in parallel (for albums with fewer
   tracks than cores). */
bool analyseTrack (const std::filesystem::path& file,
                   TrackAnalysis& out,
                   std::string& error,
                   int decoderThreads = 1,
                   const StructureWeights& weights = {});

/** The same analysis over samples already in memory (mono, 22050 Hz), for tests and benches;
    loudness is measured on the mono signal. */
TrackAnalysis analyseSamples (const std::vector<float>& mono22050, const StructureWeights& weights = {});
} // namespace elvane
