// The commands of the videos: the Elvane video, the Short, a track's video, the thumbnail and the stills.
#include "cli/Commands.h"
#include "cli/ExitCode.h"
#include "cli/StateBuilder.h"
#include "core/AtomicFile.h"
#include "core/Config.h"
#include "core/Json.h"
#include "core/LargeBlocks.h"
#include "core/Messages.h"
#include "core/OutputNames.h"
#include "core/Outputs.h"
#include "core/PartName.h"
#include "protocol/Commands.h"
#include "protocol/OutputKinds.h"
#include "protocol/StateMembers.h"
#include "render/Chapters.h"
#include "render/Renderer.h"
#include "render/Timestamps.h"
#include "settings/SettingsReader.h"
#include "video/AeExport.h"
#include "video/Cover.h"
#include "video/ImageFile.h"
#include "video/Mp4Writer.h"
#include "video/VideoJob.h"
#include "video/VideoPlan.h"
#include "video/VideoRenderer.h"
#include "video/cards/CardReel.h"
#include "video/cards/CardTimes.h"

#include <algorithm>
#include <cmath>
#include <unistd.h>

extern "C"
{
#include <libavutil/log.h>
}
#include <filesystem>

namespace fs = std::filesystem;

namespace elvane::cli
{
namespace
{
using namespace elvane::video;
using protocol::OutputKind;

struct Loaded
{
    Json config; // as saved, or the side file's
    PlanSource src;
    OutputNames names;
    std::string album;
};

/** Puts a file written beside its target in its place; false, with the reason, when it can't. */
bool moveInto (const fs::path& written, const fs::path& target, std::string& why)
{
    std::error_code ec;
    fs::rename (written, target, ec);
    if (ec)
        why = ec.message();
    return !ec;
}

/** Points the plan's source at a configuration: its settings, the cover it names and the demo's plan. */
void useConfig (Context& ctx, Loaded& l, const Json& config)
{
    const auto warn = [&] (const std::string& w) { ctx.out.warning (w); };
    l.config = config;
    l.src.settings = SettingsReader::read (config, ctx.source.isSingle(), warn);
    // A cover that can't be drawn is said once here and left out, so no scene tries it again.
    const Json cover = findCover (ctx.source, ctx.work, l.src.settings);
    const std::string problem = getString (cover, protocol::state::coverProblem);
    l.src.coverPath.clear();
    if (!problem.empty())
        ctx.out.warning (problem);
    else if (!getString (cover, protocol::state::coverKind).empty())
        l.src.coverPath = getString (cover, protocol::state::coverPath);
    if (!l.src.single)
        useDemoPlan (l.src);
}

/** Reads what every video command works from, once: a second read would report its warnings again.
    Works from the saved configuration, or from the one given (a side file's). False, with the error
    reported, when the saved one is damaged. */
bool load (Context& ctx, const Json* given, Loaded& l)
{
    // FFmpeg's own chatter (encoder banners, missing hardware) would only clutter the job log; failures
    // are reported by the commands themselves.
    av_log_set_level (AV_LOG_QUIET);
    returnLargeBlocks();
    const auto warn = [&] (const std::string& w) { ctx.out.warning (w); };
    l.src.folder = ctx.source.browseFolder();
    l.src.single = ctx.source.isSingle();
    l.src.analysisCache = ctx.work.cacheDir();
    l.src.screenCopies = ctx.work.file ("pictures").string();
    Json config;
    if (given != nullptr)
    {
        config = *given;
        config::fillDefaults (config, ctx.source.isSingle());
    }
    else if (std::string error; !currentConfig (ctx.source, ctx.work, warn, config, error))
    {
        ctx.out.error (error);
        return false;
    }
    useConfig (ctx, l, config);
    l.album = OutputNames::albumName (l.src.settings.album, ctx.source.path());
    l.names = OutputNames::forAlbum (ctx.work.outputFolder(), l.album);
    l.src.albumName = l.album;
    std::error_code ec;
    if (fs::is_regular_file (l.names.wav, ec))
        l.src.demoWav = l.names.wav.string();
    std::string text, why;
    if (fs::is_regular_file (l.names.timestamps, ec) && readTextFile (l.names.timestamps, text, why))
        l.src.timestampsText = text;
    return true;
}

/** Plans the video; false, with the reason reported, when it can't be made. */
bool planOrReport (Context& ctx, OutputKind kind, const PlanSource& src, int track, bool forStill, VideoPlan& plan)
{
    plan = planVideo (kind, src, track, forStill);
    if (plan.error.empty())
        return true;
    ctx.out.error (plan.error);
    return false;
}

/** Builds the scene of a plan, reporting its warnings. sayCover: this is the run's main picture, the one whose
    cover a too small or too narrow image is said for (once a run, not again for the thumbnail made with it). */
bool buildScene (Context& ctx, const VideoPlan& plan, Scene& scene, bool sayCover = true)
{
    std::vector<std::string> warnings = plan.warnings;
    const bool ok = scene.build (plan.scene, warnings);
    if (ok && sayCover)
        if (const std::string w = scene.coverFit().warning(); !w.empty())
            warnings.push_back (w);
    for (const auto& w : warnings)
        ctx.out.warning (w);
    if (!ok)
        ctx.out.error (tr ("Out of memory while preparing the video"));
    return ok;
}

/** The policy for the targets: false with the exit code set when the command must stop here. */
bool checkOutputs (Context& ctx, const std::vector<fs::path>& targets, std::unique_ptr<Outputs>& outputs, int& code)
{
    const auto policy = outputPolicy (ctx);
    if (!policy)
    {
        code = exitcode::usage;
        return false;
    }
    outputs = std::make_unique<Outputs> (*policy, targets);
    if (outputs->mustAsk())
    {
        std::vector<std::string> files;
        for (const auto& p : outputs->existing())
            files.push_back (p.string());
        ctx.out.exists (files);
        code = exitcode::exists;
        return false;
    }
    std::string why;
    if (!ctx.work.ensure (why))
    {
        ctx.out.error (tr ("Can't write the output folder: {0}", { why }));
        code = exitcode::failure;
        return false;
    }
    return true;
}

bool writeThumbnail (Context& ctx,
                     const PlanSource& src,
                     OutputKind kind,
                     int track,
                     const fs::path& target,
                     const Outputs& outputs,
                     bool mainPicture)
{
    VideoPlan plan;
    if (!planOrReport (ctx, kind, src, track, true, plan))
        return false;
    Scene scene;
    if (!buildScene (ctx, plan, scene, mainPicture))
        return false;
    auto picture = makeImageSurface (scene.width(), scene.height());
    scene.drawFrame (picture.get(), 0, SoundFrame(), plan.timeline);
    std::string why;
    const auto part = Outputs::partPath (target);
    if (!saveThumbnail (picture.get(), part.string(), why) || !outputs.commit (target, why))
    {
        std::error_code ec;
        fs::remove (part, ec);
        ctx.out.error (tr ("Couldn't write the thumbnail: {0}", { why }));
        return false;
    }
    return true;
}

/** Whether the video's release card is also saved as a picture. */
bool savesReleasePicture (const VideoPlan& plan)
{
    return plan.kind == OutputKind::elvane && plan.scene.cards.settings.savePng
           && plan.scene.cards.sequence.find (cards::CardKind::release) != nullptr;
}

bool writeReleasePicture (Context& ctx,
                          const Scene& scene,
                          const VideoPlan& plan,
                          const fs::path& target,
                          const Outputs& outputs)
{
    auto picture = makeImageSurface (scene.width(), scene.height());
    std::string why = tr ("out of memory");
    const auto part = Outputs::partPath (target);
    bool ok = (bool) picture;
    if (ok)
    {
        scene.drawFrame (picture.get(),
                         cardStillTime (scene, OutputKind::cardRelease, plan.scene.settings.fps),
                         SoundFrame(),
                         plan.timeline);
        why.clear();
        ok = imagefile::savePng (picture.get(), part.string(), why) && outputs.commit (target, why);
    }
    if (!ok)
    {
        std::error_code ec;
        fs::remove (part, ec);
        ctx.out.error (tr ("Couldn't write the release info image: {0}", { why }));
    }
    return ok;
}

/** Renders the album Short's sound the way the demo is rendered (curves, levels, limiter) into the work folder. */
bool renderShortsSound (Context& ctx, const Loaded& l, std::string& wav)
{
    std::vector<std::string> planned; // already reported by the video's plan
    const Settings cfg = shortsSettings (l.src.settings, l.src.folder, planned);
    render::Renderer::Events events;
    const std::string msg = tr ("Mixing the Short's sound");
    events.progress = [&] (int percent, const std::string&) { ctx.out.progress (percent, 100, msg); };
    events.warning = [&] (const std::string& w)
    {
        if (std::find (planned.begin(), planned.end(), w) == planned.end())
            ctx.out.warning (w);
    };
    render::Renderer renderer (ctx.source, ctx.work, cfg, events);
    std::string why;
    const fs::path done = ctx.work.file ("shorts_audio.wav"), part = partname::of (done);
    render::RenderResult result;
    render::DemoFiles files;
    files.wav = part;
    files.rememberLevels = false;
    const bool ok = renderer.prepare (why) && renderer.renderDemo (files, result, why) && moveInto (part, done, why);
    if (!ok)
    {
        std::error_code ignored;
        fs::remove (part, ignored);
        ctx.out.error (tr ("The video failed: {0}", { why }));
        return false;
    }
    wav = done.string();
    return true;
}

/** Makes one video (or its After Effects export) and, when asked, the matching thumbnail. */
/** The chapter lines the render wrote follow the intro as it was then; a video made again after the cards
    changed starts its demo elsewhere, so the lines (and the description made from them) follow this video.
    Only lines a render wrote are renewed: they describe its WAV too. */
void refreshTimestamps (Context& ctx, const Loaded& l)
{
    std::error_code ec;
    if (!fs::is_regular_file (l.names.timestamps, ec))
        return;
    const auto& text = l.src.videoTimestamps;
    std::string old, why;
    if (!text.empty() && !(readTextFile (l.names.timestamps, old, why) && old == text))
        writeFileAtomic (l.names.timestamps, text, why); // on failure the old lines stay, as before this video

    // The exact chapters of the video, beside the WAV's own, move the same way.
    const auto exactFile = ctx.work.file (OutputNames::renderChaptersFile);
    Json exact;
    if (!readJsonFile (exactFile, exact, why) || !exact.is_object() || !exact.contains ("demo"))
        return;
    const auto demo = render::chaptersFromJson (exact["demo"]);
    if (demo.empty())
        return;
    const double offset = cards::chapterOffset (l.src.settings);
    exact["video"] = render::chaptersJson (render::shiftedChapters (demo, offset, demo.back().end + offset));
    writeFileAtomic (exactFile, dumpPretty (exact), why);
}

int makeVideo (Context& ctx,
               Loaded& l,
               OutputKind kind,
               int track,
               const fs::path& target,
               const fs::path& thumbTarget,
               OutputKind thumbKind)
{
    VideoPlan plan;
    if (!planOrReport (ctx, kind, l.src, track, false, plan))
        return exitcode::failure;
    const VideoSettings& vs = plan.scene.settings;

    std::vector<fs::path> targets;
    const fs::path aeDir = OutputNames::aeFolder (target);
    const fs::path releaseTarget = !ctx.args.ae && savesReleasePicture (plan) ? l.names.release : fs::path();
    if (ctx.args.ae)
        targets.push_back (aeDir);
    else
    {
        targets.push_back (target);
        if (!thumbTarget.empty())
            targets.push_back (thumbTarget);
        if (!releaseTarget.empty())
            targets.push_back (releaseTarget);
    }
    std::unique_ptr<Outputs> outputs;
    int code = exitcode::ok;
    if (!checkOutputs (ctx, targets, outputs, code))
        return code;
    std::vector<std::string> skipped;
    for (const auto& t : targets)
        if (!outputs->wanted (t))
            skipped.push_back (t.string());
    if (!skipped.empty())
        ctx.out.skipped (skipped);

    if (kind == OutputKind::shorts && !l.src.single && (ctx.args.ae || outputs->wanted (target)))
    {
        // The album Short has a sound of its own, mixed like the demo.
        if (!renderShortsSound (ctx, l, l.src.shortsWav))
            return exitcode::failure;
        if (!planOrReport (ctx, kind, l.src, track, false, plan))
            return exitcode::failure;
    }

    Scene scene;
    if (!buildScene (ctx, plan, scene))
        return exitcode::failure;

    if (ctx.args.ae)
    {
        if (!outputs->wanted (aeDir))
        {
            ctx.out.done ({ { "ae", aeDir.string() } });
            return exitcode::ok;
        }
        const auto part = Outputs::partPath (aeDir);
        std::error_code ec;
        fs::remove_all (part, ec);
        std::string why;
        ctx.out.progress (0, 1, tr ("AE export"));
        if (!writeAeExport (scene, plan, vs.fps, part, why) || !outputs->commit (aeDir, why))
        {
            fs::remove_all (part, ec);
            ctx.out.error (tr ("The AE export failed: {0}", { why }));
            return exitcode::failure;
        }
        ctx.out.progress (1, 1, tr ("AE export"));
        ctx.out.done ({ { "ae", aeDir.string() } });
        return exitcode::ok;
    }

    if (outputs->wanted (target))
    {
        const auto part = Outputs::partPath (target);
        const std::string msg = tr ("Drawing and encoding frames");
        const auto encode = [&] (std::vector<std::string> hardware)
        {
            AudioProgram audio (plan.clips, plan.length);
            RenderRequest req;
            req.scene = &scene;
            req.timeline = &plan.timeline;
            req.audio = &audio;
            req.fps = vs.fps;
            req.scale = vs.scale();
            req.path = part.string();
            req.hardware = std::move (hardware);
            req.progress = [&] (int i, int n) { ctx.out.progress (i, n, msg); };
            req.warning = [&] (const std::string& w) { ctx.out.warning (w); };
            ctx.out.progress (0, frameCount (plan.length, vs.fps > 30 ? 60 : 30), msg);
            return renderVideo (req);
        };
        RenderResult res = encode (EncoderOptions::hardwareFor (ctx.env.hardware));
        if (!res.ok && !res.encoder.empty() && res.encoder != "libx264")
        {
            // A hardware encoder that opened but gave up part-way: the whole video again on the CPU.
            ctx.out.warning (tr ("The hardware encoder failed ({0}); encoding again on the CPU", { res.error }));
            res = encode ({});
        }
        std::string why = res.error;
        if (!res.ok || !outputs->commit (target, why))
        {
            std::error_code ec;
            fs::remove (part, ec);
            ctx.out.error (tr ("The video failed: {0}", { why }));
            return exitcode::failure;
        }
        ctx.out.text ("encoder: " + res.encoder);
        if (kind == OutputKind::elvane && !l.src.single)
            refreshTimestamps (ctx, l);
    }
    if (!thumbTarget.empty() && outputs->wanted (thumbTarget))
        if (!writeThumbnail (ctx, l.src, thumbKind, track, thumbTarget, *outputs, false))
            return exitcode::failure;
    if (!releaseTarget.empty() && outputs->wanted (releaseTarget))
        if (!writeReleasePicture (ctx, scene, plan, releaseTarget, *outputs))
            return exitcode::failure;

    Json done = { { "file", target.string() } };
    if (!thumbTarget.empty())
        done["thumbnail"] = thumbTarget.string();
    if (!releaseTarget.empty())
        done["release"] = releaseTarget.string();
    ctx.out.done (done);
    return exitcode::ok;
}
} // namespace

int runVideo (Context& ctx)
{
    if (ctx.source.isSingle())
        return runSingle (ctx);
    // The video is made from the demo's WAV and chapter lines: no render may replace them meanwhile.
    std::vector<OutputClaim> claims = { OutputClaim::video (false), OutputClaim::audioRead() };
    if (!ctx.args.ae)
        claims.push_back (OutputClaim::thumbnail (false));
    const auto job = beginOutputJob (ctx, claims);
    if (!job)
        return exitcode::busy;
    Loaded l;
    if (!load (ctx, nullptr, l))
        return exitcode::failure;
    return makeVideo (ctx, l, OutputKind::elvane, 0, l.names.mp4, l.names.thumbnail, OutputKind::thumb);
}

int runShorts (Context& ctx)
{
    const auto job = beginOutputJob (ctx, { OutputClaim::shorts (ctx.source.isSingle()) });
    if (!job)
        return exitcode::busy;
    Loaded l;
    if (!load (ctx, nullptr, l))
        return exitcode::failure;
    return makeVideo (
        ctx, l, OutputKind::shorts, ctx.args.track > 0 ? ctx.args.track : 0, l.names.shorts, {}, OutputKind::thumb);
}

int runSingle (Context& ctx)
{
    const bool vertical = ctx.args.vertical, single = ctx.source.isSingle();
    if (!single && ctx.args.track < 1)
    {
        ctx.out.error (tr ("Choose a track (--track)"));
        return exitcode::usage;
    }
    // A single file's landscape video and thumbnail are the folder's video and thumbnail.
    std::vector<OutputClaim> claims;
    if (single && !vertical)
    {
        claims.push_back (OutputClaim::video (true));
        if (!ctx.args.ae)
            claims.push_back (OutputClaim::thumbnail (true));
    }
    else
        claims.push_back (OutputClaim::track (single ? 1 : ctx.args.track, vertical, single));
    const auto job = beginOutputJob (ctx, claims);
    if (!job)
        return exitcode::busy;
    Loaded l;
    if (!load (ctx, nullptr, l))
        return exitcode::failure;
    const OutputKind kind = vertical ? OutputKind::singleV : OutputKind::single;
    if (single)
        return makeVideo (ctx,
                          l,
                          kind,
                          1,
                          vertical ? OutputNames::trackVideo (ctx.work.outputFolder(), l.album, 1, true) : l.names.mp4,
                          vertical ? fs::path() : l.names.thumbnail,
                          OutputKind::thumbSingle);
    const int n = ctx.args.track;
    return makeVideo (ctx,
                      l,
                      kind,
                      n,
                      OutputNames::trackVideo (ctx.work.outputFolder(), l.album, n, vertical),
                      vertical ? fs::path() : OutputNames::trackThumbnail (ctx.work.outputFolder(), l.album, n),
                      OutputKind::thumbSingle);
}

int runThumbnail (Context& ctx)
{
    const auto job = beginOutputJob (ctx, { OutputClaim::thumbnail (ctx.source.isSingle()) });
    if (!job)
        return exitcode::busy;
    Loaded l;
    if (!load (ctx, nullptr, l))
        return exitcode::failure;
    std::unique_ptr<Outputs> outputs;
    int code = exitcode::ok;
    if (!checkOutputs (ctx, { l.names.thumbnail }, outputs, code))
        return code;
    if (!outputs->wanted (l.names.thumbnail))
    {
        ctx.out.skipped ({ l.names.thumbnail.string() });
        ctx.out.done();
        return exitcode::ok;
    }
    ctx.out.progress (0, 1, tr ("Thumbnail"));
    if (!writeThumbnail (ctx,
                         l.src,
                         ctx.source.isSingle() ? OutputKind::thumbSingle : OutputKind::thumb,
                         1,
                         l.names.thumbnail,
                         *outputs,
                         true))
        return exitcode::failure;
    ctx.out.progress (1, 1, tr ("Thumbnail"));
    ctx.out.done ({ { "file", l.names.thumbnail.string() } });
    return exitcode::ok;
}

int runStill (Context& ctx)
{
    if (ctx.args.png.empty() || (ctx.args.kind.empty() == ctx.args.card.empty()))
    {
        ctx.out.error (tr ("Bad arguments: {0}", { "still needs --png and one of --kind or --card" }));
        return exitcode::usage;
    }
    const auto named =
        ctx.args.card.empty() ? protocol::values::outputKind.find (ctx.args.kind) : protocol::cardNamed (ctx.args.card);
    if (!named)
    {
        ctx.out.error (ctx.args.card.empty() ? tr ("Unknown kind: {0}", { ctx.args.kind })
                                             : tr ("Unknown card: {0}", { ctx.args.card }));
        return exitcode::usage;
    }
    const OutputKind kind = *named;

    // The still follows the side file's configuration (the app's unsaved edits), not the saved one; the
    // saved one is not even read then, so its warnings don't mix with the side file's.
    Json side;
    if (!ctx.args.json.empty())
    {
        std::string why;
        if (!readJsonFile (ctx.args.json, side, why) || !side.is_object() || !side.contains (protocol::editFileConfig)
            || !side[protocol::editFileConfig].is_object())
        {
            ctx.out.error (tr ("The edit file is not valid: {0}",
                               { why.empty() ? "it must be an object with the member `config`" : why }));
            return exitcode::failure;
        }
    }
    Loaded l;
    if (!load (ctx, ctx.args.json.empty() ? nullptr : &side[protocol::editFileConfig], l))
        return exitcode::failure;
    int track = ctx.args.track > 0 ? ctx.args.track : 0;
    if (track == 0 && (protocol::isPerTrack (kind) || kind == OutputKind::thumbSingle))
        track = 1;
    VideoPlan plan;
    if (!planOrReport (ctx, kind, l.src, track, true, plan))
        return exitcode::failure;
    leaveOutUnseenCards (plan, plan.scene.settings.fps);
    Scene scene;
    if (!buildScene (ctx, plan, scene))
        return exitcode::failure;
    const bool thumb = protocol::isThumbnail (kind);
    Surface picture = thumb                     ? makeImageSurface (scene.width(), scene.height())
                      : protocol::isCard (kind) ? drawCardStill (scene, plan, plan.scene.settings.fps)
                                                : drawStill (scene, plan, plan.scene.settings.fps);
    if (picture && thumb)
        scene.drawFrame (picture.get(), 0, SoundFrame(), plan.timeline);

    // Written beside the target and renamed, so a reader never sees half a PNG, even with a job running.
    const fs::path target = ctx.args.png;
    const fs::path tmp = partname::of (target, partname::nextSerial());
    std::string why;
    const bool ok =
        picture && imagefile::saveOpaquePngFast (picture.get(), tmp.string(), why) && moveInto (tmp, target, why);
    if (!ok)
    {
        std::error_code ignored;
        fs::remove (tmp, ignored);
        ctx.out.error (tr ("Couldn't write the still: {0}", { why.empty() ? tr ("out of memory") : why }));
        return exitcode::failure;
    }
    ctx.out.done ({ { "png", target.string() } });
    return exitcode::ok;
}
} // namespace elvane::cli
