#include "settings/SettingsReader.h"

#include "core/Messages.h"
#include "core/OneLine.h"
#include "protocol/ConfigSchema.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <set>

namespace elvane
{
namespace key = protocol::key;
namespace values = protocol::values;

namespace
{
const Json& emptyObject()
{
    static const Json empty = Json::object();
    return empty;
}

std::string joinPath (const std::string& where, const char* key) { return where.empty() ? key : where + "." + key; }

/** A few characters of the value, enough to recognise it in a warning. */
std::string glimpse (const Json& value)
{
    constexpr size_t maxChars = 40;
    auto s = dumpLine (value);
    if (s.size() > maxChars)
    {
        size_t cut = maxChars;
        while (cut > 0 && (static_cast<unsigned char> (s[cut]) & 0xC0) == 0x80)
            --cut;
        s = s.substr (0, cut) + "…";
    }
    return s;
}

/** A name that can only stand for a file directly inside the source folder. */
bool isPlainFileName (const std::string& name)
{
    if (name.empty() || name == "." || name == ".." || name.find ('/') != std::string::npos
        || name.find ('\0') != std::string::npos)
        return false;
    return true;
}
} // namespace

void SettingsReader::wrongType (const std::string& where, const char* key, const Json& value)
{
    warnings.push_back (tr ("The setting {0} has a value that can't be used ({1}); its default is used",
                            { joinPath (where, key), glimpse (value) }));
}

const Json& SettingsReader::group (const Json& parent, const char* key, const std::string& where)
{
    if (!parent.is_object())
        return emptyObject();
    const auto it = parent.find (key);
    if (it == parent.end() || it->is_null())
        return emptyObject();
    if (!it->is_object())
    {
        wrongType (where, key, *it);
        return emptyObject();
    }
    return *it;
}

template <typename T>
T SettingsReader::member (const Json& obj,
                          const char* key,
                          T fallback,
                          const std::string& where,
                          bool (*usable) (const Json&))
{
    const auto it = obj.find (key);
    if (it == obj.end() || it->is_null())
        return fallback;
    if (!usable (*it))
    {
        wrongType (where, key, *it);
        return fallback;
    }
    return it->template get<T>();
}

double SettingsReader::number (const Json& obj, const char* key, double fallback, const std::string& where)
{
    return member<double> (
        obj, key, fallback, where, [] (const Json& v) { return v.is_number() && std::isfinite (v.get<double>()); });
}

bool SettingsReader::flag (const Json& obj, const char* key, bool fallback, const std::string& where)
{
    return member<bool> (obj, key, fallback, where, [] (const Json& v) { return v.is_boolean(); });
}

std::string
SettingsReader::text (const Json& obj, const char* key, const std::string& fallback, const std::string& where)
{
    return member<std::string> (obj, key, fallback, where, [] (const Json& v) { return v.is_string(); });
}

std::vector<std::string> SettingsReader::texts (const Json& obj, const char* key, const std::string& where)
{
    std::vector<std::string> out;
    const auto it = obj.find (key);
    if (it == obj.end() || it->is_null())
        return out;
    if (!it->is_array())
    {
        wrongType (where, key, *it);
        return out;
    }
    for (const auto& v : *it)
        if (v.is_string() && !v.get<std::string>().empty())
            out.push_back (v.get<std::string>());
        else
            wrongType (where, key, v);
    return out;
}

void SettingsReader::readTracks (const Json& config, Settings& s)
{
    const auto it = config.find (key::tracks);
    if (it == config.end() || it->is_null())
        return;
    if (!it->is_array())
    {
        wrongType ({}, key::tracks, *it);
        return;
    }
    int n = 0;
    std::set<std::string> named, repeated;
    for (const auto& entry : *it)
    {
        ++n;
        const std::string where = std::string (key::tracks) + "[" + std::to_string (n) + "]";
        if (!entry.is_object())
        {
            // Still a place in the list, so the numbers of the tracks after it stay what the user sees.
            warnings.push_back (
                tr ("Track {0} of the configuration can't be read and is left out", { std::to_string (n) }));
            TrackSetting t;
            t.listNumber = n;
            t.skip = true;
            t.plainName = false;
            s.tracks.push_back (t);
            continue;
        }
        TrackSetting t;
        t.listNumber = n;
        t.file = text (entry, key::file, {}, where);
        t.plainName = isPlainFileName (t.file);
        // A file plays once in a demo: an entry naming it again keeps its place in the list but never plays.
        if (!t.file.empty() && !named.insert (t.file).second)
        {
            if (repeated.insert (t.file).second)
                warnings.push_back (tr ("{0} is named by more than one track; only the first is used", { t.file }));
            t.skip = true;
            t.plainName = false;
            s.tracks.push_back (t);
            continue;
        }
        t.title = oneLine (text (entry, key::title, {}, where));
        t.artist = oneLine (text (entry, key::artist, {}, where));
        t.skip = flag (entry, key::skip, false, where);
        t.autoPick = flag (entry, key::autoPick, true, where);
        t.introSec = std::max (0.0, number (entry, key::introSec, 0.0, where));

        if (const auto c = entry.find (key::candidates); c != entry.end() && !c->is_null())
        {
            if (c->is_array())
                for (const auto& v : *c)
                    // A candidate that isn't a number keeps its place, so `pick` still counts the same way.
                    t.candidates.push_back (v.is_number() && std::isfinite (v.get<double>()) ? v.get<double>() : -1.0);
            else
                wrongType (where, key::candidates, *c);
        }
        // A start set by hand wins over the picked candidate.
        const double handStart = number (entry, key::start, std::nan (""), where);
        if (!std::isnan (handStart))
            t.start = handStart;
        else
        {
            // Compared as a number first: a huge or fractional pick must not be turned into an int blindly.
            const double pick = number (entry, key::pick, protocol::defaults::pick, where);
            if (pick >= 1 && pick <= (double) t.candidates.size() && pick == std::floor (pick))
                t.start = t.candidates[(size_t) pick - 1];
        }
        if (!(t.start >= 0))
            t.start = -1;
        s.tracks.push_back (std::move (t));
    }
}

void SettingsReader::readAudio (const Json& config, bool single, AudioChoices& a)
{
    const Json& d = group (config, key::defaults, {});
    a.segSec = number (d, key::segSec, protocol::defaults::segSec (single), key::defaults);
    if (!(a.segSec > 0))
    {
        // Nothing can be cut at that length; the default keeps the render going, and the user is told.
        wrongType (key::defaults, key::segSec, d[key::segSec]);
        a.segSec = protocol::defaults::segSec (single);
    }
    a.fadeSec = number (d, key::fadeSec, protocol::defaults::fadeSec, key::defaults);
    a.firstFadeSec = number (d, key::firstFadeSec, protocol::defaults::firstFadeSec, key::defaults);
    a.curve = render::curveFromName (text (d, key::curve, values::curve[0], key::defaults));
    a.bassSwap = flag (d, key::bassSwap, false, key::defaults);
    a.nameOrder = text (d, key::nameOrder, {}, key::defaults);
    if (!values::isOneOf (a.nameOrder, values::nameOrder))
        a.nameOrder.clear();

    const Json& l = group (config, key::loudness, {});
    a.levelMode = render::levelModeFromName (text (l, key::loudnessMode, values::loudnessMode[0], key::loudness));
    a.limiter = flag (l, key::limiter, false, key::loudness);

    const Json& o = group (config, key::output, {});
    a.target = render::outputTargetFromName (text (o, key::target, values::target[0], key::output));

    a.naturalEnding = text (config, key::ending, values::ending[0], {}) == std::string ("natural");
}

void SettingsReader::readVideo (const Json& config, const Json& v, video::VideoSettings& s)
{
    const std::string where = key::video;
    s.album = oneLine (text (config, key::album, {}, {}));
    s.artist = oneLine (text (v, "artist", {}, where));
    s.subtitle = oneLine (text (v, "subtitle", {}, where));
    s.date = oneLine (text (v, "date", {}, where));
    s.templ = values::oneOf (text (v, "template", {}, where), values::videoTemplate);
    s.font = values::oneOf (text (v, "font", {}, where), values::videoFont);
    s.style = values::oneOf (text (v, "style", {}, where), values::videoStyle);
    s.background = values::oneOf (text (v, "background", {}, where), values::videoBackground);
    // Each template remembers its own logo window: "glass" in `logo_bg`, the others in `tpl_logo_bg`.
    const auto logoBg = text (v, "logo_bg", {}, where), tplLogoBg = text (v, "tpl_logo_bg", {}, where);
    s.logoBg = s.templ == std::string ("glass") ? values::oneOf (logoBg, values::logoBg)
                                                : values::oneOf (tplLogoBg, values::tplLogoBg);
    s.aspect = values::oneOf (text (v, "aspect", {}, where), values::aspect);
    s.resolution = text (v, "resolution", {}, where) == std::string (values::resolution[1]) ? 2160 : 1080;
    s.fps = number (v, "fps", values::fps[0], where) > values::fps[0] ? values::fps[1] : values::fps[0];
    s.logo = text (v, "logo", {}, where);
    s.bgLogo = text (v, "bg_logo", {}, where);
    s.cover = text (v, "cover", {}, where);
}

void SettingsReader::readCards (const Json& video, const video::VideoSettings& v, CardSettings& c)
{
    const std::string introAt = std::string (key::video) + ".intro", outroAt = std::string (key::video) + ".outro";
    const Json& in = group (video, "intro", key::video);
    c.introBumper = flag (in, "bumper", c.introBumper, introAt);
    c.introTitle = flag (in, "title", c.introTitle, introAt);
    c.introTransition = values::oneOf (text (in, "transition", {}, introAt), values::cardTransition);
    c.logoTint = values::oneOf (text (in, "logo_tint", {}, introAt), values::logoTint);
    // Anything but "none" that is not a style reads as the first style, as the editor shows it.
    const auto motion = text (in, "logo_motion", values::logoMotion[0], introAt);
    c.logoMotion =
        motion == values::logoMotionNone ? values::logoMotionNone : values::oneOf (motion, values::logoMotion);
    c.logoMotionLockup = values::oneOf (text (in, "logo_motion_lockup", {}, introAt), values::logoLockup);
    c.collabLogos = texts (in, "collab_logos", introAt);

    const Json& out = group (video, "outro", key::video);
    c.outroTracklist = flag (out, "tracklist", c.outroTracklist, outroAt);
    c.outroCredits = flag (out, "credits", c.outroCredits, outroAt);
    c.outroRelease = flag (out, "release", c.outroRelease, outroAt);
    c.outroBumper = flag (out, "bumper", c.outroBumper, outroAt);
    c.qr = flag (out, "qr", c.qr, outroAt);
    c.savePng = flag (out, "save_png", c.savePng, outroAt);
    c.outroTransition = values::oneOf (text (out, "transition", {}, outroAt), values::cardTransition);
    c.outroAudio = values::oneOf (text (out, "audio", {}, outroAt), values::outroAudio);
    // The editor offers steps of five seconds up to YouTube's own limit; a value between steps reads as the
    // step below it, as the editor shows it.
    const double end = number (out, "end_screen_sec", 0.0, outroAt);
    c.endScreenSec = std::clamp (
        std::floor (end / values::endScreenStep) * values::endScreenStep, 0.0, (double) values::endScreenMax);

    c.release.event = text (out, "event", {}, outroAt);
    c.release.price = text (out, "price", {}, outroAt);
    c.release.spec = text (out, "spec", {}, outroAt);
    c.release.catalog = text (out, "catalog", {}, outroAt);
    c.release.shop = text (out, "shop", {}, outroAt);
    c.release.qrUrl = text (out, "qr_url", {}, outroAt);
    c.release.releaseText = text (out, "release_text", {}, outroAt);
    c.release.web = text (out, "web", {}, outroAt);
    c.creditsText = text (out, "credits_text", {}, outroAt);

    c.cardBg = text (video, "card_bg", {}, key::video);
    c.labelLogoImage = text (video, "label_logo_image", {}, key::video);
    c.logoMotionFile = text (video, "logo_motion_file", {}, key::video);
    const auto source = text (in, "label_logo", {}, introAt);
    if (values::isOneOf (source, values::labelLogo))
        c.labelLogo = source;
    else if (!c.logoMotionFile.empty())
        c.labelLogo = "motion";
    else if (!v.logo.empty())
        c.labelLogo = "corner";
    else
        c.labelLogo = "vtro";
}

void SettingsReader::readYoutube (const Json& config, YoutubeFields& y)
{
    const Json& g = group (config, key::youtube, {});
    y.event = text (g, "event", {}, key::youtube);
    y.links = text (g, "links", {}, key::youtube);
    y.about = text (g, "about", {}, key::youtube);
    y.credits = text (g, "credits", {}, key::youtube);
    y.tags = text (g, "tags", {}, key::youtube);
}

Settings SettingsReader::read (const Json& config, bool single)
{
    Settings s;
    s.single = single;
    const Json& c = config.is_object() ? config : emptyObject();
    SettingsReader r (s.warnings);
    s.album = oneLine (r.text (c, key::album, {}, {}));
    r.readTracks (c, s);
    if (const auto e = c.find (key::exclude); e != c.end() && e->is_array())
        s.exclude = r.texts (c, key::exclude, {});
    else
    {
        if (e != c.end() && !e->is_null())
            r.wrongType ({}, key::exclude, *e);
        s.exclude.assign (protocol::defaultExclude.begin(), protocol::defaultExclude.end());
    }
    r.readAudio (c, single, s.audio);
    const Json& v = r.group (c, key::video, {});
    r.readVideo (c, v, s.video);
    r.readCards (v, s.video, s.cards);
    r.readYoutube (c, s.youtube);
    return s;
}

Settings SettingsReader::read (const Json& config, bool single, const std::function<void (const std::string&)>& warn)
{
    auto s = read (config, single);
    if (warn)
        for (const auto& w : s.warnings)
            warn (w);
    return s;
}
} // namespace elvane
