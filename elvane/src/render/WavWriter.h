#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace elvane::render
{
/** Writes 16-bit PCM WAV from float frames, with triangular dither so quiet fades do not turn into
    truncation noise. The header's sizes are filled in by close(). */
class WavWriter
{
public:
    WavWriter() = default;
    ~WavWriter();
    WavWriter (const WavWriter&) = delete;
    WavWriter& operator= (const WavWriter&) = delete;

    bool open (const std::filesystem::path& file, int sampleRate, int channels, std::string& error);
    bool write (const float* interleaved, long frames);
    bool close (std::string& error);

private:
    std::FILE* f = nullptr;
    std::filesystem::path path;
    int channels = 2;
    int writeErrno = 0; // of the first failed write
    uint64_t dataBytes = 0;
    uint32_t seed = 0x12345678u;
    std::vector<int16_t> buffer;
    bool failed = false;
};
} // namespace elvane::render
