/*
 * Renders a demo of an album: overlapping sections of its tracks, mixed, levelled and written out.
 * prepare has to succeed first, since it fills the inputs, section plan, sample rate and frame
 * layout that the other methods index. renderDemo measures the sections, mixes them into a scratch
 * file and lets DemoWriter make the outputs from it; it leaves section loudness, gains and join
 * levels behind for report, which therefore comes after it. renderPreview mixes just the stretch
 * around one track in memory, and takes over the overall gain saved by renderDemo while the level
 * signature still matches.
 */
#include "render/Renderer.h"

#include "analysis/AnalysisCache.h"
#include "audio/LoudnessMeter.h"
#include "audio/Oversampler.h"
#include "core/AtomicFile.h"
#include "core/Json.h"
#include "core/Messages.h"
#include "core/Outputs.h"
#include "core/ParallelFor.h"
#include "render/DemoWriter.h"
#include "render/MixScratch.h"
#include "render/Mixer.h"
#include "render/SourceLevels.h"
#include "render/TempoGlide.h"
#include "render/Timestamps.h"
#include "render/TrackAudio.h"
#include "render/TruePeakLimiter.h"
#include "render/WavWriter.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <mutex>
#include <thread>
#include <unistd.h>

namespace fs = std::filesystem;

namespace elvane::render
{
namespace
{
// Music played before and after the chosen track in a preview, so that both of its joins are heard
// in context.
constexpr double previewPadSec = 3.0;
/** A start takes the score of a bar start this close to it (seconds), or a bar away, whichever is more. */
constexpr double nearestStartSec = 0.5;

// Amplitude, not power, hence the 20: 0 dB gives 1, -20 dB gives 0.1 and +6 dB about 2.
double dbToGain (double db) { return std::pow (10.0, db / 20.0); }

/** Integrated loudness and true peak of a stream of stereo frames. */
struct Meter
{
    LoudnessMeter loudness;
    std::unique_ptr<TruePeakMeter> tp;
    explicit Meter (int rate, bool peak) : loudness (rate, 2)
    {
        // The true-peak meter oversamples everything it hears, so it is made only on request.
        if (peak)
            tp = std::make_unique<TruePeakMeter> (2);
    }
    void add (const float* f, long n)
    {
        loudness.add (f, n);
        if (tp)
            tp->add (f, static_cast<size_t> (n));
    }
    double lufs() const { return loudness.integrated(); }
    // Ask for this once all frames are in: reading the peak flushes the interpolator with silence,
    // which would otherwise land in the middle of the stream. Silence, or no peak meter, gives
    // minus infinity, as zero has no logarithm.
    double peakDb()
    {
        const double p = tp ? tp->peak() : 0.0;
        return p > 0 ? 20 * std::log10 (p) : -HUGE_VAL;
    }
};

/** What the files of a render take in the output folder: the 16-bit WAV, and the MP3 at the most the encoder
    makes of a second. */
unsigned long long outputBytes (const DemoFiles& files, long frames, int rate)
{
    constexpr unsigned long long mp3BytesPerSecond = 320000 / 8;
    // A negative count would turn into a huge unsigned one, so it is raised to zero first. One
    // minute at 44100 Hz is 2646000 frames: 10584000 bytes of WAV (two channels of two bytes) and
    // 2400000 of MP3.
    const auto n = static_cast<unsigned long long> (std::max (0L, frames));
    return (files.wav.empty() ? 0 : n * 4)
           + (files.mp3.empty() ? 0 : n * mp3BytesPerSecond / static_cast<unsigned> (std::max (1, rate)));
}
} // namespace

AudioSettings audioSettings (const AudioChoices& a)
{
    AudioSettings s;
    s.plan = planSettings (a);
    s.shape.curve = a.curve;
    s.shape.bassSwap = a.bassSwap;
    s.mode = a.levelMode;
    s.limiter = a.limiter;
    s.target = a.target;
    return s;
}

Renderer::Renderer (const Source& src, const WorkDir& w, const Settings& cfg, Events ev)
    : source (src), work (w), config (cfg), events (std::move (ev))
{
}

void Renderer::progress (int percent, const std::string& msg) const
{
    // One event per step of the bar and message, not one per chunk.
    percent = std::clamp (percent, 0, 100);
    if (!events.progress || (percent == lastPercent && msg == lastMessage))
        return;
    // These two members are written without a lock, although the method is const. Code that
    // reports from several threads has to hold a lock of its own around the call, as
    // measureSections does.
    lastPercent = percent;
    lastMessage = msg;
    events.progress (percent, msg);
}

int Renderer::threads() const
{
    // hardware_concurrency returns 0 when it can't tell, which counts as 4. The result stays
    // between 2 and 8: one core still gives 2 threads, sixteen give 8.
    const unsigned hw = std::thread::hardware_concurrency();
    return static_cast<int> (std::clamp (hw == 0 ? 4u : hw, 2u, 8u));
}

fs::path Renderer::trackFile (size_t section) const
{
    // Takes the index of a section, not of a track. The two drift apart as soon as a track is left
    // out: with the second of three tracks skipped, section 1 belongs to track 2.
    return source.resolve (inputs[sections.sections[section].track].file);
}

bool Renderer::prepare (std::string& error)
{
    settings = audioSettings (config.audio);
    // Durations and rates straight from the files: the render must not trust a stale analysis, only one of a
    // file unchanged since (which knows how much of a damaged file can be decoded).
    std::vector<int> rates;
    inputs = trackInputs (config.tracks, source.browseFolder());
    // Opening a file costs a few milliseconds; an album's worth is opened side by side.
    std::vector<TrackProbe> probes (inputs.size());
    // Each call writes just its own entry of probes, so no lock is needed. Warnings wait for the
    // loop below, which raises them from one thread and in track order.
    parallelFor (inputs.size(),
                 threads(),
                 [&] (size_t i)
                 {
                     if (!inputs[i].skip && !inputs[i].missing && !inputs[i].outside)
                         probes[i] = probeTrack (source.resolve (inputs[i].file), work.cacheDir());
                 });
    for (size_t i = 0; i < inputs.size(); ++i)
    {
        auto& t = inputs[i];
        if (t.skip || t.missing || t.outside)
            continue;
        const auto& p = probes[i];
        if (!p.ok)
        {
            if (events.warning)
                events.warning (tr ("Can't read {0}, left out: {1}", { t.file, p.error }));
            // The unreadable track is marked as skipped, not erased: sections refer to tracks by
            // index, and config.tracks is read with the same indices.
            t.skip = true;
            continue;
        }
        t.duration = p.duration;
        // Only tracks that could be opened and aren't skipped have a say in the demo's sample
        // rate.
        rates.push_back (p.sampleRate);
        if (!p.damage.empty() && events.warning)
            events.warning (p.damage);
    }
    addAnalyses (inputs, source.browseFolder(), work.cacheDir());
    sections = planSections (inputs, settings.plan);
    // The plan's warnings are passed on before its error is looked at, so they reach the user even
    // when the plan fails.
    if (events.warning)
        for (const auto& w : sections.warnings)
            events.warning (w);
    if (!sections.error.empty())
    {
        error = sections.error;
        return false;
    }
    // The layout counts in frames, so the rate has to be settled before it.
    rate = demoSampleRate (rates);
    layout = frameLayout (sections, rate);
    return true;
}

bool Renderer::loadSection (size_t index, long from, long count, std::vector<float>& audio, std::string& error) const
{
    const auto file = trackFile (index);
    if (!decodeGliding (file, sections.sections[index], rate, from, count, audio, error))
    {
        // The file's name goes in front so that the user can tell which track of the album stopped
        // the render.
        error = file.filename().string() + ": " + error;
        return false;
    }
    return true;
}

bool Renderer::measureSections (std::vector<Level>& levels, bool truePeak, int from, int to, std::string& error)
{
    const size_t n = layout.size();
    // levels gets one entry per section, in section order. Cached results are used where there are
    // any, and the rest is measured side by side. from and to are the part of the progress bar
    // this step may fill.
    levels.assign (n, Level());
    SectionLevels cache (work);
    std::vector<std::string> keys (n);
    std::vector<size_t> todo;
    for (size_t i = 0; i < n; ++i)
    {
        // The key is made from what also selects the audio to measure: file, start, length and
        // rate. The section's speed is in neither, so a section with a tempo change is measured at
        // its own tempo.
        keys[i] = SectionLevels::key (trackFile (i), sections.sections[i].srcBegin, layout[i].frames, rate);
        // An entry cached without a peak is good enough for loudness, but is measured again when
        // the true peak is wanted.
        if (!cache.find (keys[i], levels[i]) || (truePeak && !levels[i].peakKnown))
            todo.push_back (i);
    }
    std::atomic<size_t> done { 0 };
    // Guards firstError and the calls to progress. The levels need no lock, as each worker writes
    // a different index.
    std::mutex lock;
    std::string firstError;
    parallelFor (todo.size(),
                 threads(),
                 [&] (size_t k)
                 {
                     std::string why;
                     const size_t i = todo[k];
                     LevelMeter meter (rate, truePeak);
                     if (!streamSpan (
                             trackFile (i),
                             sections.sections[i].srcBegin,
                             layout[i].frames,
                             rate,
                             [&meter] (const float* f, long count) { meter.add (f, count); },
                             why))
                     {
                         std::lock_guard<std::mutex> g (lock);
                         // The first failure is kept and later ones are dropped. The worker just
                         // ends its turn, and the error is dealt with once the whole loop is done.
                         if (firstError.empty())
                             firstError = trackFile (i).filename().string() + ": " + why;
                         return;
                     }
                     levels[i] = meter.result();
                     const size_t d = ++done;
                     std::lock_guard<std::mutex> g (lock);
                     // With a range of 0 to 15 and three of five sections done, the bar stands at
                     // 9.
                     progress (
                         from + static_cast<int> ((to - from) * d / std::max<size_t> (1, todo.size())),
                         tr ("Measuring sections ({0}/{1})", { std::to_string (d), std::to_string (todo.size()) }));
                 });
    // Leaves before anything is put in the cache, since the entry of a failed section holds no
    // measurement.
    if (!firstError.empty())
    {
        error = firstError;
        return false;
    }
    for (size_t i : todo)
        cache.put (keys[i], levels[i]);
    // Saving the cache only spares work next time. A work folder that can't be made is therefore
    // no failure here, and the message it may have left in error is wiped.
    if (work.ensure (error))
        cache.save();
    error.clear();
    return true;
}

std::vector<float> Renderer::sectionGains (const std::vector<Level>& levels) const
{
    std::vector<double> lufs;
    for (const auto& l : levels)
        lufs.push_back (l.lufs);
    std::vector<float> gains;
    for (double db : sectionGainsDb (settings.mode, lufs))
        gains.push_back (static_cast<float> (dbToGain (db)));
    // Callers index the gains by section, so there has to be one for each; any that are lacking
    // get 1, which leaves the level alone.
    gains.resize (layout.size(), 1.0f);
    return gains;
}

std::string Renderer::levelSignature() const
{
    // Joins what the overall gain depends on into one string, which renderPreview compares with
    // the saved one. A new setting that changes the mix's level has to be added here, or a preview
    // would take a gain that no longer fits. The enums are stored as numbers, so reordering their
    // values would let an old file match the wrong setting.
    std::string s = std::to_string (rate) + "|" + std::to_string (static_cast<int> (settings.shape.curve)) + "|"
                    + std::to_string (settings.shape.bassSwap) + "|" + std::to_string (static_cast<int> (settings.mode))
                    + "|" + std::to_string (static_cast<int> (settings.target)) + "|"
                    + std::to_string (settings.limiter);
    for (size_t i = 0; i < layout.size(); ++i)
    {
        const auto& sec = sections.sections[i];
        // The start in the demo is part of it because moving a section changes how long it
        // overlaps its neighbours.
        s += "|" + SectionLevels::key (trackFile (i), sec.srcBegin, layout[i].frames, rate) + "@"
             + std::to_string (layout[i].demoStart);
        if (sec.speed != 1)
            s += "~" + std::to_string (sec.speed) + "/" + std::to_string (sec.rampSec);
    }
    return s;
}

std::string Renderer::timestampText() const { return timestamps (sections, inputs).text; }

std::vector<Chapter> Renderer::chapters() const
{
    // back() on an empty layout is undefined, so this has to come first.
    if (layout.empty())
        return {};
    // The demo ends where its last section ends. Adding up the lengths would count each crossfade
    // twice: two sections of 30 s with 5 s shared make 55 s, not 60.
    const long total = layout.back().demoStart + layout.back().frames;
    return demoChapters (sections, inputs, static_cast<double> (total) / rate);
}

bool Renderer::report (const RenderResult& result, RenderReport& out, std::string& error) const
{
    out = RenderReport();
    std::vector<fs::path> files;
    // The list follows the sections, so sources and files share the section's index from here on.
    for (size_t i = 0; i < sections.sections.size(); ++i)
        files.push_back (trackFile (i));
    std::vector<SourceLevel> sources;
    SourceLevels table (work);
    progress (99, tr ("Measuring the source files"));
    if (!table.measure (files, sources, threads(), nullptr, error))
        return false;
    const AnalysisCache analyses (work.cacheDir());
    for (size_t i = 0; i < sections.sections.size(); ++i)
    {
        const auto& s = sections.sections[i];
        TrackReport t;
        t.number = s.number;
        t.file = inputs[s.track].file;
        t.title = inputs[s.track].title;
        t.sourceLufs = sources[i].lufs;
        t.sourceTruePeakDb = sources[i].truePeakDb;
        t.clipRuns = sources[i].clipRuns;
        // Without a renderDemo before it there is no loudness for the section, and minus infinity
        // is shown as unknown.
        t.sectionLufs = i < sectionLufs.size() ? sectionLufs[i] : -HUGE_VAL;
        // The two gains are in dB, so they add up: +1.5 for the section and -2.0 for the whole
        // demo make -0.5.
        t.gainDb = (i < sectionGainDb.size() ? sectionGainDb[i] : 0.0) + result.gainDb;
        if (i < result.limiting.size())
            t.limiter = result.limiting[i];
        TrackAnalysis a;
        if (s.track < config.tracks.size() && analyses.lookup (files[i], a))
        {
            // The start chosen (one set by hand, or one the candidates fell back to, stands for the bar start nearest
            // to it), not the one the plan may have moved to fit the section in.
            const auto& entry = config.tracks[s.track];
            // With bars of 2 s a start takes the score of a bar start up to 2 s away; with an
            // unknown bar length of 0 the half second applies. Without an analysis the candidate
            // keeps rank 0.
            t.candidate = candidateStanding (a.starts,
                                             entry.candidates,
                                             entry.start >= 0 ? entry.start : s.start,
                                             std::max (nearestStartSec, a.barSeconds));
        }
        out.tracks.push_back (t);
    }
    // Join j lies between tracks j and j + 1, so both have to exist.
    for (size_t j = 0; j < sections.joins.size() && j + 1 < out.tracks.size(); ++j)
    {
        JoinReport r;
        // Writes names the way trackName in RenderReport.cpp does; that one is private to its
        // file, so the two have to be kept alike by hand.
        const auto name = [] (const TrackReport& t)
        {
            char num[16];
            std::snprintf (num, sizeof (num), "%02d", t.number);
            return std::string (num) + ". " + (t.title.empty() ? t.file : t.title);
        };
        r.from = out.tracks[j].number;
        r.to = out.tracks[j + 1].number;
        r.fromName = name (out.tracks[j]);
        r.toName = name (out.tracks[j + 1]);
        r.join = sections.joins[j];
        // When the outgoing track isn't the one marked, the incoming one is named, even if neither
        // is unsteady. That does no harm, as beatsLine uses the name only for the unsteady case.
        r.unsteadyName = r.join.unsteadyTrack == sections.sections[j].track ? r.fromName : r.toName;
        if (j < joinLevels.size())
            r.level = joinLevels[j];
        out.joins.push_back (r);
    }
    out.lufs = result.lufs;
    out.lra = result.lra;
    out.truePeakDb = result.truePeakDb;
    // Comes last because the warnings are drawn from the tracks and joins filled in above.
    out.warnings = reportWarnings (out);
    return true;
}

bool Renderer::renderDemo (const DemoFiles& files, RenderResult& result, std::string& error)
{
    // Needs at least one section in the layout.
    const long total = layout.back().demoStart + layout.back().frames;
    // The sections' loudness sets their gains when levels are matched, and goes into the report always.
    std::vector<Level> levels (layout.size());
    // Section peaks aren't asked for, as the true peak of the finished mix is measured below.
    if (!measureSections (levels, false, 0, 15, error))
        return false;
    const auto gains = sectionGains (levels);
    // Emptied first, so that a second render doesn't add its values behind those of the one
    // before.
    sectionLufs.clear();
    sectionGainDb.clear();
    for (size_t i = 0; i < levels.size(); ++i)
    {
        sectionLufs.push_back (levels[i].lufs);
        // The floor keeps a gain of zero from giving minus infinity; it reads as -180 dB instead.
        sectionGainDb.push_back (20 * std::log10 (std::max (1e-9f, gains[i])));
    }

    // Pass 1: mix into a scratch file of floats, measuring the mix on the way.
    if (!work.ensure (error))
        return false;
    MixScratch scratch;
    if (!scratch.open (work, total, outputBytes (files, total, rate), error))
        return false;
    Meter mixMeter (rate, true);
    std::vector<std::pair<long, long>> crossfades;
    for (size_t i = 0; i + 1 < layout.size(); ++i)
        crossfades.push_back ({ layout[i + 1].demoStart, layout[i].demoStart + layout[i].frames });
    JoinLevels joinMeter (rate, crossfades);
    MixRequest req;
    req.layout = layout;
    req.gains = gains;
    req.sampleRate = rate;
    req.shape = settings.shape;
    req.begin = 0;
    req.end = total;
    // A few sections in flight keep the decoders busy; more would only cost memory.
    req.threads = std::min (threads(), 4);
    const bool mixed = mixSections (
        req,
        [this] (size_t i, long from, long count, std::vector<float>& audio, std::string& why)
        { return loadSection (i, from, count, audio, why); },
        [&] (const float* f, long n)
        {
            // The meters hear the very frames that go into the scratch file, so their readings
            // hold for what DemoWriter reads back.
            mixMeter.add (f, n);
            joinMeter.add (f, n);
            return scratch.append (f, n);
        },
        [&] (size_t done, size_t count)
        {
            // Mixing fills the bar from 15 to 50: with three of seven done it stands at 30.
            progress (15 + static_cast<int> (35 * done / std::max<size_t> (1, count)),
                      tr ("Mixing ({0}/{1})", { std::to_string (done), std::to_string (count) }));
        },
        error);
    if (!mixed)
    {
        // The mixer just sees append return false; the scratch file knows the reason, so its
        // message takes precedence.
        if (const auto why = scratch.error(); !why.empty())
            error = why;
        return false;
    }
    joinLevels = joinMeter.result();
    // The scratch mix is read back in stretches, from threads side by side.
    DemoWriter::Input stage;
    // Holds scratch by reference, so scratch has to outlive the writer; both live until this
    // method returns.
    stage.mix = [&scratch] (long from, long count, std::vector<float>& out) { return scratch.read (from, count, out); };
    stage.frames = total;
    stage.sampleRate = rate;
    stage.target = settings.target;
    stage.limiter = settings.limiter;
    stage.mixLufs = mixMeter.lufs();
    stage.mixPeakDb = mixMeter.peakDb();
    stage.threads = threads();
    // Chapter times are in seconds and are rounded to the nearest frame, since plain truncation
    // could land one frame early.
    for (const auto& c : chapters())
        stage.sectionStarts.push_back (std::lround (c.start * rate));
    const DemoWriter writer (
        stage, [this] (int percent, const std::string& msg) { progress (percent, msg); }, events.warning);
    if (!writer.write (files, result, error))
    {
        // A failed read of the mix stops the pass that needed it, whatever that pass was writing.
        if (const auto why = scratch.error(); !why.empty())
            error = why;
        if (error.empty())
            error = tr ("Can't write the output folder: {0}", { work.outputFolder().string() });
        return false;
    }

    result.frames = total;
    result.sampleRate = rate;
    result.seconds = static_cast<double> (total) / rate;

    // The preview takes the same overall gain while the album and its settings stay as they are.
    if (files.rememberLevels)
    {
        Json levelsFile = { { "signature", levelSignature() }, { "gain_db", result.gainDb } };
        std::string why;
        // The outcome is dropped on purpose: without this file the render is still complete, and a
        // preview falls back to its estimate.
        writeFileAtomic (work.file ("render_levels.json"), dumpPretty (levelsFile), why);
    }
    progress (100, tr ("Render done"));
    return true;
}

bool Renderer::renderPreview (int n, const fs::path& wavFile, std::string& error)
{
    // n counts the tracks of the list that are not skipped, as the app numbers them; a track the render
    // leaves out (a missing or unreadable file) keeps its number, so the joins of the others stay theirs.
    std::vector<size_t> active;
    for (size_t i = 0; i < config.tracks.size(); ++i)
        if (!config.tracks[i].skip)
            active.push_back (i);
    const int count = static_cast<int> (active.size());
    // n counts from 1. With the second of three tracks skipped, n = 2 means the third, at index 2
    // of config.tracks.
    if (n < 1 || n > count)
    {
        error = tr ("--at {0} is outside the active tracks (1 to {1})", { std::to_string (n), std::to_string (count) });
        return false;
    }
    const size_t track = active[static_cast<size_t> (n - 1)];
    // The number of sections stands for "not found", as no section has that index.
    size_t section = layout.size();
    for (size_t i = 0; i < sections.sections.size(); ++i)
        if (sections.sections[i].track == track)
            section = i;
    if (section >= layout.size())
    {
        error = tr ("{0} is left out of the demo, so it has no joins to play", { config.tracks[track].file });
        return false;
    }
    const auto& me = layout[section];
    const long pad = std::lround (previewPadSec * rate);
    const long total = layout.back().demoStart + layout.back().frames;
    // The padding is cut off at the ends of the demo: a track that starts at 1 s is played from 0,
    // not from -2 s.
    const long begin = std::max (0L, me.demoStart - pad), end = std::min (total, me.demoStart + me.frames + pad);

    // Levels: the same section gains as the render; the overall gain of the last render when nothing
    // changed since, else an estimate from the sections.
    const bool needLevels =
        settings.mode != LevelMode::preserve || settings.target == OutputTarget::youtube || !settings.limiter;
    std::vector<Level> levels (layout.size());
    // True peaks are measured only with the limiter off.
    if (needLevels && !measureSections (levels, !settings.limiter, 0, 60, error))
        return false;
    const auto gains = sectionGains (levels);
    double gainDb = 0;
    Json last;
    std::string why;
    std::error_code ec;
    // The saved gain counts only if the file is there, can be read and carries the same signature;
    // otherwise the estimate below takes over.
    if (fs::is_regular_file (work.file ("render_levels.json"), ec)
        && readJsonFile (work.file ("render_levels.json"), last, why)
        && getString (last, "signature") == levelSignature())
        gainDb = getNumber (last, "gain_db", 0.0);
    else if (needLevels)
    {
        std::vector<double> lufs, secs;
        double peak = -HUGE_VAL;
        for (size_t i = 0; i < levels.size(); ++i)
        {
            const double g = 20 * std::log10 (std::max (1e-9f, gains[i]));
            lufs.push_back (levels[i].lufs + g);
            secs.push_back (sections.sections[i].sectionSec + sections.sections[i].fadeIn);
            // Each section's own gain is added before comparing: a peak of -1.0 dB raised by 2
            // outranks one of -0.5 dB lowered by 1. Overlapping sections are not summed here,
            // which is part of why this is an estimate.
            peak = std::max (peak, levels[i].peakDb + g);
        }
        gainDb = outputGainDb (settings.target, combinedLufs (lufs, secs), peak + meterMarginDb, settings.limiter);
    }

    MixRequest req;
    req.layout = layout;
    req.gains = gains;
    req.sampleRate = rate;
    req.shape = settings.shape;
    req.begin = begin;
    req.end = end;
    req.threads = 4;
    std::vector<float> audio;
    // Two floats a frame, set aside at once so the vector doesn't move its contents while the mix
    // is appended.
    audio.reserve (static_cast<size_t> (end - begin) * 2);
    progress (60, tr ("Mixing the joins"));
    if (!mixSections (
            req,
            [this] (size_t i, long from, long count, std::vector<float>& a, std::string& w)
            { return loadSection (i, from, count, a, w); },
            [&] (const float* f, long frames)
            {
                audio.insert (audio.end(), f, f + frames * 2);
                return true;
            },
            nullptr,
            error))
        return false;

    // The gain goes on before the limiter, which has to work on the final level; raising it
    // afterwards could lift peaks back over the ceiling.
    const float g = static_cast<float> (dbToGain (gainDb));
    for (auto& v : audio)
        v *= g;
    std::vector<float> out;
    if (settings.limiter)
    {
        TruePeakLimiter lim (rate, 2, dbToGain (ceilingDbtp - limiterMarginDb));
        lim.process (audio.data(), audio.size() / 2, out);
        lim.finish (out);
    }
    else
        out.swap (audio);
    // With the limiter off, the gain may have pushed samples past full scale, so they are held to
    // the range from -1 to 1.
    for (auto& v : out)
        v = std::clamp (v, -1.0f, 1.0f);
    // The preview starts and stops in the middle of the music: short fades keep both ends from clicking.
    const size_t edge = std::min (out.size() / 4, static_cast<size_t> (0.02 * rate)), frames = out.size() / 2;
    for (size_t i = 0; i < edge; ++i)
    {
        // Runs from both ends at once: the first and last frames get 0, and those 441 frames in
        // from either end get a half. With no frames the loop doesn't run, so nothing is divided
        // by zero.
        const float g = static_cast<float> (i) / static_cast<float> (edge);
        for (size_t c = 0; c < 2; ++c)
        {
            out[2 * i + c] *= g;
            out[2 * (frames - 1 - i) + c] *= g;
        }
    }

    if (!work.ensure (error))
        return false;
    // The audio goes to a part file that takes the final name only when it is complete, so a
    // player doesn't find a half-written preview there.
    const auto part = Outputs::partPath (wavFile);
    WavWriter w;
    // The steps run in this order and the first to fail skips the rest; the part file is then
    // removed.
    if (!w.open (part, rate, 2, error) || !w.write (out.data(), static_cast<long> (out.size() / 2)) || !w.close (error))
    {
        fs::remove (part, ec);
        if (error.empty())
            error = tr ("Can't write the output folder: {0}", { work.dir().string() });
        return false;
    }
    fs::rename (part, wavFile, ec);
    if (ec)
    {
        error = ec.message();
        return false;
    }
    progress (100, tr ("Joins ready"));
    return true;
}
} // namespace elvane::render
