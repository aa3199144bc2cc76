#pragma once

namespace elvane
{
/** A sample this close to full scale (linear; about -0.01 dBFS) counts as full scale. */
constexpr float fullScale = 0.999f;
/** Samples at full scale in a row that make a clip: one or two are a loud peak that just reached it. */
constexpr int clipRunSamples = 3;

/** Counts runs of full-scale samples in interleaved audio (one or two channels) handed over in order. */
class ClipCounter
{
public:
    explicit ClipCounter (int channels = 2) : channels (channels == 1 ? 1 : 2) { }
    void add (const float* frames, long count);
    long long runs() const { return found; }

private:
    int channels;
    int inRun[2] = { 0, 0 };
    long long found = 0;
};
} // namespace elvane
