/*
 * Streams float audio to disk as 16-bit WAV. open() writes a header for an empty file, each
 * write() dithers, converts and appends samples, and close() goes back to fill in the sizes. A
 * failed header or sample write is remembered, so later writes stop at once and close() reports
 * the first cause. Without close() the destructor still releases the file, but its header keeps
 * the sizes of an empty one.
 */
#include "render/WavWriter.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>

namespace elvane::render
{
namespace
{
void put16 (unsigned char* p, uint32_t v)
{
    p[0] = static_cast<unsigned char> (v);
    p[1] = static_cast<unsigned char> (v >> 8);
}
void put32 (unsigned char* p, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        p[i] = static_cast<unsigned char> (v >> (8 * i));
}

void header (unsigned char h[44], int rate, int channels, uint64_t dataBytes)
{
    // The size fields hold 32 bits. The cap leaves room for the 36 added below, so that sum
    // reaches at most 0xFFFFFFFF instead of wrapping round to a small number.
    const uint32_t data = static_cast<uint32_t> (std::min<uint64_t> (dataBytes, 0xFFFFFFFFu - 36));
    std::memcpy (h, "RIFF", 4);
    put32 (h + 4, 36 + data);
    std::memcpy (h + 8, "WAVEfmt ", 8);
    put32 (h + 16, 16);
    put16 (h + 20, 1);
    put16 (h + 22, static_cast<uint32_t> (channels));
    put32 (h + 24, static_cast<uint32_t> (rate));
    put32 (h + 28, static_cast<uint32_t> (rate * channels * 2));
    put16 (h + 32, static_cast<uint32_t> (channels * 2));
    put16 (h + 34, 16);
    std::memcpy (h + 36, "data", 4);
    put32 (h + 40, data);
}
} // namespace

WavWriter::~WavWriter()
{
    if (f != nullptr)
        std::fclose (f);
}

bool WavWriter::open (const std::filesystem::path& file, int rate, int numChannels, std::string& error)
{
    channels = numChannels;
    path = file;
    f = std::fopen (file.c_str(), "wb");
    if (f == nullptr)
    {
        error = "can't write " + file.string() + ": " + std::strerror (errno);
        return false;
    }
    std::setvbuf (f, nullptr, _IOFBF, 1 << 20);
    unsigned char h[44];
    header (h, rate, channels, 0);
    // The rate is kept in the header written now; close() only rewrites the two sizes.
    failed = std::fwrite (h, 1, sizeof (h), f) != sizeof (h);
    if (failed)
    {
        writeErrno = errno;
        error = "can't write " + file.string() + ": " + std::strerror (writeErrno);
    }
    return !failed;
}

bool WavWriter::write (const float* in, long frames)
{
    if (f == nullptr || failed)
        return false;
    const size_t n = static_cast<size_t> (frames) * static_cast<size_t> (channels);
    buffer.resize (n);
    for (size_t i = 0; i < n; ++i)
    {
        // Triangular dither of one LSB: the sum of two uniform values.
        seed = seed * 1664525u + 1013904223u;
        // The upper 24 bits give a value from 0 up to, but not including, 1; the lowest bits of
        // this kind of generator repeat soonest.
        const double r1 = (seed >> 8) * (1.0 / 16777216.0);
        seed = seed * 1664525u + 1013904223u;
        const double r2 = (seed >> 8) * (1.0 / 16777216.0);
        const double v = std::clamp (static_cast<double> (in[i]), -1.0, 1.0) * 32767.0 + (r1 - r2);
        // Full scale plus dither can come close to 32768, one more than int16_t holds, so the
        // rounded value is clamped again.
        buffer[i] = static_cast<int16_t> (std::clamp (std::lround (v), -32768L, 32767L));
    }
    // WAV is little-endian; so is every machine this runs on.
    if (std::fwrite (buffer.data(), sizeof (int16_t), n, f) != n)
    {
        failed = true;
        writeErrno = errno;
    }
    dataBytes += n * sizeof (int16_t);
    return !failed;
}

bool WavWriter::close (std::string& error)
{
    if (f == nullptr)
        return true;
    // The last buffered block reaches the disk only now; a full disk shows here, and a failed flush
    // leaves nothing for fclose() to report.
    bool ok = !failed && std::fflush (f) == 0;
    if (ok)
    {
        unsigned char h[44];
        // The rate of 0 never reaches the file: only bytes 4 to 7 and 40 to 43 of this header are
        // written.
        header (h, 0, channels, dataBytes);
        ok = std::fseek (f, 4, SEEK_SET) == 0 && std::fwrite (h + 4, 1, 4, f) == 4 && std::fseek (f, 40, SEEK_SET) == 0
             && std::fwrite (h + 40, 1, 4, f) == 4 && std::fflush (f) == 0;
    }
    if (!ok && writeErrno == 0)
        writeErrno = errno;
    // Closed even after a failure, so the handle is released; the null below then keeps the
    // destructor from closing it twice.
    const bool closed = std::fclose (f) == 0;
    if (ok && !closed)
        writeErrno = errno;
    ok = ok && closed;
    f = nullptr;
    if (!ok)
        error = "can't write " + path.string() + ": " + std::strerror (writeErrno != 0 ? writeErrno : EIO);
    return ok;
}
} // namespace elvane::render
