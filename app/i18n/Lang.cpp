/*
 * Holds the current language, Korean until a caller assigns another through the reference, and
 * converts languages to and from codes.
 */
#include "app/i18n/Lang.h"

namespace elvane
{
Lang& currentLang()
{
    static Lang lang = Lang::ko;
    return lang;
}

Lang langFromCode (const juce::String& code, Lang fallback)
{
    // Only the start counts, so "JA-jp" gives ja; an empty code gives the fallback.
    const auto c = code.trim().toLowerCase();
    if (c.startsWith ("ja"))
        return Lang::ja;
    if (c.startsWith ("ko"))
        return Lang::ko;
    if (c.startsWith ("en"))
        return Lang::en;
    return fallback;
}

const char* langCode (Lang l)
{
    return l == Lang::ja ? "ja" : l == Lang::en ? "en" : "ko";
}

juce::String U (const char* ko)
{
    // Placeholder until the translation table lands.
    return juce::String::fromUTF8 (ko);
}
} // namespace elvane
