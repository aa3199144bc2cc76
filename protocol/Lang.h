#pragma once

// The languages both sides speak. The app passes its choice to the tool in ELVANE_LANG as one of the codes.

#include <cctype>
#include <string_view>

namespace elvane::protocol
{
enum class Lang
{
    ko = 0, // the source language of every text
    ja = 1,
    en = 2
};

/** "ko", "ja" or "en". */
constexpr const char* langCode (Lang l) { return l == Lang::ja ? "ja" : l == Lang::en ? "en" : "ko"; }

/** The language a code starts with ("ja_JP.UTF-8" is Japanese; blanks around it and case don't count), or
    fallback for anything else. */
inline Lang parseLangCode (std::string_view code, Lang fallback)
{
    while (!code.empty() && std::isspace ((unsigned char) code.front()))
        code.remove_prefix (1);
    const auto starts = [&] (const char* two)
    {
        return code.size() >= 2 && std::tolower ((unsigned char) code[0]) == two[0]
               && std::tolower ((unsigned char) code[1]) == two[1];
    };
    if (starts ("ja"))
        return Lang::ja;
    if (starts ("ko"))
        return Lang::ko;
    if (starts ("en"))
        return Lang::en;
    return fallback;
}
} // namespace elvane::protocol
