/*
 * Reads JSON documents from disk or text under fixed size, depth and count limits, writes them as
 * text, and looks members up by type. `readJsonFile` chains the two halves: `readJsonText` gathers
 * the bytes, then `parseJson` feeds them to a JsonBuilder that fills the caller's value as events
 * arrive. Failures come back as false plus a message in `error`, and `parseJson` leaves a null
 * value behind rather than a half-built tree.
 */
#include "core/Json.h"

#include "core/JsonBuilder.h"
#include "core/Messages.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace elvane
{
std::string dumpLine (const Json& value) { return value.dump (-1, ' ', false, Json::error_handler_t::replace); }

std::string dumpPretty (const Json& value) { return value.dump (4, ' ', false, Json::error_handler_t::replace); }

namespace
{
/** The line and column (in characters, both from 1) of the byte at `offset`, the way an editor shows them. */
std::pair<size_t, size_t> lineAndColumn (const std::string& text, size_t offset)
{
    size_t line = 1, column = 0;
    const size_t end = std::min (offset, text.size());
    for (size_t i = 0; i < end; ++i)
        if (text[i] == '\n')
        {
            ++line;
            column = 0;
        }
        else if ((static_cast<unsigned char> (text[i]) & 0xC0) != 0x80)
            ++column;
    // A newline as the last byte passed, or offset 0, leaves the column at 0, hence the floor of
    // 1.
    return { line, std::max<size_t> (column, 1) };
}

std::string tooLarge (const std::string& name)
{
    return tr ("{0} is larger than {1} MB", { name, std::to_string (JsonBuilder::maxBytes / (1024 * 1024)) });
}
} // namespace

bool readJsonText (const std::filesystem::path& file, std::string& out, std::string& error)
{
    const int fd = ::open (file.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat st
    {
    };
    if (fd < 0 || ::fstat (fd, &st) != 0)
    {
        // The message is built before `close`, which may overwrite errno.
        error = file.string() + ": " + std::strerror (errno);
        if (fd >= 0)
            ::close (fd);
        return false;
    }
    out.clear();
    // Only a regular file's `st_size` is a usable length; pipes and devices pass here and are
    // bounded by the loop.
    bool ok = !(S_ISREG (st.st_mode) && (unsigned long long) st.st_size > JsonBuilder::maxBytes);
    char buffer[65536];
    while (ok)
    {
        const auto n = ::read (fd, buffer, sizeof (buffer));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
        {
            error = file.string() + ": " + std::strerror (errno);
            ::close (fd);
            return false;
        }
        if (n == 0)
            break;
        out.append (buffer, (size_t) n);
        // Checked after each block, so at most one 64 KB buffer beyond the limit is ever held.
        ok = out.size() <= JsonBuilder::maxBytes;
    }
    ::close (fd);
    if (!ok)
    {
        out.clear();
        error = tooLarge (file.string());
    }
    return ok;
}

bool parseJson (const std::string& text, Json& out, std::string& error, const std::string& name)
{
    out = Json();
    if (text.size() > JsonBuilder::maxBytes)
    {
        error = tooLarge (name);
        return false;
    }
    // The builder writes straight into `out`, so `out` must be null before and is reset again on
    // failure.
    JsonBuilder builder (out);
    if (Json::sax_parse (text, &builder))
        return true;
    out = Json();
    switch (builder.stop())
    {
        case JsonBuilder::Stop::tooDeep:
            error = tr ("{0} is nested deeper than {1} levels", { name, std::to_string (JsonBuilder::maxDepth) });
            break;
        case JsonBuilder::Stop::tooMany:
            error = tr ("{0} holds more than {1} values", { name, std::to_string (JsonBuilder::maxValues) });
            break;
        // Syntax errors land here, including a number too large for a double, which the parser
        // reports the same way.
        default:
        {
            const auto [line, column] = lineAndColumn (text, builder.errorByte());
            error = tr ("{0} is not valid JSON (line {1}, column {2})",
                        { name, std::to_string (line), std::to_string (column) });
        }
    }
    return false;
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
    // An empty file sets the fail bit on `ss`, not on `in`, so it succeeds with an empty string.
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
    out = Json();
    std::string text;
    return readJsonText (file, text, error) && parseJson (text, out, error, file.string());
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
        // Accepts integers and floats alike; a number in quotes gives the fallback.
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
