/*
 * Decodes a file from a chosen second into interleaved stereo float at one fixed rate; open() sets
 * the format before seeking, and read() then appends to the caller's buffer through a reused
 * block.
 */
#include "video/AudioStream.h"

#include <algorithm>

namespace elvane::video
{
bool AudioStream::open (const std::string& path, double startSec, std::string& err)
{
    decoder.close();
    if (!decoder.open (path, err) || !decoder.setOutput (rate, 2, err))
        return false;
    if (startSec > 0 && !decoder.seek (startSec, err))
        return false;
    return true;
}

int AudioStream::read (std::vector<float>& out, int frames)
{
    int done = 0;
    while (done < frames)
    {
        // Two floats per frame: with 1000 frames asked and 400 done, room for 1200 floats.
        block.resize ((size_t) (frames - done) * 2);
        const long got = decoder.read (block.data(), frames - done);
        if (got <= 0)
            break; // the end, or a file that broke off: what was read stays
        out.insert (out.end(), block.begin(), block.begin() + got * 2);
        done += (int) got;
    }
    return done;
}
} // namespace elvane::video
