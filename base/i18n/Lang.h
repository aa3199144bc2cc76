#pragma once

#include "base/Juce.h"
#include "protocol/Lang.h"

namespace elvane
{
using protocol::Lang;

/** The process-wide interface language, fixed while Shared is constructed. */
Lang& currentLang();
/** "ja…" → ja, "ko…" → ko, "en…" → en (trimmed, any case), anything else → fallback. */
Lang langFromCode (const juce::String& code, Lang fallback);
using protocol::langCode;

/** Translates a Korean source text into the current language; unknown texts come back unchanged. */
juce::String U (const char* ko);
/** The same for an explicit language, for code that must not depend on the process-wide one. */
juce::String translate (const char* ko, Lang lang);

namespace i18n
{
/** What start-up resolution looks at. */
struct LangInputs
{
    juce::String envLang;    // ELVANE_LANG
    juce::String envFromApp; // ELVANE_LANG_FROM_APP
    juce::String setting;    // the stored "lang"
    juce::String systemLang; // the desktop's language or locale
};

/** The environment beats the setting, which beats the system language; English when nothing is known.
    An ELVANE_LANG inherited from this application (ELVANE_LANG_FROM_APP set) is ignored. */
Lang resolveLang (const LangInputs& in);

/** The desktop's language: LC_ALL, LC_MESSAGES or LANG (first non-empty, "C"/"POSIX" skipped),
    else what JUCE reports. */
juce::String systemLanguage();

/** Reads the environment and the system for resolveLang. */
LangInputs inputsFromEnvironment (const juce::String& setting);

/** Sets ELVANE_LANG and ELVANE_LANG_FROM_APP for child processes and for a restarted instance. */
void exportLang (Lang l);
} // namespace i18n
} // namespace elvane
