/*
 * Makes the input for audio tests and runs command line tools on it. Samples are interleaved
 * floats that can be written as 16-bit WAV, encoded by ffmpeg into the format the file name asks
 * for, and decoded back. The damage functions then spoil such a file in place. Noise and garbage
 * come from a seeded generator, so the same arguments give the same data in each run. Programs are
 * started with fork and execvp, without a shell, so arguments need no quoting.
 */
#include "audio_support/AudioFixture.h"

#include "audio/Decoder.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <sys/wait.h>
#include <unistd.h>

namespace elvane::test
{
// The same value goes to every channel. Half a second at 44100 Hz in stereo is 22050 frames, so
// 44100 floats.
std::vector<float> sineTone (double freq, double seconds, int rate, int channels, float amplitude)
{
    const auto frames = (size_t) std::lround (seconds * rate);
    std::vector<float> out (frames * (size_t) channels);
    for (size_t i = 0; i < frames; ++i)
    {
        const auto v = (float) (amplitude * std::sin (2.0 * M_PI * freq * (double) i / rate));
        for (int c = 0; c < channels; ++c)
            out[i * (size_t) channels + (size_t) c] = v;
    }
    return out;
}

// Calls sample frame by frame, channel 0 before channel 1, so a callback may keep state from one
// call to the next.
std::vector<float> stereoOf (double seconds,
                             int rate,
                             const std::function<double (double t, int channel, double noise)>& sample,
                             uint32_t seed)
{
    const auto n = (size_t) (seconds * rate);
    std::vector<float> v (n * 2);
    for (size_t i = 0; i < n; ++i)
        for (int c = 0; c < 2; ++c)
        {
            // The generator moves on for each channel, so the two get different noise. The lowest
            // bits of such a generator repeat quickly and are dropped; the 24 left are scaled to
            // -1 up to just below 1.
            seed = seed * 1664525u + 1013904223u;
            v[2 * i + (size_t) c] = (float) sample ((double) i / rate, c, (seed >> 8) / 8388608.0 - 1.0);
        }
    return v;
}

// Gives stereo at the wanted rate. A file that cannot be opened or converted gives an empty
// result, and the reason is dropped.
std::vector<float> decodeAll (const std::filesystem::path& file, int rate)
{
    Decoder d;
    std::string why;
    std::vector<float> all;
    if (!d.open (file, why) || !d.setOutput (rate, 2, why))
        return all;
    std::vector<float> buf (8192 * 2);
    // read() counts frames, hence n * 2 floats. Zero and a negative result both end the loop, so
    // what was decoded before an error is kept.
    for (long n; (n = d.read (buf.data(), 8192)) > 0;)
        all.insert (all.end(), buf.begin(), buf.begin() + n * 2);
    return all;
}

bool writeWav (const std::filesystem::path& file, const std::vector<float>& x, int rate, int channels)
{
    std::ofstream out (file, std::ios::binary);
    // The numbers go out in the machine's own byte order, which fits the format on a little-endian
    // machine.
    auto u32 = [&] (uint32_t v) { out.write (reinterpret_cast<const char*> (&v), 4); };
    auto u16 = [&] (uint16_t v) { out.write (reinterpret_cast<const char*> (&v), 2); };
    const auto bytes = (uint32_t) (x.size() * 2);
    out.write ("RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes: 4 for "WAVE", 24 for the format chunk and 8
    // for the data header make 36.
    u32 (36 + bytes);
    out.write ("WAVEfmt ", 8);
    u32 (16);
    u16 (1);
    u16 ((uint16_t) channels);
    u32 ((uint32_t) rate);
    // Bytes per second, then bytes per frame: 44100 Hz stereo gives 176400 and 4.
    u32 ((uint32_t) (rate * channels * 2));
    u16 ((uint16_t) (channels * 2));
    u16 (16);
    out.write ("data", 4);
    u32 (bytes);
    for (float v : x)
    {
        // Clamped before scaling, because 1.5 would give 49151 and wrap around in 16 bits. The
        // result stays within -32767 and 32767.
        const auto s = (int16_t) std::lround (std::fmax (-1.0f, std::fmin (1.0f, v)) * 32767.0f);
        u16 ((uint16_t) s);
    }
    return (bool) out;
}

namespace damage
{
namespace
{
// A file that cannot be read gives an empty string, which truncate() and garble() report as a
// failure.
std::string bytesOf (const std::filesystem::path& file)
{
    std::ifstream in (file, std::ios::binary);
    return std::string (std::istreambuf_iterator<char> (in), {});
}

bool replace (const std::filesystem::path& file, const std::string& bytes)
{
    std::ofstream out (file, std::ios::binary | std::ios::trunc);
    out.write (bytes.data(), (std::streamsize) bytes.size());
    return (bool) out;
}
} // namespace

// share is the part that is kept: 0.25 leaves the first 250 of 1000 bytes.
bool truncate (const std::filesystem::path& file, double share)
{
    const auto b = bytesOf (file);
    return !b.empty() && replace (file, b.substr (0, (size_t) ((double) b.size() * share)));
}

bool garble (const std::filesystem::path& file, double share)
{
    auto b = bytesOf (file);
    uint32_t seed = 12345;
    // Starts in the middle, so the headers at the front survive and the length stays the same.
    // With 1000 bytes and a share of 0.1, bytes 500 to 599 change; a share over 0.5 stops at the
    // end.
    const size_t from = b.size() / 2, to = std::min (b.size(), from + (size_t) ((double) b.size() * share));
    for (size_t i = from; i < to; ++i)
    {
        seed = seed * 1664525u + 1013904223u;
        b[i] = (char) (seed >> 24);
    }
    return !b.empty() && replace (file, b);
}

// Spoils the pages that start between the two shares of the file and returns how many, or 0 if the
// file could not be written back.
int breakOggPages (const std::filesystem::path& file, double from, double to)
{
    auto b = bytesOf (file);
    int broken = 0;
    const size_t end = (size_t) ((double) b.size() * to);
    for (size_t at = b.find ("OggS", (size_t) ((double) b.size() * from)); at != std::string::npos && at < end;
         at = b.find ("OggS", at + 4))
    {
        // granule position, serial, sequence number and checksum: the page no longer checks out
        for (size_t i = at + 6; i < at + 26 && i < b.size(); ++i)
            b[i] = 0;
        ++broken;
    }
    return replace (file, b) ? broken : 0;
}
} // namespace damage

std::string runCaptured (const std::vector<std::string>& args, int& code, const ChildSetup& setup)
{
    // Stays -1 if no child could be started, which sets that apart from a program that ran and
    // failed.
    code = -1;
    int fds[2];
    if (args.empty() || pipe (fds) != 0)
        return {};
    const pid_t pid = fork();
    if (pid == 0)
    {
        const int null = open ("/dev/null", O_WRONLY);
        // Output the caller does not want goes to /dev/null, so it neither mixes into the result
        // nor shows up in the test's own output.
        dup2 (setup.readStdout ? fds[1] : null, 1);
        dup2 (setup.readStderr ? fds[1] : null, 2);
        close (fds[0]);
        close (fds[1]);
        for (const auto& [k, v] : setup.env)
            setenv (k.c_str(), v.c_str(), 1);
        // Runs last before the program starts, with the output already redirected and the
        // environment set.
        if (setup.inChild)
            setup.inChild();
        std::vector<char*> argv;
        for (const auto& a : args)
            argv.push_back (const_cast<char*> (a.c_str()));
        argv.push_back (nullptr);
        execvp (argv[0], argv.data());
        // Reached only if execvp fails. _exit skips the exit handlers and stream buffers copied
        // from the parent, which would otherwise run or be written twice. 127 is what a shell
        // gives for an unknown command.
        _exit (127);
    }
    // While the parent holds this end open, read() would never see the end of the output.
    close (fds[1]);
    if (pid < 0)
    {
        close (fds[0]);
        return {};
    }
    std::string all;
    char buf[4096];
    // Reads to the end before waiting: a child with more output than the pipe holds would block,
    // and waitpid() would then never return.
    for (ssize_t n; (n = read (fds[0], buf, sizeof (buf))) > 0;)
        all.append (buf, static_cast<size_t> (n));
    close (fds[0]);
    int status = 0;
    waitpid (pid, &status, 0);
    // A child ended by a signal gives 128 plus its number, as in a shell: signal 9 becomes 137.
    code = WIFEXITED (status) ? WEXITSTATUS (status) : 128 + WTERMSIG (status);
    return all;
}

// Returns without waiting. The caller owns the process id and has to wait for it; a negative value
// means that fork failed.
int spawnQuiet (const std::vector<std::string>& args)
{
    const pid_t pid = fork();
    if (pid == 0)
    {
        const int null = open ("/dev/null", O_WRONLY);
        dup2 (null, 1);
        dup2 (null, 2);
        std::vector<char*> argv;
        for (const auto& a : args)
            argv.push_back (const_cast<char*> (a.c_str()));
        argv.push_back (nullptr);
        execvp (argv[0], argv.data());
        _exit (127);
    }
    return pid;
}

// True only for a normal exit with 0, so a missing program, which exits with 127, counts as a
// failure.
bool runQuiet (const std::vector<std::string>& args)
{
    const pid_t pid = spawnQuiet (args);
    if (pid < 0)
        return false;
    int status = 0;
    waitpid (pid, &status, 0);
    return WIFEXITED (status) && WEXITSTATUS (status) == 0;
}

bool encodeWith (const std::filesystem::path& wav,
                 const std::filesystem::path& out,
                 const std::vector<std::pair<std::string, std::string>>& tags,
                 const std::filesystem::path& cover)
{
    std::vector<std::string> a = { "ffmpeg", "-nostdin", "-y", "-loglevel", "error", "-i", wav.string() };
    // The cover is a second input, so the streams have to be named: audio from the first, the
    // picture from the second, copied as it is and marked as an attached picture.
    if (!cover.empty())
        a.insert (
            a.end(),
            { "-i", cover.string(), "-map", "0:a", "-map", "1:v", "-c:v", "copy", "-disposition:v", "attached_pic" });
    for (const auto& [k, v] : tags)
        a.insert (a.end(), { "-metadata", k + "=" + v });
    // The output goes last, since ffmpeg applies options to the file that follows them.
    a.push_back (out.string());
    return runQuiet (a);
}
} // namespace elvane::test
