#pragma once

#include "base/Juce.h"

#include <functional>
#include <vector>

namespace elvane::linebreak
{
/** Where lines of the interface's texts may break. Latin words and Korean words (runs of Hangul) break
    only at spaces; Japanese and Chinese text breaks between any two characters, except that no line
    starts with closing punctuation, a small kana, a prolonged-sound mark, an iteration mark or the
    middle dot "・", and none ends with opening punctuation (the kinsoku rules); a number keeps the
    counter after it. A line feed always breaks. */

/** The character classes the rules look at. */
enum class Class
{
    space,     // breaks after it; dropped at the end of a line
    newline,   // always breaks after it
    ideograph, // kanji, kana, fullwidth forms: a break may come before and after it
    closing,   // no line starts with it
    opening,   // no line ends with it
    digit,     // part of a word, and keeps a following ideograph (a counter) with it
    letter     // Latin, Hangul and anything else: part of a word
};
Class classOf (juce::juce_wchar c);

/** The indices (into the text's characters) at which a new line may begin, ascending; a line feed's
    successor is among them. */
std::vector<int> opportunities (const juce::String& text);
/** Whether a line must begin at `index` (it follows a line feed). */
bool isMandatory (const juce::String& text, int index);

/** How wide a piece of text is drawn. */
using Measure = std::function<float (const juce::String&)>;

/** The lines of `text` no wider than `maxWidth`, each as long as it can be, broken where the rules
    allow; spaces at the ends of lines are dropped. A run that fits no line (a long word in a narrow
    box) is cut between characters, still never before closing punctuation when that can be avoided;
    `cut`, when given, tells whether that happened. */
juce::StringArray wrap (const juce::String& text, float maxWidth, const Measure& measure, bool* cut = nullptr);
/** The same lines count as wrap() gives, made as even in length as they can be (the narrowest width
    that still needs no more lines), for question boxes and tooltips. */
juce::StringArray wrapBalanced (const juce::String& text, float maxWidth, const Measure& measure);

/** wrap() measured with a font. */
juce::StringArray wrap (const juce::String& text, const juce::Font& font, float maxWidth, bool* cut = nullptr);
juce::StringArray wrapBalanced (const juce::String& text, const juce::Font& font, float maxWidth);
} // namespace elvane::linebreak
