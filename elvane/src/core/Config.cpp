/*
 * Builds, checks, loads and saves the configuration as JSON. defaultSettings supplies the default
 * groups, and fillDefaults lays them under whatever a configuration already holds. shapeError
 * judges types and required names, and returns the first fault as text. read tells a missing file
 * from a damaged one, and save depends on that: it reads the file on disk again and has
 * keepDamaged secure a damaged one before writeFileAtomic replaces it.
 */
#include "core/Config.h"

#include "core/AtomicFile.h"
#include "core/DamagedConfig.h"
#include "core/Messages.h"
#include "protocol/Commands.h"
#include "protocol/ConfigSchema.h"

#include <system_error>

namespace elvane::config
{
const std::vector<std::string>& defaultExclude()
{
    // Built once on the first call, even when threads race for it, and alive until the program
    // ends, so callers may hold on to the reference.
    static const std::vector<std::string> patterns (protocol::defaultExclude.begin(), protocol::defaultExclude.end());
    return patterns;
}

Json defaultSettings (bool single)
{
    Json c = Json::object();
    namespace key = protocol::key;
    namespace values = protocol::values;
    namespace defaults = protocol::defaults;
    // segSec is the only default in this function that depends on `single`.
    c[key::defaults] = {
        { key::segSec, defaults::segSec (single) },    { key::fadeSec, defaults::fadeSec },
        { key::firstFadeSec, defaults::firstFadeSec }, { key::curve, values::curve.fallbackName() },
        { key::bassSwap, defaults::bassSwap },         { key::beatMatch, values::beatMatch.fallbackName() },
    };
    c[key::loudness] = { { key::loudnessMode, values::loudnessMode.fallbackName() },
                         { key::limiter, defaults::limiter } };
    c[key::output] = { { key::target, values::target.fallbackName() } };
    c[key::ending] = values::ending.fallbackName();
    c[key::exclude] = defaultExclude();

    Json intro = {
        { key::bumper, defaults::card },
        { key::title, defaults::card },
        { key::transition, values::cardTransition.fallbackName() },
        { key::logoTint, values::logoTint.fallbackName() },
        { key::logoMotion, values::logoMotion.fallbackName() },
        { key::logoMotionLockup, values::logoLockup.fallbackName() },
        { key::collabLogos, Json::array() },
    };
    Json outro = {
        { key::tracklist, defaults::card },
        { key::credits, defaults::card },
        { key::release, defaults::card },
        { key::bumper, defaults::card },
        { key::qr, defaults::card },
        { key::savePng, defaults::card },
        { key::transition, values::cardTransition.fallbackName() },
        { key::outroAudio, values::outroAudio.fallbackName() },
        { key::endScreenSec, defaults::endScreenSec },
    };
    c[key::video] = {
        { key::videoTemplate, values::videoTemplate.fallbackName() },
        { key::font, values::videoFont.fallbackName() },
        { key::style, values::videoStyle.fallbackName() },
        { key::background, values::videoBackground.fallbackName() },
        { key::layout, values::layoutGallery },
        { key::logoBg, values::logoBg.fallbackName() },
        { key::tplLogoBg, values::tplLogoBg.fallbackName() },
        { key::aspect, values::aspect.fallbackName() },
        { key::resolution, values::resolution.fallbackName() },
        { key::fps, values::fps[0] },
        { key::intro, intro },
        { key::outro, outro },
    };
    c[key::youtube] = {
        { key::event, "" }, { key::links, "" }, { key::about, "" }, { key::credits, "" }, { key::tags, "" },
    };
    return c;
}

namespace
{
// Only objects are merged; any other present value wins whole. An intro holding just a false
// bumper keeps it and gains the other intro keys, while an empty `exclude` array stays empty and a
// present null stays null.
void merge (Json& target, const Json& defaults)
{
    for (auto it = defaults.begin(); it != defaults.end(); ++it)
    {
        auto found = target.find (it.key());
        if (found == target.end())
            target[it.key()] = it.value();
        else if (found->is_object() && it.value().is_object())
            merge (*found, it.value());
    }
}

// An absent or null value passes, so a caller that goes on to look inside the value must test its
// type again.
std::string typeError (const Json& c, const char* key, bool (Json::*isType)() const noexcept, const char* typeName)
{
    auto it = c.find (key);
    if (it == c.end() || it->is_null() || ((*it).*isType)())
        return {};
    return std::string ("`") + key + "` must be " + typeName;
}
} // namespace

void fillDefaults (Json& config, bool single)
{
    namespace key = protocol::key;
    if (!config.is_object())
        config = Json::object();
    // `mode` and `tracks` are stricter than the merged groups: a value of the wrong type is
    // replaced, not kept, so a `tracks` holding a string becomes an empty array.
    if (!config.contains (key::mode) || !config[key::mode].is_string())
        config[key::mode] = single ? protocol::singleMode : protocol::albumMode;
    if (!config.contains (key::tracks) || !config[key::tracks].is_array())
        config[key::tracks] = Json::array();
    // Runs last because merge needs an object as its target, which the first step has made sure
    // of.
    merge (config, defaultSettings (single));
}

// Outer types are checked before contents, and the first fault ends the check, so a configuration
// with several faults reports one at a time. Keys not named here pass unchecked.
std::string shapeError (const Json& c)
{
    namespace key = protocol::key;
    if (!c.is_object())
        return std::string ("`") + protocol::editFileConfig + "` must be an object";

    for (const char* k : { key::defaults, key::loudness, key::output, key::video, key::youtube })
        if (auto e = typeError (c, k, &Json::is_object, "an object"); !e.empty())
            return e;
    for (const char* k : { key::mode, key::ending, key::album })
        if (auto e = typeError (c, k, &Json::is_string, "a string"); !e.empty())
            return e;
    if (auto e = typeError (c, key::exclude, &Json::is_array, "an array"); !e.empty())
        return e;
    if (auto e = typeError (c, key::tracks, &Json::is_array, "an array"); !e.empty())
        return e;

    // The array test is repeated because a null `exclude` has passed typeError and can't be looped
    // over as a list of patterns.
    if (auto it = c.find (key::exclude); it != c.end() && it->is_array())
        for (const auto& p : *it)
            if (!p.is_string())
                return std::string ("`") + key::exclude + "` must hold strings";

    if (auto it = c.find (key::tracks); it != c.end() && it->is_array())
        for (const auto& t : *it)
        {
            if (!t.is_object())
                return "every track must be an object";
            // `file` is the one key a track must have: missing, null and empty are all refused,
            // whereas the optional keys below may be absent or null.
            auto f = t.find (key::file);
            if (f == t.end() || !f->is_string() || f->get<std::string>().empty())
                return std::string ("every track needs a `") + key::file + "` name";
            auto cands = t.find (key::candidates);
            if (cands != t.end() && !cands->is_null())
            {
                if (!cands->is_array())
                    return std::string ("`") + key::candidates + "` must be an array";
                // Null is accepted for the whole list but not inside it: a null `candidates`
                // passes, [12.5, null] does not.
                for (const auto& x : *cands)
                    if (!x.is_number())
                        return std::string ("`") + key::candidates + "` must hold numbers";
            }
            for (const char* k : { key::start, key::introSec, key::pick })
                if (auto v = t.find (k); v != t.end() && !v->is_null() && !v->is_number())
                    return std::string ("`") + k + "` must be a number";
            for (const char* k : { key::skip, key::autoPick })
                if (auto v = t.find (k); v != t.end() && !v->is_null() && !v->is_boolean())
                    return std::string ("`") + k + "` must be true or false";
        }
    return {};
}

Saved read (const WorkDir& work)
{
    // The result has three forms: both members empty when nothing is saved, only `config` filled
    // when the file is usable, only `damage` filled when it is not.
    Saved saved;
    const auto file = work.configFile();
    std::error_code ec;
    // Only a file that is not there at all is no configuration; one that can't even be looked at is damage.
    if (!std::filesystem::exists (file, ec) && !ec)
        return saved;
    // `config` goes back to null on failure, so a damage text never comes with content a caller
    // might use.
    if (!readJsonFile (file, saved.config, saved.damage))
        saved.config = Json();
    else if (!saved.config.is_object())
    {
        saved.config = Json();
        saved.damage = tr ("{0} is not a JSON object", { file.string() });
    }
    return saved;
}

bool save (const WorkDir& work, const Json& config, std::string& error, std::string& note)
{
    // Cleared first, so a note from an earlier call can't be taken for this one's. `why` collects
    // the inner reason, which is then wrapped into the full message.
    note.clear();
    std::string why;
    // The folder has to exist before anything else, since both the copy of a damaged file and the
    // temporary file of the atomic write need it.
    if (!work.ensure (why))
    {
        error = tr ("Can't write the output folder: {0}", { why });
        return false;
    }
    // The file is read afresh here, so damage that arose after the caller loaded its configuration
    // is noticed too.
    if (const auto damage = read (work).damage; !damage.empty())
    {
        std::filesystem::path kept;
        // The copy must be secured before the write below, because the rename there replaces the
        // only other instance of the user's edits. Returning here leaves the damaged file where it
        // is.
        if (!keepDamaged (work, kept, why))
        {
            error = tr ("The saved configuration is damaged: {0}. It can't be kept aside ({1}), so it is not replaced",
                        { damage, why });
            return false;
        }
        note = tr ("The saved configuration was damaged: {0}. It is kept as {1}, and a new one is saved",
                   { damage, kept.string() });
    }
    // On success `error` is left untouched, so callers should go by the return value; `note` may
    // be filled even then.
    if (writeFileAtomic (work.configFile(), dumpPretty (config) + "\n", why))
        return true;
    error = tr ("Can't write the output folder: {0}", { why });
    note.clear(); // the damaged file is still where it was: nothing was replaced
    return false;
}
} // namespace elvane::config
