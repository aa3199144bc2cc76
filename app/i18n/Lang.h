#pragma once

#include "app/Juce.h"

namespace elvane
{
enum class Lang
{
    ko = 0,
    ja = 1,
    en = 2
};

/** The process-wide interface language, fixed while Shared is constructed. */
Lang& currentLang();
Lang langFromCode (const juce::String& code, Lang fallback);
const char* langCode (Lang l);

/** Translates a Korean source text into the current language. */
juce::String U (const char* ko);
} // namespace elvane
