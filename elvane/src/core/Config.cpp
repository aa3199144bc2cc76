#include "core/Config.h"

#include "core/AtomicFile.h"
#include "core/DamagedConfig.h"
#include "core/Messages.h"
#include "protocol/ConfigSchema.h"

#include <system_error>

namespace elvane::config
{
const std::vector<std::string>& defaultExclude()
{
    static const std::vector<std::string> patterns (protocol::defaultExclude.begin(), protocol::defaultExclude.end());
    return patterns;
}

Json defaultSettings (bool single)
{
    Json c = Json::object();
    namespace key = protocol::key;
    namespace values = protocol::values;
    c[key::defaults] = {
        { key::segSec, protocol::defaults::segSec (single) },
        { key::fadeSec, protocol::defaults::fadeSec },
        { key::firstFadeSec, protocol::defaults::firstFadeSec },
        { key::curve, values::curve[0] },
        { key::bassSwap, false },
    };
    c[key::loudness] = { { key::loudnessMode, values::loudnessMode[0] }, { key::limiter, false } };
    c[key::output] = { { key::target, values::target[0] } };
    c[key::ending] = values::ending[0];
    c[key::exclude] = defaultExclude();

    Json intro = {
        { "bumper", true },
        { "title", true },
        { "transition", "auto" },
        { "logo_tint", "none" },
        { "logo_motion", "fade" },
        { "logo_motion_lockup", "stacked" },
        { "collab_logos", Json::array() },
    };
    Json outro = {
        { "tracklist", true },    { "credits", true },      { "release", true },
        { "bumper", true },       { "qr", true },           { "save_png", true },
        { "transition", "auto" }, { "audio", "long_fade" }, { "end_screen_sec", 0 },
    };
    c["video"] = {
        { "template", "glass" },  { "font", "outfit" },   { "style", "spectrum" },   { "background", "terrain" },
        { "layout", "gallery" },  { "logo_bg", "glass" }, { "tpl_logo_bg", "none" }, { "aspect", "16:9" },
        { "resolution", "1080" }, { "fps", 30 },          { "intro", intro },        { "outro", outro },
    };
    c["youtube"] = {
        { "event", "" }, { "links", "" }, { "about", "" }, { "credits", "" }, { "tags", "" },
    };
    return c;
}

namespace
{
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
    if (!config.is_object())
        config = Json::object();
    if (!config.contains ("mode") || !config["mode"].is_string())
        config["mode"] = single ? "single" : "album";
    if (!config.contains ("tracks") || !config["tracks"].is_array())
        config["tracks"] = Json::array();
    merge (config, defaultSettings (single));
}

std::string shapeError (const Json& c)
{
    if (!c.is_object())
        return "`config` must be an object";

    for (const char* key : { "defaults", "loudness", "output", "video", "youtube" })
        if (auto e = typeError (c, key, &Json::is_object, "an object"); !e.empty())
            return e;
    for (const char* key : { "mode", "ending", "album" })
        if (auto e = typeError (c, key, &Json::is_string, "a string"); !e.empty())
            return e;
    if (auto e = typeError (c, "exclude", &Json::is_array, "an array"); !e.empty())
        return e;
    if (auto e = typeError (c, "tracks", &Json::is_array, "an array"); !e.empty())
        return e;

    if (auto it = c.find ("exclude"); it != c.end() && it->is_array())
        for (const auto& p : *it)
            if (!p.is_string())
                return "`exclude` must hold strings";

    if (auto it = c.find ("tracks"); it != c.end() && it->is_array())
        for (const auto& t : *it)
        {
            if (!t.is_object())
                return "every track must be an object";
            auto f = t.find ("file");
            if (f == t.end() || !f->is_string() || f->get<std::string>().empty())
                return "every track needs a `file` name";
            auto cands = t.find ("candidates");
            if (cands != t.end() && !cands->is_null())
            {
                if (!cands->is_array())
                    return "`candidates` must be an array";
                for (const auto& x : *cands)
                    if (!x.is_number())
                        return "`candidates` must hold numbers";
            }
            for (const char* k : { "start", "intro_sec", "pick" })
                if (auto v = t.find (k); v != t.end() && !v->is_null() && !v->is_number())
                    return std::string ("`") + k + "` must be a number";
            for (const char* k : { "skip", "auto" })
                if (auto v = t.find (k); v != t.end() && !v->is_null() && !v->is_boolean())
                    return std::string ("`") + k + "` must be true or false";
        }
    return {};
}

Saved read (const WorkDir& work)
{
    Saved saved;
    const auto file = work.configFile();
    std::error_code ec;
    // Only a file that is not there at all is no configuration; one that can't even be looked at is damage.
    if (!std::filesystem::exists (file, ec) && !ec)
        return saved;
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
    note.clear();
    std::string why;
    if (!work.ensure (why))
    {
        error = tr ("Can't write the output folder: {0}", { why });
        return false;
    }
    if (const auto damage = read (work).damage; !damage.empty())
    {
        std::filesystem::path kept;
        if (!keepDamaged (work, kept, why))
        {
            error = tr ("The saved configuration is damaged: {0}. It can't be kept aside ({1}), so it is not replaced",
                        { damage, why });
            return false;
        }
        note = tr ("The saved configuration was damaged: {0}. It is kept as {1}, and a new one is saved",
                   { damage, kept.string() });
    }
    if (writeFileAtomic (work.configFile(), dumpPretty (config) + "\n", why))
        return true;
    error = tr ("Can't write the output folder: {0}", { why });
    note.clear(); // the damaged file is still where it was: nothing was replaced
    return false;
}
} // namespace elvane::config
