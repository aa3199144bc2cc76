/*
 * Makes single pictures of a planned video and saves them. A still's time is first put on the
 * video's frame grid; for a demo still the sound leading up to it is analysed, while a card still
 * is drawn with a default sound frame. Cards a still cannot show are removed from the plan, which
 * has to happen before a scene is built from it.
 */
#include "video/VideoJob.h"

#include "video/ImageFile.h"
#include "video/SoundAnalyzer.h"
#include "video/cards/CardReel.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

namespace elvane::video
{
// Replays the analysis frame by frame and keeps the last result, since its smoothing depends on
// the frames before. A plan without clips gives a default frame.
SoundFrame soundAt (const VideoPlan& plan, double t, int fps, double span)
{
    SoundAnalyzer analyzer (AudioStream::rate, fps);
    if (plan.clips.empty())
        return {};
    AudioProgram audio (plan.clips, plan.length);
    const double from = std::max (0.0, t - span);
    audio.seek (from);
    SoundFrame last;
    std::vector<float> block;
    const long long end = (long long) std::llround (t * AudioStream::rate);
    long long pos = (long long) std::llround (from * AudioStream::rate);
    const int step = AudioStream::rate / fps;
    // Frames at the video's rate, so the smoothing settles exactly as it does while encoding.
    for (long long centre = pos; centre <= end; centre += step)
    {
        // The analyzer needs samples beyond a frame's centre before it can give that frame, so the
        // sound is fed up to its lookahead, in blocks of at most 2048.
        const long long need = centre + analyzer.lookahead();
        while (pos < need)
        {
            const int n = (int) std::min<long long> (2048, need - pos);
            audio.next (n, block);
            analyzer.push (block.data(), n);
            pos += n;
        }
        // The analyzer counts from its own first sample.
        last = analyzer.frameAt (centre - (long long) std::llround (from * AudioStream::rate));
    }
    return last;
}

// At 30 fps a still time of 1.21 is 36.3 frames, which rounds to frame 36, at 1.2 s.
double stillFrameTime (const VideoPlan& plan, int fps) { return std::round (plan.stillAt * fps) / fps; }

void leaveOutUnseenCards (VideoPlan& plan, int fps)
{
    const auto& seq = plan.scene.cards.sequence;
    // A card's own still needs its card, and without a sequence or a demo there is nothing to
    // compare with.
    if (protocol::isCard (plan.scene.kind) || seq.empty() || seq.demoLength <= 0)
        return;
    // A transition between the demo and a card takes at most half of it on the demo's side.
    const double t = stillFrameTime (plan, fps), margin = cards::times::transition / 2;
    // Half a transition is kept clear at both ends of the demo, as a card may still show through
    // there.
    if (t >= seq.demoStart() + margin && t < seq.demoEnd() - margin)
        plan.scene.cards = {};
}

Surface drawStill (const Scene& scene, const VideoPlan& plan, int fps)
{
    auto canvas = makeImageSurface (scene.width(), scene.height());
    if (!canvas)
        return canvas;
    const SoundFrame sound = soundAt (plan, plan.stillAt, fps);
    scene.drawFrame (canvas.get(), stillFrameTime (plan, fps), sound, plan.timeline);
    return canvas;
}

double cardStillTime (const Scene& scene, protocol::OutputKind kind, int fps)
{
    using cards::CardKind;
    using protocol::OutputKind;
    // Kinds not named here fall to the intro bumper.
    const CardKind k = kind == OutputKind::cardTitle       ? CardKind::title
                       : kind == OutputKind::cardTracklist ? CardKind::tracklist
                       : kind == OutputKind::cardCredits   ? CardKind::credits
                       : kind == OutputKind::cardRelease   ? CardKind::release
                                                           : CardKind::bumperIn;
    // Negative stands for no such card, as when the scene has no reel.
    const double t = scene.reel() != nullptr ? scene.reel()->stillTime (k) : -1;
    if (t < 0)
        return 0;
    // On a frame of the video, never before the card has settled.
    fps = fps > 30 ? 60 : 30;
    // Rounds up, so 2.01 s at 30 fps (60.3 frames) becomes frame 61. The small subtraction keeps a
    // time already on a frame from slipping to the next through rounding error.
    return std::ceil (t * fps - 1e-6) / fps;
}

Surface drawCardStill (const Scene& scene, const VideoPlan& plan, int fps)
{
    auto canvas = makeImageSurface (scene.width(), scene.height());
    if (canvas)
        scene.drawFrame (canvas.get(), cardStillTime (scene, plan.kind, fps), SoundFrame(), plan.timeline);
    return canvas;
}

bool saveThumbnail (cairo_surface_t* picture, const std::string& path, std::string& err)
{
    const auto ext = std::filesystem::path (path).extension().string();
    if (ext == ".png" || ext == ".PNG")
        return imagefile::savePng (picture, path, err);
    // Best quality that fits the limit.
    for (int q : { 2, 3, 5, 8, 12 })
    {
        if (!imagefile::saveJpeg (picture, path, q, err))
            return false;
        std::error_code ec;
        // Each try overwrites the file before. A size that cannot be read counts as too large and
        // leads to the next setting.
        if (std::filesystem::file_size (path, ec) < 2000000 && !ec)
            return true;
    }
    return true;
}
} // namespace elvane::video
