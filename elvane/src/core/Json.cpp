#include "core/Json.h"

#include <fstream>
#include <sstream>

namespace elvane
{
std::string dumpLine (const Json& value) { return value.dump (-1, ' ', false, Json::error_handler_t::replace); }

std::string dumpPretty (const Json& value) { return value.dump (4, ' ', false, Json::error_handler_t::replace); }

bool parseJson (const std::string& text, Json& out, std::string& error)
{
    out = Json::parse (text, nullptr, false);
    if (out.is_discarded())
    {
        out = Json();
        error = "not valid JSON";
        return false;
    }
    return true;
}

bool readTextFile (const std::filesystem::path& file, std::string& out, std::string& error)
{
    std::ifstream in (file, std::ios::binary);
    if (!in)
    {
        error = "cannot read " + file.string();
        return false;
    }
    std::ostringstream ss;
    ss << in.rdbuf();
    if (in.bad())
    {
        error = "cannot read " + file.string();
        return false;
    }
    out = ss.str();
    return true;
}

bool readJsonFile (const std::filesystem::path& file, Json& out, std::string& error)
{
    std::string text;
    if (!readTextFile (file, text, error))
        return false;
    if (!parseJson (text, out, error))
    {
        error = file.filename().string() + " is " + error;
        return false;
    }
    return true;
}

std::string getString (const Json& obj, const char* key, const std::string& fallback)
{
    if (obj.is_object())
    {
        auto it = obj.find (key);
        if (it != obj.end() && it->is_string())
            return it->get<std::string>();
    }
    return fallback;
}

double getNumber (const Json& obj, const char* key, double fallback)
{
    if (obj.is_object())
    {
        auto it = obj.find (key);
        if (it != obj.end() && it->is_number())
            return it->get<double>();
    }
    return fallback;
}

bool getBool (const Json& obj, const char* key, bool fallback)
{
    if (obj.is_object())
    {
        auto it = obj.find (key);
        if (it != obj.end() && it->is_boolean())
            return it->get<bool>();
    }
    return fallback;
}
} // namespace elvane
