#pragma once

#include "core/Json.h"

#include <cstddef>
#include <string>
#include <unordered_map>
#include <vector>

namespace elvane
{
/** Builds a JSON value from the parser's events, within bounds, in time linear in the text.

    Every document the tool reads may come from a hand edit, another program or a damaged disk, so it is
    held to limits no real one comes near: the library's own copy and comparison recurse once per level
    (tens of thousands of levels overflow the stack), a deep or long document costs memory per value, and
    the library's ordered objects find a key by a linear search, so many members cost their square.
    Here the nesting is counted before anything is built, the values are counted, and a large object's
    keys are looked up through an index of its own. A repeated key keeps its first place and takes the
    last value, as the library's own parser does. */
class JsonBuilder : public nlohmann::json_sax<Json>
{
public:
    /** Larger documents are refused unread: the largest the tool writes, a cache of section levels, takes
        years of renders to reach a few megabytes. */
    static constexpr std::size_t maxBytes = 16 * 1024 * 1024;
    /** Deeper nesting is refused: a configuration is six levels deep. */
    static constexpr int maxDepth = 64;
    /** More values are refused: the largest cache holds a few hundred thousand. */
    static constexpr std::size_t maxValues = 1000000;

    enum class Stop
    {
        none,
        syntax,  ///< not valid JSON; `errorByte` says where
        tooDeep, ///< nested deeper than maxDepth
        tooMany, ///< more than maxValues values
    };

    explicit JsonBuilder (Json& root) : root (root) { }

    Stop stop() const { return stopped; }
    /** The byte after which the parser found the text invalid. */
    std::size_t errorByte() const { return byte; }

    bool null() override { return add (Json (nullptr)) != nullptr; }
    bool boolean (bool v) override { return add (Json (v)) != nullptr; }
    bool number_integer (number_integer_t v) override { return add (Json (v)) != nullptr; }
    bool number_unsigned (number_unsigned_t v) override { return add (Json (v)) != nullptr; }
    bool number_float (number_float_t v, const string_t&) override { return add (Json (v)) != nullptr; }
    bool string (string_t& v) override { return add (Json (std::move (v))) != nullptr; }
    bool binary (binary_t& v) override { return add (Json::binary (std::move (v))) != nullptr; }
    bool start_object (std::size_t) override { return open (Json::object()); }
    bool key (string_t& name) override;
    bool end_object() override { return close(); }
    bool start_array (std::size_t) override { return open (Json::array()); }
    bool end_array() override { return close(); }
    bool parse_error (std::size_t position, const std::string&, const nlohmann::detail::exception&) override;

private:
    /** One open array or object, with the index of an object's keys once it has many. */
    struct Open
    {
        Json* value;
        std::unordered_map<std::string, std::size_t> index;
    };

    Json* add (Json&& v);
    bool open (Json&& container);
    bool close();

    Json& root;
    std::vector<Open> stack;
    Json* member = nullptr; // where the value of the object's current key goes
    std::size_t values = 0, byte = 0;
    Stop stopped = Stop::none;
};
} // namespace elvane
