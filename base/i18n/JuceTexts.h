#pragma once

#include "base/i18n/Lang.h"

namespace elvane::i18n
{
/** One of JUCE's own interface texts (its file chooser, its text fields' menu, its alert buttons) as
    JUCE writes it, with the app's Korean and Japanese for it. */
struct JuceText
{
    const char* en;
    const char* ko;
    const char* ja;
};

/** Every JUCE text the app's windows can show. */
const std::vector<JuceText>& juceTexts();

/** Makes JUCE's boxes speak `lang`: installed as JUCE's own translation (English clears it). */
void translateJuce (Lang lang);
} // namespace elvane::i18n
