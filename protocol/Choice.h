#pragma once

// One choice of the configuration as both sides keep it: an enumeration, the name each of its values is
// stored under, and the value an absent or unknown name reads as. Header-only and free of dependencies.

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

namespace elvane::protocol
{
/** The names of an enumeration's values, in the enumeration's order (which is the order the editors list
    them in), and its fallback. The enumeration counts from 0 without gaps. */
template <typename E, size_t N>
struct Choice
{
    std::array<const char*, N> names;
    /** What an absent or unknown name reads as. */
    E fallback;

    static constexpr size_t size() { return N; }
    constexpr E at (size_t index) const { return static_cast<E> (index); }
    constexpr size_t indexOf (E value) const { return static_cast<size_t> (value); }

    constexpr const char* name (E value) const { return names[indexOf (value)]; }
    constexpr const char* fallbackName() const { return name (fallback); }

    /** The value stored under `stored`; none when no value is. Names are exact: "Glass" is not "glass". */
    constexpr std::optional<E> find (std::string_view stored) const
    {
        for (size_t i = 0; i < N; ++i)
            if (stored == names[i])
                return at (i);
        return std::nullopt;
    }
    constexpr bool has (std::string_view stored) const { return find (stored).has_value(); }

    /** The value stored under `stored`, the fallback for anything else. */
    constexpr E fromName (std::string_view stored) const { return find (stored).value_or (fallback); }

    /** `stored` when it is one of the names, else the fallback's name. */
    constexpr const char* oneOf (std::string_view stored) const { return name (fromName (stored)); }

    constexpr auto begin() const { return names.begin(); }
    constexpr auto end() const { return names.end(); }
};

/** The name of a value whose enumeration has one table (see choiceOf in the headers that define them). */
template <typename E>
constexpr const char* toName (E value)
{
    return choiceOf (value).name (value);
}

/** The value stored under `stored` in the one table of E; its fallback for anything else. */
template <typename E>
constexpr E fromName (std::string_view stored)
{
    return choiceOf (E {}).fromName (stored);
}
} // namespace elvane::protocol
