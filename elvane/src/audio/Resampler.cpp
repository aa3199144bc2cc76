/*
 * Converts interleaved float audio from one sample rate to another with libswresample, keeping the
 * channel count. The constructor sets up the context; process() and flush() both go through
 * Impl::convert, which replaces the output vector on every call. A failed setup leaves the context
 * null, and that null is what valid() reports and what makes convert() return false.
 */
#include "audio/Resampler.h"

extern "C"
{
#include <libavutil/channel_layout.h>
#include <libavutil/opt.h>
#include <libswresample/swresample.h>
}

#include <algorithm>

namespace elvane
{
struct Resampler::Impl
{
    SwrContext* swr = nullptr;
    int channels = 2;
    std::string error;
    ~Impl() { swr_free (&swr); }

    bool convert (const float* in, int count, std::vector<float>& out)
    {
        out.clear();
        if (swr == nullptr)
            return false;
        // An upper bound in frames, counting what the filter still holds besides the new input.
        const int room = swr_get_out_samples (swr, count);
        if (room <= 0)
            return true;
        out.resize (static_cast<size_t> (room) * static_cast<size_t> (channels));
        auto* dst = reinterpret_cast<uint8_t*> (out.data());
        const auto* src = reinterpret_cast<const uint8_t*> (in);
        // A null input tells libswresample to drain its delayed samples, which is how flush()
        // works.
        const int got = swr_convert (swr, &dst, room, in != nullptr ? &src : nullptr, count);
        if (got < 0)
        {
            out.clear();
            return false;
        }
        // got counts frames, not floats: 100 stereo frames leave 200 values.
        out.resize (static_cast<size_t> (got) * static_cast<size_t> (channels));
        return true;
    }
};

Resampler::Resampler (int fromRate, int toRate, int channels, bool draft) : d (std::make_unique<Impl>())
{
    d->channels = std::max (1, channels);
    AVChannelLayout layout {};
    av_channel_layout_default (&layout, d->channels);
    int r = swr_alloc_set_opts2 (
        &d->swr, &layout, AV_SAMPLE_FMT_FLT, toRate, &layout, AV_SAMPLE_FMT_FLT, fromRate, 0, nullptr);
    av_channel_layout_uninit (&layout);
    // Filter options must be in place before swr_init, which builds the filter from them.
    if (r >= 0 && d->swr != nullptr && draft)
    {
        // The decoder's draft filter, so the analysis hears what it heard when the decoder resampled for it.
        av_opt_set_int (d->swr, "filter_size", 8, 0);
        av_opt_set_int (d->swr, "phase_shift", 6, 0);
    }
    if (r < 0 || d->swr == nullptr || swr_init (d->swr) < 0)
    {
        // swr_free also nulls the pointer.
        swr_free (&d->swr);
        d->error = "cannot convert audio";
    }
}

Resampler::~Resampler() = default;

bool Resampler::valid (std::string& error) const
{
    if (d->swr == nullptr)
        error = d->error;
    return d->swr != nullptr;
}

bool Resampler::process (const float* frames, long count, std::vector<float>& out)
{
    return d->convert (frames, static_cast<int> (count), out);
}

bool Resampler::flush (std::vector<float>& out) { return d->convert (nullptr, 0, out); }
} // namespace elvane
