#include "video/VideoPlan.h"

#include "audio/Decoder.h"
#include "core/Config.h"
#include "core/Messages.h"
#include "render/Renderer.h"
#include "render/SectionPlan.h"
#include "render/TrackAudio.h"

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

using Entry = TrackSetting;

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

std::vector<std::pair<double, int>> demoChapters (const Settings& settings, const fs::path& folder, double& plannedLength)
{
    plannedLength = 0;
    auto inputs = render::trackInputs (settings.tracks, folder);
    for (auto& t : inputs)
    {
        if (t.skip || t.missing || t.outside)
            continue;
        const auto probe = render::probeTrack (folder / t.file);
        if (probe.ok)
            t.duration = probe.duration;
        else
            t.skip = true; // the render leaves it out too
    }
    const auto plan = render::planSections (inputs, render::planSettings (settings.audio));
    std::vector<std::pair<double, int>> out;
    if (!plan.error.empty())
        return out;
    plannedLength = plan.length;
    for (const auto& s : plan.sections)
        out.push_back ({ s.chapter, (int) s.track });
    return out;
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
    cfg.audio.naturalEnding = false;
    return cfg;
}

VideoPlan planVideo (const std::string& kind, const PlanSource& src, int track, bool forStill)
{
    VideoPlan p;
    p.kind = kind;
    p.scene.kind = kind;
    p.scene.settings = src.settings.video;
    p.scene.singleMode = src.single;
    p.scene.coverPath = src.coverPath;
    if (p.scene.settings.album.empty() && !src.single)
        p.scene.settings.album = src.albumName;
    const auto& settings = p.scene.settings;
    const auto& all = src.settings.tracks;
    if (all.empty())
    {
        p.error = tr ("There are no tracks");
        return p;
    }
    const double seg = src.settings.audio.segSec;
    const double firstFade = src.settings.audio.firstFadeSec;
    const double fade = src.settings.audio.fadeSec;

    std::vector<const Entry*> active;
    for (const auto& e : all)
        if (!e.skip)
            active.push_back (&e);

    // The track a per-track kind shows; in single-file mode the one file.
    const Entry* chosen = nullptr;
    if (src.single)
        chosen = &all.front();
    else if (track >= 1 && (size_t) track <= all.size())
        chosen = &all[(size_t) track - 1];
    auto positionOf = [&] (const Entry* e)
    {
        for (size_t i = 0; i < active.size(); ++i)
            if (active[i] == e)
                return (int) i + 1;
        return 0;
    };

    const bool card = kind.rfind ("card_", 0) == 0;
    if (kind == "elvane" || kind == "thumb" || card)
    {
        if (active.empty())
        {
            p.error = tr ("Every track is skipped");
            return p;
        }
        // The tracks on screen are the demo's sections, in its order (a track the render could not read is
        // left out there, so it is left out here as well).
        std::vector<const Entry*> shown;
        std::vector<double> at;
        for (const auto& [sec, index] : src.chapters)
            if (index >= 0 && (size_t) index < all.size() && !all[(size_t) index].skip)
            {
                shown.push_back (&all[(size_t) index]);
                at.push_back (sec);
            }
        if (shown.empty())
            for (const Entry* e : active)
                if (readable (*e, src.folder))
                    shown.push_back (e);
        if (shown.empty())
        {
            p.error = tr ("None of the tracks can be read");
            return p;
        }
        for (size_t i = 0; i < shown.size(); ++i)
            p.timeline.tracks.push_back (info (*shown[i], (int) i + 1, p.warnings));
        p.scene.tracks = p.timeline.tracks;
        p.scene.artist = shownArtist (src.settings, nullptr);
        if (kind == "thumb" || card)
            return p;

        p.length = fileSeconds (src.demoWav);
        if (p.length <= 0 && !forStill)
        {
            p.error = tr ("Render the Elvane audio first");
            return p;
        }
        if (!at.empty())
            for (size_t i = 0; i < at.size(); ++i)
                p.timeline.marks.push_back ({ i == 0 ? 0.0 : at[i], (int) i });
        else
        {
            // Track changes from the demo's chapter lines ("m:ss NN. Title"): the number says which track.
            std::istringstream lines (src.timestampsText);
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
                if (number >= 1 && (size_t) number <= shown.size())
                    p.timeline.marks.push_back ({ times.front(), number - 1 });
            }
        }
        if (p.timeline.marks.empty())
        {
            // Nothing to go by: lay the sections out evenly, close enough for a preview.
            for (size_t i = 0; i < shown.size(); ++i)
                p.timeline.marks.push_back ({ i == 0 ? 0.0 : i * (seg - fade / 2), (int) i });
        }
        std::sort (p.timeline.marks.begin(), p.timeline.marks.end(), [] (auto& a, auto& b) { return a.at < b.at; });
        if (p.length <= 0 && src.plannedLength > 0) // a still before the render: the planned length
            p.length = src.plannedLength;
        if (p.length <= 0)
            p.length = p.timeline.marks.back().at + seg + fade;
        p.timeline.length = p.length;
        int pos = 1;
        for (size_t i = 0; chosen != nullptr && i < shown.size(); ++i)
            if (shown[i] == chosen)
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
            p.clips.push_back ({ src.demoWav, 0, p.length, 0, 0, 0 });
        else
        {
            // Not rendered yet: the still's visuals follow the track itself, its start placed at its change.
            const Entry& e = *shown[(size_t) pos - 1];
            const double s = std::max (0.0, e.start);
            p.clips.push_back ({ (src.folder / e.file).string(),
                                 std::max (0.0, s - changeAt),
                                 p.length,
                                 std::max (0.0, changeAt - s),
                                 0,
                                 0 });
        }
    }
    else if (kind == "shorts" && !src.single)
    {
        if (active.empty())
        {
            p.error = tr ("Every track is skipped");
            return p;
        }
        // A shortened demo: planned by the audio render's own rules on the shortened configuration, so the
        // track changes and the length are the same whether the sound is rendered (video) or not (still).
        const Settings cfg = shortsSettings (src.settings, src.folder, p.warnings);
        auto inputs = render::trackInputs (cfg.tracks, src.folder);
        for (auto& t : inputs)
            if (!t.skip && !t.missing && !t.outside)
            {
                const auto probe = render::probeTrack (src.folder / t.file);
                if (probe.ok)
                    t.duration = probe.duration;
                else
                    t.skip = true;
            }
        const auto plan = render::planSections (inputs, render::planSettings (cfg.audio));
        if (!plan.error.empty())
        {
            p.error = plan.error;
            return p;
        }
        p.length = plan.length;
        for (size_t i = 0; i < plan.sections.size(); ++i)
        {
            const auto& sec = plan.sections[i];
            p.timeline.tracks.push_back (info (all[sec.track], (int) i + 1, p.warnings));
            p.timeline.marks.push_back ({ sec.chapter, (int) i });
            if (src.shortsWav.empty())
                p.clips.push_back ({ (src.folder / all[sec.track].file).string(),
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
        for (size_t i = 0; chosen != nullptr && i < plan.sections.size(); ++i)
            if (&all[plan.sections[i].track] == chosen)
                p.stillAt = std::min (p.timeline.marks[i].at + settleSec, p.length);
    }
    else if (kind == "single" || kind == "single_v" || kind == "thumb_single" || kind == "shorts")
    {
        if (chosen == nullptr)
        {
            p.error = tr ("Choose a track (--track)");
            return p;
        }
        p.trackNumber = chosen->listNumber;
        const int number =
            src.single ? 1 : std::max (1, positionOf (chosen) > 0 ? positionOf (chosen) : chosen->listNumber);
        p.timeline.tracks.push_back (info (*chosen, number, p.warnings));
        p.timeline.marks.push_back ({ 0.0, 0 });
        p.scene.tracks = p.timeline.tracks;
        p.scene.artist = shownArtist (src.settings, chosen);
        if (kind == "thumb_single")
            return p;
        if (!readable (*chosen, src.folder))
        {
            p.error = tr ("Track file is not in the album folder, left out: {0}", { chosen->file });
            return p;
        }
        const std::string path = (src.folder / chosen->file).string();
        const double duration = fileSeconds (path);
        if (duration <= 0)
        {
            p.error = tr ("Can't read the track file: {0}", { chosen->file });
            return p;
        }
        const double start = std::clamp (chosen->start < 0 ? 0.0 : chosen->start, 0.0, std::max (0.0, duration - 1.0));
        if (kind == "shorts")
        {
            // The single file's highlight from its start, for the Shorts length.
            const double len = std::min ({ seg, duration - start, shortsLimit });
            p.clips.push_back ({ path, start, len, 0, firstFade, std::min (endFade, len / 4) });
            p.length = len;
            p.stillAt = std::min (settleSec, len);
        }
        else
        {
            p.clips.push_back ({ path, 0, duration, 0, 0, 0 });
            p.length = duration;
            p.stillAt = std::min (start + settleSec, duration);
        }
    }
    else
    {
        p.error = tr ("Unknown kind: {0}", { kind });
        return p;
    }
    p.timeline.length = p.length;
    p.scene.dateText = !settings.date.empty() ? settings.date : mmss (p.length);
    return p;
}
} // namespace elvane::video
