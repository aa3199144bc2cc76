#pragma once

#include "render/MixBuffer.h"
#include "render/SectionShape.h"

#include <functional>
#include <string>
#include <vector>

namespace elvane::render
{
/** Fills audio with `count` interleaved frames of section `index` from its frame `from` on, as decoded
    from its track (unshaped, unscaled). False with a message on failure. Called from worker threads. */
using SectionLoader =
    std::function<bool (size_t index, long from, long count, std::vector<float>& audio, std::string& error)>;

struct MixRequest
{
    std::vector<SectionFrames> layout; ///< every section of the plan
    std::vector<float> gains;          ///< linear gain per section
    int channels = 2;
    double sampleRate = 48000;
    ShapeOptions shape;
    long begin = 0, end = 0; ///< demo frames to produce
    int threads = 4;         ///< sections loaded and shaped ahead, in parallel
};

/** Frames decoded before the start of a range, so the crossover has settled when the range begins. */
constexpr long mixPrerollFrames = 4096;

/** Mixes the demo frames [begin, end) from the sections that overlap them (only the parts of them that
    the range needs) and hands them to the sink in
    order. Sections are loaded and shaped on worker threads, a few ahead of the one being summed, so memory
    holds only a handful of sections whatever the album's length. progress is called with the number of
    sections summed so far and the number needed. */
bool mixSections (const MixRequest& request,
                  const SectionLoader& load,
                  const MixBuffer::Sink& sink,
                  const std::function<void (size_t, size_t)>& progress,
                  std::string& error);
} // namespace elvane::render
