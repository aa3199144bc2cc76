#pragma once

#include <array>
#include <memory>
#include <vector>

namespace elvane
{
/** Short-time features of a mono signal at 22050 Hz, one row per hop of 512 samples (23 ms). */
struct FrameFeatures
{
    static constexpr int sampleRate = 22050;
    static constexpr int hop = 512;
    static constexpr int windowSize = 2048;
    static constexpr int bands = 40;

    std::vector<float> onset;                  // positive log-spectral flux: note and drum attacks
    std::vector<float> energyDb;               // frame power in dB
    std::vector<float> lowDb;                  // power below 150 Hz in dB (kick and bass)
    std::vector<float> density;                // share of bands within 30 dB of the loudest band (0..1)
    std::vector<std::array<float, 12>> chroma; // pitch-class profile, unit length (harmony)
    std::vector<std::array<float, 12>> timbre; // cepstral shape of the log-band spectrum

    size_t size() const { return onset.size(); }
    static double frameSeconds() { return (double) hop / sampleRate; }
    /** Time of the centre of frame i's window. */
    static double timeOf (double frame) { return (frame * hop + windowSize / 2) / sampleRate; }
    /** When the attack that onset frame i reports happened: it entered the window during the
        last hop, so between the ends of frames i - 1 and i. */
    static double onsetTimeOf (double frame) { return (frame * hop + windowSize - hop / 2) / sampleRate; }
    /** The (fractional) frame whose window centre is at second t. */
    static double frameAt (double seconds) { return (seconds * sampleRate - windowSize / 2) / hop; }
};

/** Streams mono samples in any chunk sizes and computes the frame features (FFTW spectra). */
class FeatureExtractor
{
public:
    FeatureExtractor();
    ~FeatureExtractor();
    FeatureExtractor (const FeatureExtractor&) = delete;
    FeatureExtractor& operator= (const FeatureExtractor&) = delete;

    void add (const float* mono, long count);
    /** The features of everything added; the extractor is spent afterwards. */
    FrameFeatures finish();

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};
} // namespace elvane
