/*
 * Turns a JSON configuration into a Settings value, group by group, using a default wherever a
 * value is absent, null or unusable. The static read creates the Settings and a reader that adds
 * its warnings to the list inside it, then runs the group readers in turn. These reach the JSON
 * through small typed accessors, which test a value before converting it and report the path of
 * one with the wrong type. Among the group readers the order matters once: the card settings look
 * at the logo already read into the video settings.
 */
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
// Stands in for a group that is absent or unusable. It is static because group returns references,
// and one to a local object would dangle after the call.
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
        // A cut must not split a UTF-8 character. s[cut] is the first byte dropped, and the cut
        // moves back while that is a continuation byte: with a three-byte character at bytes 39 to
        // 41, it moves from 40 to 39 and the whole character goes.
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
    // A slash would lead into another folder, and a NUL would end the name early in calls that
    // take C strings.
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

// The result refers into parent or to the shared empty object, so parent must outlive its use. It
// is an object in every case, so callers look up members without a test; a group of the wrong type
// costs one warning and its members then read as absent.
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

// Shared by number, flag and text. usable runs before get, so the conversion only meets a value of
// a fitting type. As a plain function pointer, usable takes only lambdas that capture nothing.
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

// A number that isn't finite is reported like a wrong type, so the result is NaN only if the
// caller passed NaN as the fallback. readTracks relies on this to tell whether a start was given.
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

// Unusable entries are dropped with a warning each, and the rest keep their order: ["a", 5, ""]
// gives "a" and two warnings.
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
    // named holds the files seen so far, repeated those already warned about: a file listed three
    // times gives two skipped entries but one warning. The first entry claims the name even if its
    // own skip flag is set, and entries without a file name never count as repeats.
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
        t.skip = flag (entry, key::skip, protocol::defaults::skip, where);
        t.autoPick = flag (entry, key::autoPick, protocol::defaults::autoPick, where);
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
        // NaN means that no usable start was stored. A negative start still counts as stored: the
        // pick is not looked at, and the track ends with start -1 and handStart false.
        if (!std::isnan (handStart))
        {
            t.start = handStart;
            t.handStart = handStart >= 0;
        }
        else
        {
            // Compared as a number first: a huge or fractional pick must not be turned into an int blindly.
            const double pick = number (entry, key::pick, protocol::defaults::pick, where);
            // pick counts from 1: with candidates 12.5, 40 and 71, pick 2 gives 40. A pick of 0, 4
            // or 2.5 matches none of them and leaves start as it was.
            if (pick >= 1 && pick <= (double) t.candidates.size() && pick == std::floor (pick))
                t.start = t.candidates[(size_t) pick - 1];
        }
        // Brings each unusable start to the one value -1, such as a negative one set by hand. The
        // negated test also catches NaN, which t.start < 0 would let through.
        if (!(t.start >= 0))
            t.start = -1;
        s.tracks.push_back (std::move (t));
    }
}

// Goes from JSON to the enum by way of the name: text supplies the table's fallback name when the
// value is absent or isn't a string. Only a value that isn't a string is reported; an unknown name
// adds no warning here.
template <typename E, size_t N>
E SettingsReader::choice (const Json& obj,
                          const char* key,
                          const protocol::Choice<E, N>& table,
                          const std::string& where)
{
    return table.fromName (text (obj, key, table.fallbackName(), where));
}

