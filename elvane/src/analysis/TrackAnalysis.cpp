/*
 * Turns audio into one TrackAnalysis: loudness, closing fade, beats, ranked start positions and a
 * coarse level curve. analyseTrack decodes on the calling thread and shares each chunk between two
 * workers, one for the source's levels at the file's own rate and one for the features at the
 * analysis rate; once both have joined, finish combines what they gathered. analyseSamples takes
 * the same last step from samples in memory. toJson and fromJson store and restore the result, and
 * candidates picks start times from it for a given section length.
 */
#include "analysis/TrackAnalysis.h"

#include "analysis/BeatTracker.h"
#include "analysis/DamageNote.h"
#include "analysis/FeatureExtractor.h"
#include "analysis/Loudness.h"
#include "audio/Resampler.h"

#include <atomic>
#include <cmath>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

namespace elvane
{
namespace
{
// Divides by the whole number 1 / step instead of multiplying by step, which gives the double
// nearest to the short decimal: 1.23456 at step 0.001 becomes 1235 / 1000 = 1.235. This works for
// steps such as 0.1 or 0.001, whose inverse is a whole number.
double rounded (double v, double step) { return std::round (v / step) / std::round (1.0 / step); }

// All audio must have been added to fx and loud before this call. Tags, damage and source levels
// are left at their defaults for the caller to fill.
TrackAnalysis finish (FeatureExtractor& fx, const Loudness& loud, double duration, const StructureWeights& w)
{
    TrackAnalysis a;
    a.duration = duration;
    a.lufs = loud.integrated();
    a.lra = loud.range();
    a.fade = findClosingFade (loud.blocks(), Loudness::blockSeconds, 0.5 * Loudness::blockSeconds, w);
    const FrameFeatures f = fx.finish();
    const Beats beats = trackBeats (f.onset, FrameFeatures::frameSeconds());
    a.bpm = beats.bpm (FrameFeatures::frameSeconds());
    const Structure s = analyseStructure (f, beats, duration, w);
    a.barSeconds = s.barSeconds;
    a.starts = s.starts;
    for (const auto& m : markBeats (f.onset, beats, FrameFeatures::frameSeconds()))
        a.beats.push_back ({ FrameFeatures::onsetTimeOf (m.frame), m.strength });
    // the blocks, two by two, as the energy mean of each pair
    const auto& blocks = loud.blocks();
    const size_t per = (size_t) std::lround (TrackAnalysis::levelStep / Loudness::blockSeconds);
    // Only full groups count: seven blocks taken in pairs give three levels, and the last block is
    // dropped.
    for (size_t i = 0; i + per <= blocks.size(); i += per)
    {
        // The mean is taken over energies, not decibels, so the louder block dominates: -20 and
        // -10 give (0.01 + 0.1) / 2 = 0.055, about -12.6, where a plain average would say -15.
        double p = 0;
        for (size_t k = i; k < i + per; ++k)
            p += std::pow (10.0, blocks[k] / 10.0);
        a.levels.push_back ((float) std::max (-120.0, 10.0 * std::log10 (p / (double) per + 1e-30)));
    }
    return a;
}
} // namespace

Json TrackAnalysis::toJson() const
{
    Json st = Json::array();
    for (const auto& s : starts)
        st.push_back ({ rounded (s.seconds, 0.001), rounded (s.score, 0.0001) });
    Json beatList = Json::array();
    for (const auto& b : beats)
        beatList.push_back ({ rounded (b.seconds, 0.001), rounded (b.strength, 0.1) });
    Json levelList = Json::array();
    for (float l : levels)
        levelList.push_back (rounded (l, 0.1));
    Json j = {
        { "duration", rounded (duration, 0.001) },
        { "lufs", rounded (lufs, 0.01) },
        { "lra", rounded (lra, 0.01) },
        { "bpm", rounded (bpm, 0.01) },
        { "bar_sec", rounded (barSeconds, 0.0001) },
        { "starts", st },
        { "beats", beatList },
        { "levels", levelList },
        { "tags",
          { { "title", tags.title },
            { "artist", tags.artist },
            { "album", tags.album },
            { "album_artist", tags.albumArtist },
            { "date", tags.date },
            { "track", tags.trackNumber },
            { "disc", tags.discNumber } } },
        { "damaged_packets", damagedPackets },
    };
    // The keys from here on are written only when there is something to store; fromJson leaves the
    // defaults when they are absent.
    if (fade.exists())
        j["fade_sec"] = { rounded (fade.begin, 0.001), rounded (fade.quiet, 0.001) };
    if (damage.damaged())
        j["damage"] = damagenote::toJson (damage);
    if (source.known)
    {
        // JSON has no infinity, so a level of silence is written as null, which fromJson reads
        // back as minus infinity.
        auto level = [] (double v) { return std::isfinite (v) ? Json (rounded (v, 0.01)) : Json (nullptr); };
        j["source"] = { { "lufs", level (source.lufs) },
                        { "true_peak", level (source.truePeakDb) },
                        { "clip_runs", source.clipRuns } };
    }
    return j;
}

// Fills a local object and moves it to out at the very end, so a false return leaves out
// untouched. Only duration and starts are required. A malformed entry in starts, beats or levels,
// or a malformed fade_sec, rejects the whole document, while beats or levels that are absent or
// not arrays are left empty.
bool TrackAnalysis::fromJson (const Json& j, TrackAnalysis& out)
{
    if (!j.is_object() || !j.contains ("duration") || !j.contains ("starts") || !j["starts"].is_array())
        return false;
    TrackAnalysis a;
    a.duration = getNumber (j, "duration", 0);
    a.lufs = getNumber (j, "lufs", -70);
    a.lra = getNumber (j, "lra", 0);
    a.bpm = getNumber (j, "bpm", 0);
    a.barSeconds = getNumber (j, "bar_sec", 0);
    if (j.contains ("fade_sec"))
    {
        const Json& f = j["fade_sec"];
        if (!f.is_array() || f.size() != 2 || !f[0].is_number() || !f[1].is_number())
            return false;
        a.fade = { f[0].get<double>(), f[1].get<double>() };
    }
    for (const auto& s : j["starts"])
    {
        if (!s.is_array() || s.size() != 2 || !s[0].is_number() || !s[1].is_number())
            return false;
        a.starts.push_back ({ s[0].get<double>(), s[1].get<double>() });
    }
    if (const auto b = j.find ("beats"); b != j.end() && b->is_array())
        for (const auto& x : *b)
        {
            if (!x.is_array() || x.size() != 2 || !x[0].is_number() || !x[1].is_number())
                return false;
            a.beats.push_back ({ x[0].get<double>(), x[1].get<double>() });
        }
    if (const auto l = j.find ("levels"); l != j.end() && l->is_array())
        for (const auto& x : *l)
        {
            if (!x.is_number())
                return false;
            a.levels.push_back (x.get<float>());
        }
    const Json t = j.contains ("tags") ? j["tags"] : Json::object();
    a.tags.title = getString (t, "title");
    a.tags.artist = getString (t, "artist");
    a.tags.album = getString (t, "album");
    a.tags.albumArtist = getString (t, "album_artist");
    a.tags.date = getString (t, "date");
    a.tags.trackNumber = (int) getNumber (t, "track", 0);
    a.tags.discNumber = (int) getNumber (t, "disc", 0);
    a.damagedPackets = (int) getNumber (j, "damaged_packets", 0);
    if (j.contains ("damage"))
        a.damage = damagenote::fromJson (j["damage"]);
    if (j.contains ("source") && j["source"].is_object())
    {
        const Json& l = j["source"];
        auto level = [&l] (const char* key)
        { return l.contains (key) && l[key].is_number() ? l[key].get<double>() : -HUGE_VAL; };
        // The presence of the object is what marks the source as measured, even if single levels
        // in it are null.
        a.source.known = true;
        a.source.lufs = level ("lufs");
        a.source.truePeakDb = level ("true_peak");
        a.source.clipRuns = (long long) getNumber (l, "clip_runs", 0);
    }
    out = std::move (a);
    return true;
}

// The stored scores don't include the fade penalty, since it depends on where a section of this
// length would end; chooseCandidates applies it on each call.
std::vector<double> TrackAnalysis::candidates (double sectionSeconds, const StructureWeights& weights) const
{
    return chooseCandidates (starts, duration, sectionSeconds, fade, weights);
}

bool analyseTrack (const std::filesystem::path& file,
                   TrackAnalysis& out,
                   std::string& error,
                   int decoderThreads,
                   const StructureWeights& weights)
{
    Decoder dec;
    dec.setThreads (decoderThreads);
    if (!dec.open (file, error))
        return false;
    // Decoded once at the file's own rate, where the source's levels are measured; the analysis hears the
    // same audio at its own rate.
    const int rate = dec.sourceSampleRate(), analysisRate = FrameFeatures::sampleRate;
    // Loudness accepts only one or two channels, so the count is forced into that range before the
    // meters are made.
    const int channels = std::min (2, std::max (1, dec.sourceChannels()));
    if (!dec.setOutput (rate, channels, error))
        return false;
    std::unique_ptr<Resampler> toAnalysis;
    if (rate != analysisRate)
    {
        // The features hear one channel: mixed down first, half the audio goes through the filter.
        toAnalysis = std::make_unique<Resampler> (rate, analysisRate, 1, true);
        if (!toAnalysis->valid (error))
            return false;
    }

    // Decoding runs on this thread, the source's levels (its loudness too, at its own rate) and the features on
    // one more each, so a track takes about as long as its decoding; a few chunks in flight keep memory small.
    SourceMeter source (rate, channels);
    FeatureExtractor fx;
    // Scales the chunk with the rate so that it comes to about 8192 frames after resampling: a
    // source at twice the analysis rate is read 16384 frames at a time. Slower sources still use
    // 8192.
    const long chunk = std::max (8192L, 8192L * rate / analysisRate);
    constexpr size_t inFlight = 6;
    using Chunk = std::shared_ptr<const std::vector<float>>;
    // Guards both queues and finished. The decoding loop and both workers wait on the one
    // condition variable, hence notify_all throughout.
    std::mutex lock;
    std::condition_variable changed;
    std::deque<Chunk> toSource, toFeatures;
    bool finished = false;

    auto consumer = [&] (std::deque<Chunk>& queue, const std::function<void (const std::vector<float>&)>& use)
    {
        while (true)
        {
            Chunk c;
            {
                std::unique_lock<std::mutex> g (lock);
                changed.wait (g, [&] { return !queue.empty() || finished; });
                // An empty queue after the wait means finished is set, so chunks still queued at
                // the end are used before the worker leaves.
                if (queue.empty())
                    return;
                c = std::move (queue.front());
                queue.pop_front();
            }
            // The decoding loop may be waiting for the room just made. The chunk is then used
            // outside the lock, so the other threads aren't held up by the work.
            changed.notify_all();
            use (*c);
        }
    };
    // std::thread copies its arguments, so the queue needs std::ref; a copy would stay empty.
    std::thread sourceThread (consumer,
                              std::ref (toSource),
                              [&] (const std::vector<float>& buf)
                              { source.add (buf.data(), (long) buf.size() / channels); });
    std::thread featureThread (
        [&]
        {
            std::vector<float> mono, resampled;
            consumer (toFeatures,
                      [&] (const std::vector<float>& buf)
                      {
                          const long n = (long) buf.size() / channels;
                          const float* heard = buf.data();
                          if (channels == 2)
                          {
                              mono.resize ((size_t) n);
                              for (long i = 0; i < n; ++i)
                                  mono[(size_t) i] = 0.5f * (buf[(size_t) (2 * i)] + buf[(size_t) (2 * i + 1)]);
                              heard = mono.data();
                          }
                          if (toAnalysis == nullptr)
                              fx.add (heard, n);
                          else if (toAnalysis->process (heard, n, resampled))
                              fx.add (resampled.data(), (long) resampled.size());
                      });
            // The resampler's filter still holds the end of the track, so it is flushed once the
            // last chunk has gone through and before fx is finished.
            if (toAnalysis != nullptr && toAnalysis->flush (resampled))
                fx.add (resampled.data(), (long) resampled.size());
        });

    // Buffers both consumers are done with are filled again: a fresh one for every chunk costs the kernel's
    // page faults and clearing, about a twentieth of the analysis.
    std::vector<std::shared_ptr<std::vector<float>>> spares;
    // A count of one means that only spares holds the buffer. Just this thread hands buffers out,
    // so the count can't rise again between the test and the reuse. At most five chunks are queued
    // and one is in use when this is called, so seven buffers are enough.
    auto spareBuffer = [&spares]
    {
        for (const auto& s : spares)
            if (s.use_count() == 1)
            {
                // The count fell when a consumer let go of the buffer; what it read happens before this.
                std::atomic_thread_fence (std::memory_order_acquire);
                return s;
            }
        spares.push_back (std::make_shared<std::vector<float>>());
        return spares.back();
    };
    long total = 0;
    bool failed = false;
    while (true)
    {
        {
            // Room is needed in both queues, so the slower worker sets the pace. Only this thread
            // pushes, so the room found here is still there after the lock is released.
            std::unique_lock<std::mutex> g (lock);
            changed.wait (g, [&] { return toSource.size() < inFlight && toFeatures.size() < inFlight; });
        }
        auto buf = spareBuffer();
        // A reused buffer may have been cut to a short read, so it is brought back to full size
        // before decoding into it.
        buf->resize ((size_t) chunk * (size_t) channels);
        const long n = dec.read (buf->data(), chunk);
        // An error within the first second, at most rate frames in, fails the analysis; at 44100
        // Hz, 44101 frames read before it are enough to keep the track.
        if (n < 0)
        {
            // damage after some good audio: keep what was read, as players do
            failed = total <= rate;
            if (failed)
                error = dec.lastError();
            break;
        }
        if (n == 0)
            break;
        buf->resize ((size_t) n * (size_t) channels);
        total += n;
        {
            std::lock_guard<std::mutex> g (lock);
            // Both queues get the same buffer, not a copy, so nothing may write to it until both
            // workers have let go.
            toSource.push_back (buf);
            toFeatures.push_back (std::move (buf));
        }
        changed.notify_all();
    }
    {
        std::lock_guard<std::mutex> g (lock);
        // Set under the lock so that a worker can't test the flag just before the change and then
        // sleep through the notify.
        finished = true;
    }
    changed.notify_all();
    // The workers use this function's locals by reference, so both are joined before any return
    // below. After that, fx and source can be read without the lock.
    sourceThread.join();
    featureThread.join();

    if (failed)
        return false;
    if (total <= 0)
    {
        error = "no audio in " + file.filename().string();
        return false;
    }

    out = finish (fx, source.loudness(), (double) total / rate, weights);
    // the container's own length, where decoding agrees with it to within a few packets
    if (const double d = dec.duration(); d > 0 && std::fabs (d - out.duration) < 0.05)
        out.duration = d;
    // finish has replaced the whole of out, so the fields it doesn't fill must be set after it.
    out.tags = dec.tags();
    out.damagedPackets = dec.damagedPackets();
    out.damage = dec.damage();
    out.source = source.result();
    return true;
}

// Expects samples already at FrameFeatures::sampleRate and does all the work on the calling
// thread. The source levels stay unknown, and empty input has a duration of 0, for which
// analyseStructure returns no starts.
TrackAnalysis analyseSamples (const std::vector<float>& mono, const StructureWeights& weights)
{
    FeatureExtractor fx;
    Loudness loud (FrameFeatures::sampleRate, 1);
    loud.add (mono.data(), (long) mono.size());
    fx.add (mono.data(), (long) mono.size());
    return finish (fx, loud, (double) mono.size() / FrameFeatures::sampleRate, weights);
}
} // namespace elvane
