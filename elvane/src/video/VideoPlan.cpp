#include "video/VideoPlan.h"

#include "audio/Decoder.h"
#include "core/Config.h"
#include "core/Messages.h"
#include "render/Renderer.h"
#include "render/SectionPlan.h"
#include "render/Timestamps.h"
#include "render/TrackAudio.h"
#include "video/templates/Template.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>

namespace fs = std::filesystem;

namespace elvane::video
{
namespace
{
constexpr double shortsLimit = 178.0; // under YouTube's three minutes, with a margin
constexpr double shortsCrossfade = 1.0;
constexpr double endFade = 1.5;
/** The demo hands its last track over to the track's own file within this (the two are the same music). */
constexpr double outroHandover = 0.05;
/** Seconds before the handover over which the two are compared to match their level. */
constexpr double outroMatchSec = 1.5;

using Entry = TrackSetting;
using protocol::OutputKind;

TrackInfo info (const Entry& e, int number, std::vector<std::string>& warnings)
{
    TrackInfo t;
    t.number = number;
    t.title = e.shownTitle();
    t.artist = e.artist;
    if (e.title.empty())
        warnings.push_back (tr ("Track {0} has no title; its file name is shown", { std::to_string (e.listNumber) }));
    return t;
}

/** A file the video may read: named by the track and lying in the source folder. */
bool readable (const Entry& e, const fs::path& folder) { return !e.file.empty() && liesInFolder (folder, e.file); }

/** The artist on screen: the album's for the album's videos, the track's own for a single track's. */
std::string shownArtist (const Settings& s, const Entry* one)
{
    if (one == nullptr || !s.video.artist.empty())
        return s.albumArtist();
    return one->artist;
}
} // namespace

render::Plan demoPlan (const Settings& settings,
                       const fs::path& folder,
                       std::vector<render::TrackInput>* inputsOut,
                       const fs::path& analysisCache)
{
    auto inputs = render::trackInputs (settings.tracks, folder);
    for (auto& t : inputs)
    {
        if (t.skip || t.missing || t.outside)
            continue;
        const auto probe = render::probeTrack (folder / t.file, analysisCache);
        if (probe.ok)
            t.duration = probe.duration;
        else
            t.skip = true; // the render leaves it out too
    }
    // The joins lie on the beats and levels the render lays them on.
    render::addAnalyses (inputs, folder, analysisCache);
    auto plan = render::planSections (inputs, render::planSettings (settings.audio));
    if (inputsOut != nullptr)
        *inputsOut = std::move (inputs);
    return plan;
}

std::vector<std::pair<double, int>>
demoChapters (const Settings& settings, const fs::path& folder, double& plannedLength, const fs::path& analysisCache)
{
    plannedLength = 0;
    const auto plan = demoPlan (settings, folder, nullptr, analysisCache);
    std::vector<std::pair<double, int>> out;
    if (!plan.error.empty())
        return out;
    plannedLength = plan.length;
    for (const auto& s : plan.sections)
        out.push_back ({ s.chapter, (int) s.track });
    return out;
}

void useDemoPlan (PlanSource& src)
{
    src.chapters.clear();
    src.plannedLength = 0;
    src.hasLastSection = false;
    src.videoTimestamps.clear();
    std::vector<render::TrackInput> inputs;
    const auto plan = demoPlan (src.settings, src.folder, &inputs, src.analysisCache);
    if (!plan.error.empty() || plan.sections.empty())
        return;
    src.videoTimestamps = render::timestamps (plan, inputs, cards::chapterOffset (src.settings)).text;
    src.plannedLength = plan.length;
    for (const auto& s : plan.sections)
        src.chapters.push_back ({ s.chapter, (int) s.track });
    src.lastSection = plan.sections.back();
    src.hasLastSection = true;
}

double fileSeconds (const std::string& path)
{
    Decoder d;
    std::string err;
    if (path.empty() || !d.open (path, err))
        return 0;
    return d.duration();
}

Settings shortsSettings (const Settings& settings, const fs::path& folder, std::vector<std::string>& warnings)
{
    Settings cfg = settings;
    const double firstFade = cfg.audio.firstFadeSec;
    const auto usable = [&] (const Entry& t)
    { return !t.skip && readable (t, folder) && fileSeconds ((folder / t.file).string()) > 0; };
    int active = 0;
    for (auto& t : cfg.tracks)
    {
        t.introSec = 0; // the Short goes straight to the music
        active += usable (t) ? 1 : 0;
    }
    // Length: the first fade-in, every section, and the ending fade; crossfades overlap their neighbours.
    const auto pieceFor = [&] (int n)
    { return n > 0 ? (shortsLimit - firstFade - render::endingFadeSec - (n - 1) * shortsCrossfade) / n : 0.0; };
    int keep = active;
    while (keep > 1 && pieceFor (keep) < 4.0)
        --keep;
    if (keep < active)
    {
        warnings.push_back (tr ("The Short has room for the first {0} tracks only", { std::to_string (keep) }));
        int seen = 0;
        for (auto& t : cfg.tracks)
            if (usable (t) && ++seen > keep)
                t.skip = true;
    }
    const double seg = settings.audio.segSec;
    cfg.audio.segSec = std::floor (std::max (1.0, std::min (seg, pieceFor (std::max (1, keep)))) * 10.0) / 10.0;
    cfg.audio.fadeSec = shortsCrossfade;
    cfg.audio.ending = protocol::Ending::fade;
    return cfg;
}

namespace
{
/** The tracks a plan chooses from: all of the list, those that play, and the one a per-track kind shows. */
struct TrackChoice
{
    const std::vector<Entry>& all;
    std::vector<const Entry*> active;
    const Entry* chosen = nullptr; // in single-file mode the one file