void SettingsReader::readAudio (const Json& config, bool single, AudioChoices& a)
{
    const Json& d = group (config, key::defaults, {});
    a.segSec = number (d, key::segSec, protocol::defaults::segSec (single), key::defaults);
    // number accepts zero and negatives, so they are caught here. The lookup in d needs the key to
    // exist, which holds as long as the default is above zero: then only a stored value can fail
    // the test.
    if (!(a.segSec > 0))
    {
        // Nothing can be cut at that length; the default keeps the render going, and the user is told.
        wrongType (key::defaults, key::segSec, d[key::segSec]);
        a.segSec = protocol::defaults::segSec (single);
    }
    a.fadeSec = number (d, key::fadeSec, protocol::defaults::fadeSec, key::defaults);
    a.firstFadeSec = number (d, key::firstFadeSec, protocol::defaults::firstFadeSec, key::defaults);
    a.curve = choice (d, key::curve, values::curve, key::defaults);
    a.bassSwap = flag (d, key::bassSwap, protocol::defaults::bassSwap, key::defaults);
    a.beatMatch = choice (d, key::beatMatch, values::beatMatch, key::defaults);
    a.nameOrder = choice (d, key::nameOrder, values::nameOrder, key::defaults);

    const Json& l = group (config, key::loudness, {});
    a.levelMode = choice (l, key::loudnessMode, values::loudnessMode, key::loudness);
    a.limiter = flag (l, key::limiter, protocol::defaults::limiter, key::loudness);

    const Json& o = group (config, key::output, {});
    a.target = choice (o, key::target, values::target, key::output);

    a.ending = choice (config, key::ending, values::ending, {});
}

void SettingsReader::readVideo (const Json& config, const Json& v, VideoSettings& s)
{
    const std::string where = key::video;
    s.album = oneLine (text (config, key::album, {}, {}));
    s.artist = oneLine (text (v, key::artist, {}, where));
    s.subtitle = oneLine (text (v, key::subtitle, {}, where));
    s.date = oneLine (text (v, key::date, {}, where));
    s.templ = choice (v, key::videoTemplate, values::videoTemplate, where);
    s.font = choice (v, key::font, values::videoFont, where);
    s.style = choice (v, key::style, values::videoStyle, where);
    s.background = choice (v, key::background, values::videoBackground, where);
    // Each template remembers its own logo window: "glass" in `logo_bg`, the others in `tpl_logo_bg`.
    const auto logoBg = choice (v, key::logoBg, values::logoBg, where);
    // Both windows are read whichever template is set, so a value of the wrong type is reported
    // for either.
    const auto tplLogoBg = choice (v, key::tplLogoBg, values::tplLogoBg, where);
    s.logoBg = s.templ == protocol::VideoTemplate::glass ? logoBg : tplLogoBg;
    s.aspect = choice (v, key::aspect, values::aspect, where);
    s.resolution = choice (v, key::resolution, values::resolution, where);
    // The result is one of two rates: a number above the first becomes the second, so a value in
    // between goes up and not to the nearest.
    s.fps = number (v, key::fps, values::fps[0], where) > values::fps[0] ? values::fps[1] : values::fps[0];
    s.logo = text (v, key::logo, {}, where);
    s.bgLogo = text (v, key::bgLogo, {}, where);
    s.cover = text (v, key::cover, {}, where);
}

