#pragma once

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

namespace elvane
{
/** JSON value with insertion-ordered keys, so a configuration written back keeps the order it came in. */
using Json = nlohmann::ordered_json;

/** One-line text of a value; invalid UTF-8 (odd file names) is replaced instead of throwing. */
std::string dumpLine (const Json& value);

/** Multi-line text (4-space indent) with the same replacement rule. */
std::string dumpPretty (const Json& value);

/** Parses text without throwing; false with a one-line reason naming `name` when it is not valid JSON (with
    the line and column) or goes past the bounds every document is held to (see JsonBuilder). */
bool parseJson (const std::string& text, Json& out, std::string& error, const std::string& name = "text");

/** Reads a file that holds a JSON document; false with a reason naming it when it can't be read or is larger
    than a document may be (it is then not read at all: a huge file, or an endless one like a device, must not
    take the memory). */
bool readJsonText (const std::filesystem::path& file, std::string& text, std::string& error);

/** Reads and parses a file within the same bounds (a larger file is not even read); false with a reason naming
    the file when it cannot be read or parsed. */
bool readJsonFile (const std::filesystem::path& file, Json& out, std::string& error);

/** Reads a whole (small) file into a string; false when it cannot be read. */
bool readTextFile (const std::filesystem::path& file, std::string& out, std::string& error);

/** Member `key` of `obj` when it has the type, else `fallback`; never throws. */
std::string getString (const Json& obj, const char* key, const std::string& fallback = {});
double getNumber (const Json& obj, const char* key, double fallback);
bool getBool (const Json& obj, const char* key, bool fallback);
} // namespace elvane
