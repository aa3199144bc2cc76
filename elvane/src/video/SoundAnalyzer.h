#pragma once

#include "video/SoundFrame.h"

#include <vector>

typedef struct fftwf_plan_s* fftwf_plan;

namespace elvane::video
{
/** Turns the mixed sound into one SoundFrame per video frame. Feed samples in order; frames come out in order. */
class SoundAnalyzer
{
public:
    static constexpr int fftSize = 4096;

    SoundAnalyzer (int sampleRate, double fps);
    ~SoundAnalyzer();
    SoundAnalyzer (const SoundAnalyzer&) = delete;
    SoundAnalyzer& operator= (const SoundAnalyzer&) = delete;

    /** Appends interleaved stereo samples. */
    void push (const float* stereo, int frames);

    /** Samples needed beyond time t before frameAt (t) can be computed. */
    int lookahead() const { return fftSize / 2; }

    /** Total samples pushed so far. */
    long long pushed() const { return total; }

    /** Analyses the window centred on sample position centre and advances the smoothing by one video frame. */
    SoundFrame frameAt (long long centre);

private:
    float sampleAt (long long pos) const;

    int rate;
    double fps;
    std::vector<float> ring; // mono history
    long long total = 0;
    float* in = nullptr;
    void* out = nullptr;
    fftwf_plan plan = nullptr;
    std::vector<float> window;
    std::vector<int> bandLo, bandHi;
    SoundFrame state;
    double peakDb = -30; // slowly falling loudest band, so quiet masters still fill the band
    float wavePeak = 0.1f;
};
} // namespace elvane::video