// The flags in c serve as their own fallbacks, so c has to arrive with its defaults in place. v
// must already be filled, since its logo takes part in choosing the label logo.
void SettingsReader::readCards (const Json& video, const VideoSettings& v, CardSettings& c)
{
    const std::string introAt = std::string (key::video) + "." + key::intro,
                      outroAt = std::string (key::video) + "." + key::outro;
    const Json& in = group (video, key::intro, key::video);
    c.introBumper = flag (in, key::bumper, c.introBumper, introAt);
    c.introTitle = flag (in, key::title, c.introTitle, introAt);
    c.introTransition = choice (in, key::transition, values::cardTransition, introAt);
    c.logoTint = choice (in, key::logoTint, values::logoTint, introAt);
    // Anything but "none" that is not a style reads as the first style, as the editor shows it.
    c.logoMotion = choice (in, key::logoMotion, values::logoMotion, introAt);
    c.logoMotionLockup = choice (in, key::logoMotionLockup, values::logoLockup, introAt);
    c.collabLogos = texts (in, key::collabLogos, introAt);

    const Json& out = group (video, key::outro, key::video);
    c.outroTracklist = flag (out, key::tracklist, c.outroTracklist, outroAt);
    c.outroCredits = flag (out, key::credits, c.outroCredits, outroAt);
    c.outroRelease = flag (out, key::release, c.outroRelease, outroAt);
    c.outroBumper = flag (out, key::bumper, c.outroBumper, outroAt);
    c.qr = flag (out, key::qr, c.qr, outroAt);
    c.savePng = flag (out, key::savePng, c.savePng, outroAt);
    c.outroTransition = choice (out, key::transition, values::cardTransition, outroAt);
    c.outroAudio = choice (out, key::outroAudio, values::outroAudio, outroAt);
    // The editor offers steps of five seconds up to YouTube's own limit; a value between steps reads as the
    // step below it, as the editor shows it.
    const double end = number (out, key::endScreenSec, protocol::defaults::endScreenSec, outroAt);
    // With steps of five, 12 holds two whole steps and gives 10, while -3 rounds down to -5 and
    // the clamp lifts it to 0.
    c.endScreenSec = std::clamp (
        std::floor (end / values::endScreenStep) * values::endScreenStep, 0.0, (double) values::endScreenMax);

    c.release.event = text (out, key::event, {}, outroAt);
    c.release.price = text (out, key::price, {}, outroAt);
    c.release.spec = text (out, key::spec, {}, outroAt);
    c.release.catalog = text (out, key::catalog, {}, outroAt);
    c.release.shop = text (out, key::shop, {}, outroAt);
    c.release.qrUrl = text (out, key::qrUrl, {}, outroAt);
    c.release.releaseText = text (out, key::releaseText, {}, outroAt);
    c.release.web = text (out, key::web, {}, outroAt);
    c.creditsText = text (out, key::creditsText, {}, outroAt);

    c.cardBg = text (video, key::cardBg, {}, key::video);
    c.labelLogoImage = text (video, key::labelLogoImage, {}, key::video);
    c.logoMotionFile = text (video, key::logoMotionFile, {}, key::video);
    using protocol::LabelLogo;
    // A stored name that the table knows wins. Otherwise the choice follows from what is set: the
    // motion file first, then the video's logo, then vtro. This needs logoMotionFile, so it has to
    // come after that is read.
    if (const auto chosen = values::labelLogo.find (text (in, key::labelLogo, {}, introAt)))
        c.labelLogo = *chosen;
    else if (!c.logoMotionFile.empty())
        c.labelLogo = LabelLogo::motion;
    else if (!v.logo.empty())
        c.labelLogo = LabelLogo::corner;
    else
        c.labelLogo = LabelLogo::vtro;
}

// These texts are stored without the oneLine pass that the album and the titles get, so line
// breaks in them are kept.
void SettingsReader::readYoutube (const Json& config, YoutubeFields& y)
{
    const Json& g = group (config, key::youtube, {});
    y.event = text (g, key::event, {}, key::youtube);
    y.links = text (g, key::links, {}, key::youtube);
    y.about = text (g, key::about, {}, key::youtube);
    y.credits = text (g, key::credits, {}, key::youtube);
    y.tags = text (g, key::tags, {}, key::youtube);
}

// A config that isn't an object is replaced by the empty one, so the settings take their defaults
// without a warning. r writes straight into s.warnings, so s must stay in place until the last
// reader has run.
Settings SettingsReader::read (const Json& config, bool single)
{
    Settings s;
    s.single = single;
    const Json& c = config.is_object() ? config : emptyObject();
    SettingsReader r (s.warnings);
    s.album = oneLine (r.text (c, key::album, {}, {}));
    r.readTracks (c, s);
    // An array replaces the default list even when it is empty, which then excludes nothing. The
    // defaults apply when exclude is absent, null or not an array.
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

// The warnings are passed on after the whole read, in the order they were added, and they stay in
// the result too. An empty warn is allowed.
Settings SettingsReader::read (const Json& config, bool single, const std::function<void (const std::string&)>& warn)
{
    auto s = read (config, single);
    if (warn)
        for (const auto& w : s.warnings)
            warn (w);
    return s;
}
} // namespace elvane