    TrackChoice (const PlanSource& src, int track) : all (src.settings.tracks)
    {
        for (const auto& e : all)
            if (!e.skip)
                active.push_back (&e);
        if (src.single)
            chosen = &all.front();
        else if (track >= 1 && (size_t) track <= all.size())
            chosen = &all[(size_t) track - 1];
    }

    /** 1-based place among the tracks that play, 0 for a skipped one. */
    int positionOf (const Entry* e) const
    {
        for (size_t i = 0; i < active.size(); ++i)
            if (active[i] == e)
                return (int) i + 1;
        return 0;
    }
};

/** A video's length is known: its timeline and its date line follow. */
void finishVideo (VideoPlan& p)
{
    p.timeline.length = p.length;
    p.scene.dateText = !p.scene.settings.date.empty() ? p.scene.settings.date : mmss (p.length);
}

/** Track changes from the demo's chapter lines ("m:ss NN. Title"): the number says which track. */
std::vector<Timeline::Mark> marksFromTimestamps (const std::string& text, size_t tracks)
{
    std::vector<Timeline::Mark> marks;
    std::istringstream lines (text);
    std::string line;
    while (std::getline (lines, line))
    {
        const auto times = Timeline::parseTimestamps (line);
        if (times.empty())
            continue;
        int number = 0;
        const auto sp = line.find (' ', line.find (':'));
        if (sp != std::string::npos)
            std::sscanf (line.c_str() + sp, " %d.", &number);
        if (number >= 1 && (size_t) number <= tracks)
            marks.push_back ({ times.front(), number - 1 });
    }
    return marks;
}

/** The tracks on screen in an album's own video: the demo's sections, in its order (a track the render
    could not read is left out there, so it is left out here as well), with their track changes. */
std::vector<const Entry*> demoTracks (const PlanSource& src, const TrackChoice& t, std::vector<double>& at)
{
    std::vector<const Entry*> shown;
    for (const auto& [sec, index] : src.chapters)
        if (index >= 0 && (size_t) index < t.all.size() && !t.all[(size_t) index].skip)
        {
            shown.push_back (&t.all[(size_t) index]);
            at.push_back (sec);
        }
    if (shown.empty())
        for (const Entry* e : t.active)
            if (readable (*e, src.folder))
                shown.push_back (e);
    return shown;
}

/** What the cards of the album's Elvane video show. For a card's still the card is there whether or not it
    is switched on (the user is looking at it), and it is drawn even where the video would have no cards. */
void planCards (VideoPlan& p, const PlanSource& src, double demoLength)
{
    auto& in = p.scene.cards;
    in.settings = src.settings.cards;
    auto& c = in.settings;
    in.tracks = p.scene.tracks;
    in.artist = p.scene.artist;
    in.credits = cards::creditsFor (src.settings);
    in.qrUrl = cards::qrTarget (src.settings);
    in.shop = cards::shopLine (src.settings);
    in.web = cards::webLine (src.settings);
    in.wording = cards::releaseWording (c.release.releaseText, p.scene.settings.date, cards::today());
    in.autoTransition = templateNamed (p.scene.settings.templ).autoTransition();
    bool shown = p.kind == OutputKind::elvane && cards::cardsShownFor (p.scene.settings.aspect);
    if (protocol::isCard (p.kind))
    {
        // The card a still shows is there even when the video leaves it out.
        c.introBumper = c.introBumper || p.kind == OutputKind::cardBumper;
        c.introTitle = c.introTitle || p.kind == OutputKind::cardTitle;
        c.outroTracklist = c.outroTracklist || p.kind == OutputKind::cardTracklist;
        c.outroCredits = c.outroCredits || p.kind == OutputKind::cardCredits;
        c.outroRelease = c.outroRelease || p.kind == OutputKind::cardRelease;
        shown = true;
    }
    if (in.credits.empty() && p.kind == OutputKind::cardCredits)
        // Its still shows the empty screen, and says why the video leaves it out.
        p.warnings.push_back (tr ("The credits screen has no lines, so the video leaves it out: write \"Role: "
                                  "Name\" lines in the credits"));
    else if (in.credits.empty())
        c.outroCredits = false; // nothing to credit: no screen
    in.sequence = cards::planCards (c, in.tracks.size(), demoLength, shown);
}

/** The video's sound under the outro: the demo's last track goes on past the demo's own ending fade, taken
    from its file at the level the render gave it; a long fade over the outro, or to its end. */
void planOutroSound (VideoPlan& p, const PlanSource& src, const Clip& demo)
{
    const auto& seq = p.scene.cards.sequence;
    const protocol::OutroAudio mode = p.scene.cards.settings.outroAudio;
    const render::Section& last = src.lastSection;
    if (mode == protocol::OutroAudio::silence || seq.outroLength <= 0 || !src.hasLastSection || last.fadeOut <= 0
        || last.track >= src.settings.tracks.size())
        return;
    const auto& entry = src.settings.tracks[last.track];
    if (!readable (entry, src.folder))
        return;
    const std::string file = (src.folder / entry.file).string();
    const double fileLen = render::probeTrack (file, src.analysisCache).duration;
    const double handover = last.demoEnd() - last.fadeOut; // demo time where the ending fade begins
    const double from = last.srcEnd - last.fadeOut;        // the same moment in the track
    if (handover <= 0 || fileLen <= from + outroHandover || handover > demo.length)
        return;
    Clip carried;
    carried.path = file;
    carried.srcStart = from;
    carried.at = demo.at + handover;
    carried.fadeIn = outroHandover;
    carried.linearFadeIn = true;
    const double videoLeft = p.length - carried.at;
    carried.length = std::min (fileLen - from, videoLeft);
    if (mode == protocol::OutroAudio::continued) // at full level to the track's end, or a short fade when the video
                                                 // ends first
        carried.fadeOut = carried.length < videoLeft - 1e-6 ? 0.0 : std::min (endFade, carried.length / 4);
    else // the long fade: from the demo's end over the rest of the video (or to the track's end)
        carried.fadeOut = std::max (outroHandover, carried.length - last.fadeOut);
    carried.gain = matchingGain (demo.path, handover, file, from, outroMatchSec);
    // The demo hands over where its own ending fade would begin.
    Clip& d = p.clips.back();
    d.length = handover + outroHandover;
    d.fadeOut = outroHandover;
    d.linearFadeOut = true;
    p.clips.push_back (carried);
}

/** The Elvane video, its thumbnail and the card screens. */
void planAlbumVideo (VideoPlan& p, const PlanSource& src, const TrackChoice& t, bool forStill)
{
    if (t.active.empty())
    {
        p.error = tr ("Every track is skipped");
        return;
    }
    std::vector<double> at;
    const auto shown = demoTracks (src, t, at);
    if (shown.empty())
    {
        p.error = tr ("None of the tracks can be read");
        return;
    }
    for (size_t i = 0; i < shown.size(); ++i)
        p.timeline.tracks.push_back (info (*shown[i], (int) i + 1, p.warnings));
    p.scene.tracks = p.timeline.tracks;
    p.scene.artist = shownArtist (src.settings, nullptr);
    if (p.kind == OutputKind::thumb)
        return;
    p.length = fileSeconds (src.demoWav);
    if (protocol::isCard (p.kind))
    {
        planCards (p, src, p.length > 0 ? p.length : src.plannedLength);
        return;
    }

    if (p.length <= 0 && !forStill)
    {
        p.error = tr ("Render the Elvane audio first");
        return;
    }
    const double seg = src.settings.audio.segSec, fade = src.settings.audio.fadeSec;
    for (size_t i = 0; i < at.size(); ++i)
        p.timeline.marks.push_back ({ i == 0 ? 0.0 : at[i], (int) i });
    if (at.empty())
        p.timeline.marks = marksFromTimestamps (src.timestampsText, shown.size());
    const bool fromText = at.empty() && !p.timeline.marks.empty();
    if (p.timeline.marks.empty())
        // Nothing to go by: lay the sections out evenly, close enough for a preview.
        for (size_t i = 0; i < shown.size(); ++i)
            p.timeline.marks.push_back ({ i == 0 ? 0.0 : i * (seg - fade / 2), (int) i });
    std::sort (p.timeline.marks.begin(), p.timeline.marks.end(), [] (auto& a, auto& b) { return a.at < b.at; });
    if (p.length <= 0 && src.plannedLength > 0) // a still before the render: the planned length
        p.length = src.plannedLength;
    if (p.length <= 0)
        p.length = p.timeline.marks.back().at + seg + fade;
    // The intro comes first: the demo, its track changes and its sound start after it.
    planCards (p, src, p.length);
    const auto& seq = p.scene.cards.sequence;
    const double intro = seq.demoStart();
    // Chapter lines of the rendered demo are already the video's times (after its intro) but for the first.
    for (size_t i = 0; i < p.timeline.marks.size(); ++i)
        if (!fromText || i == 0)
            p.timeline.marks[i].at = fromText ? intro : p.timeline.marks[i].at + intro;
    const double demoLength = p.length;
    p.length = seq.empty() ? demoLength : seq.total();
    p.timeline.length = p.length;

    int pos = 1;
    for (size_t i = 0; t.chosen != nullptr && i < shown.size(); ++i)
        if (shown[i] == t.chosen)
            pos = (int) i + 1;
    p.stillAt = settleSec;
    double changeAt = 0;
    for (const auto& m : p.timeline.marks)
        if (m.track == pos - 1)
        {
            changeAt = m.at;
            p.stillAt = std::min (m.at + settleSec, p.length);
            break;
        }
    if (!src.demoWav.empty())
    {
        p.clips.push_back ({ src.demoWav, 0, demoLength, intro, 0, 0 });
        planOutroSound (p, src, p.clips.back());
    }
    else
    {
        // Not rendered yet: the still's visuals follow the track itself, its start placed at its change.
        const Entry& e = *shown[(size_t) pos - 1];
        const double s = std::max (0.0, e.start);
        p.clips.push_back ({ (src.folder / e.file).string(),
                             std::max (0.0, s - (changeAt - intro)),
                             demoLength,
                             std::max (intro, changeAt - s),
                             0,
                             0 });
    }
    finishVideo (p);
}

/** The album's Short: a shortened demo, planned by the audio render's own rules on the shortened settings,
    so the track changes and the length are the same whether its sound is rendered (video) or not (still). */
void planAlbumShorts (VideoPlan& p, const PlanSource& src, const TrackChoice& t)
{
    if (t.active.empty())
    {
        p.error = tr ("Every track is skipped");
        return;
    }
    const Settings cfg = shortsSettings (src.settings, src.folder, p.warnings);
    auto inputs = render::trackInputs (cfg.tracks, src.folder);
    for (auto& in : inputs)
        if (!in.skip && !in.missing && !in.outside)
        {
            const auto probe = render::probeTrack (src.folder / in.file, src.analysisCache);
            if (probe.ok)
                in.duration = probe.duration;
            else
                in.skip = true;
            if (!probe.damage.empty())
                p.warnings.push_back (probe.damage);
        }
    render::addAnalyses (inputs, src.folder, src.analysisCache);
    const auto plan = render::planSections (inputs, render::planSettings (cfg.audio));
    if (!plan.error.empty())
    {
        p.error = plan.error;
        return;
    }
    p.length = plan.length;
    for (size_t i = 0; i < plan.sections.size(); ++i)
    {
        const auto& sec = plan.sections[i];
        p.timeline.tracks.push_back (info (t.all[sec.track], (int) i + 1, p.warnings));
        p.timeline.marks.push_back ({ sec.chapter, (int) i });
        if (src.shortsWav.empty())
            p.clips.push_back ({ (src.folder / t.all[sec.track].file).string(),
                                 sec.srcBegin,
                                 sec.length(),
                                 sec.demoBegin,
                                 sec.fadeIn,
                                 sec.fadeOut });
    }
    if (!src.shortsWav.empty())
        p.clips.push_back ({ src.shortsWav, 0, p.length, 0, 0, 0 });
    p.scene.tracks = p.timeline.tracks;
    p.scene.artist = shownArtist (src.settings, nullptr);
    p.stillAt = settleSec;
    for (size_t i = 0; t.chosen != nullptr && i < plan.sections.size(); ++i)
        if (&t.all[plan.sections[i].track] == t.chosen)
            p.stillAt = std::min (p.timeline.marks[i].at + settleSec, p.length);
    finishVideo (p);
}

/** One track's video (landscape or vertical), its thumbnail, and a single file's Short of its highlight. */
void planTrackVideo (VideoPlan& p, const PlanSource& src, const TrackChoice& t)
{
    const Entry* chosen = t.chosen;
    if (chosen == nullptr)
    {
        p.error = tr ("Choose a track (--track)");
        return;
    }
    p.trackNumber = chosen->listNumber;
    const int place = t.positionOf (chosen);
    const int number = src.single ? 1 : std::max (1, place > 0 ? place : chosen->listNumber);
    p.timeline.tracks.push_back (info (*chosen, number, p.warnings));
    p.timeline.marks.push_back ({ 0.0, 0 });
    p.scene.tracks = p.timeline.tracks;
    p.scene.artist = shownArtist (src.settings, chosen);
    if (p.kind == OutputKind::thumbSingle)
        return;
    if (!readable (*chosen, src.folder))
    {
        p.error = tr ("Track file is not in the album folder, left out: {0}", { chosen->file });
        return;
    }
    const std::string path = (src.folder / chosen->file).string();
    // As long as its audio: a file cut short is not padded with silence to the length its header gives.
    const auto probe = render::probeTrack (path, src.analysisCache);
    const double duration = probe.ok ? probe.duration : 0.0;
    if (!probe.damage.empty())
        p.warnings.push_back (probe.damage);
    if (duration <= 0)
    {
        p.error = tr ("Can't read the track file: {0}", { chosen->file });
        return;
    }
    const double start = std::clamp (chosen->start < 0 ? 0.0 : chosen->start, 0.0, std::max (0.0, duration - 1.0));
    if (p.kind == OutputKind::shorts)
    {
        // The single file's highlight from its start, for the Shorts length.
        const double len = std::min ({ src.settings.audio.segSec, duration - start, shortsLimit });
        p.clips.push_back ({ path, start, len, 0, src.settings.audio.firstFadeSec, std::min (endFade, len / 4) });
        p.length = len;
        p.stillAt = std::min (settleSec, len);
    }
    else
    {
        p.clips.push_back ({ path, 0, duration, 0, 0, 0 });
        p.length = duration;
        p.stillAt = std::min (start + settleSec, duration);
    }
    finishVideo (p);
}
} // namespace

VideoPlan planVideo (OutputKind kind, const PlanSource& src, int track, bool forStill)
{
    VideoPlan p;
    p.kind = kind;
    p.scene.kind = kind;
    p.scene.settings = src.settings.video;
    p.scene.singleMode = src.single;
    p.scene.coverPath = src.coverPath;
    p.scene.screenCopies = src.screenCopies;
    if (p.scene.settings.album.empty() && !src.single)
        p.scene.settings.album = src.albumName;
    if (src.settings.tracks.empty())
    {
        p.error = tr ("There are no tracks");
        return p;
    }
    // A track the album doesn't have is named by mistake: showing another one instead would hide that.
    if (const auto count = src.settings.tracks.size(); !src.single && track > 0 && (size_t) track > count)
    {
        p.error = tr ("--track {0} is outside the album's tracks (1 to {1})",
                      { std::to_string (track), std::to_string (count) });
        return p;
    }
    const TrackChoice tracks (src, track);
    if (kind == OutputKind::elvane || kind == OutputKind::thumb || protocol::isCard (kind))
        planAlbumVideo (p, src, tracks, forStill);
    else if (kind == OutputKind::shorts && !src.single)
        planAlbumShorts (p, src, tracks);
    else
        planTrackVideo (p, src, tracks);
    return p;
}
} // namespace elvane::video
