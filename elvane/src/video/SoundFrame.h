#pragma once

#include <array>

namespace elvane::video
{
/** What the sound does around one video frame, ready for the visuals to draw. All values 0..1 (wave -1..1). */
struct SoundFrame
{
    static constexpr int bands = 64;
    static constexpr int wavePoints = 480;
    std::array<float, bands> spectrum {};  // smoothed, log-spaced 40 Hz .. 16 kHz
    std::array<float, wavePoints> wave {}; // mono samples around the frame's time
    float level = 0;                       // smoothed loudness
    float bass = 0;                        // smoothed low end
    float flow = 0;                        // seconds-like motion clock that runs faster when the music is loud
};
} // namespace elvane::video
