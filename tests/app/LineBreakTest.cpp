// Line breaking by each language's rules: Latin and Korean words stay whole, Japanese breaks between
// characters but never before closing punctuation, small kana or "・", nor after an opening bracket.
// Widths are counted in cells (a wide character takes two), so the cases read like the lines they make.
#include "base/i18n/LineBreak.h"
#include "base/i18n/Table.h"

#include <gtest/gtest.h>

using namespace elvane;
using linebreak::Class;

namespace
{
float cells (const juce::String& s)
{
    float n = 0;
    for (auto p = s.getCharPointer(); !p.isEmpty();)
        n += p.getAndAdvance() >= 0x1100 ? 2.0f : 1.0f;
    return n;
}

juce::String u8 (const char* s) { return juce::String::fromUTF8 (s); }

juce::String joined (const juce::StringArray& lines) { return lines.joinIntoString ("|"); }

bool isLatinLetter (juce::juce_wchar c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
} // namespace

TEST (LineBreak, LinesFollowEachLanguagesRules)
{
    struct Case
    {
        const char* what;
        const char* text;
        float width;
        const char* lines; // separated by |
    } cases[] = {
        { "English breaks at spaces", "Make the Elvane video now", 12, "Make the|Elvane video|now" },
        { "Korean words stay whole", "곡마다 하이라이트를 골라 만듦", 14, "곡마다|하이라이트를|골라 만듦" },
        { "Japanese breaks between characters", "曲ごとにハイライトを選びます", 10, "曲ごとにハ|イライトを|選びます" },
        { "a Latin word inside Japanese stays whole", "ファイルElvane動画を作る", 12, "ファイル|Elvane動画を|作る" },
        { "no line starts with the middle dot or a closing bracket",
          "デモ（WAV・MP3）を作る",
          12,
          "デモ（WAV・|MP3）を作る" },
        { "no line ends with an opening bracket", "作りますと（注）", 12, "作りますと|（注）" },
        { "no line starts with a small kana or a long vowel", "ショートカット", 6, "ショー|トカッ|ト" },
        { "a number keeps its counter", "長さは12秒です", 9, "長さは|12秒です" },
        { "punctuation stays on its line", "作ります。次に、選ぶ", 10, "作ります。|次に、選ぶ" },
        { "a line feed always breaks", "one\ntwo three", 20, "one|two three" },
        { "spaces at the ends of lines are dropped", "aaa   bbb", 4, "aaa|bbb" },
        { "a word that fits no line is cut", "Elvanist", 3, "Elv|ani|st" },
        { "and not before its closing bracket", "(Elvane)", 7, "(Elvan|e)" },
        { "everything fits: one line", "短い", 10, "短い" },
    };
    for (auto& c : cases)
        EXPECT_EQ (joined (linebreak::wrap (u8 (c.text), c.width, cells)), u8 (c.lines)) << c.what;
}

TEST (LineBreak, BalancedLinesAreEvenAndNoMore)
{
    const auto text = u8 ("Picks a highlight from each track and makes a crossfade demo");
    const auto greedy = linebreak::wrap (text, 40, cells);
    const auto even = linebreak::wrapBalanced (text, 40, cells);
    EXPECT_EQ (greedy.size(), even.size());
    EXPECT_EQ (joined (even), u8 ("Picks a highlight from each|track and makes a crossfade demo"));
    // A word wider than the balanced width never gets cut for it.
    EXPECT_EQ (joined (linebreak::wrapBalanced (u8 ("a b Elvanist"), 9, cells)), u8 ("a b|Elvanist"));
}

TEST (LineBreak, EveryJapaneseAndKoreanTextOfTheInterfaceBreaksByTheRules)
{
    // Every row of the translation table, at widths from a narrow label to a wide box: each break is one
    // the rules allow, or a cut inside a run too wide for any line.
    int breaks = 0;
    for (std::size_t r = 0; r < i18n::kTableSize; ++r)
        for (const char* raw : { i18n::kTable[r].ja, i18n::kTable[r].ko })
        {
            const auto text = u8 (raw).trim();
            const auto allowed = linebreak::opportunities (text);
            for (const float width : { 12.0f, 20.0f, 34.0f, 60.0f })
            {
                const auto lines = linebreak::wrap (text, width, cells);
                SCOPED_TRACE (text + " at " + juce::String (width) + ": " + joined (lines));
                int from = 0;
                for (int i = 0; i < lines.size(); ++i)
                {
                    EXPECT_LE (cells (lines[i]), width);
                    const int at = text.indexOf (from, lines[i]);
                    ASSERT_GE (at, 0);
                    if (i > 0 && std::find (allowed.begin(), allowed.end(), at) == allowed.end())
                    {
                        int runStart = 0, runEnd = text.length();
                        for (int a : allowed)
                            (a < at ? runStart : runEnd) = a < at ? a : juce::jmin (runEnd, a);
                        EXPECT_GT (cells (text.substring (runStart, runEnd).trim()), width)
                            << "a break at " << at << " inside a run that fits a line";
                    }
                    else if (i > 0)
                    {
                        // The rules, checked on the characters themselves.
                        EXPECT_NE (linebreak::classOf (text[at]), Class::closing);
                        EXPECT_NE (linebreak::classOf (text.substring (0, at).trimEnd().getLastCharacter()),
                                   Class::opening);
                        EXPECT_FALSE (isLatinLetter (text[at]) && isLatinLetter (text[at - 1]));
                        ++breaks;
                    }
                    from = at + lines[i].length();
                }
                // Nothing is lost but the spaces where lines break.
                EXPECT_EQ (lines.joinIntoString ("").removeCharacters (" "), text.removeCharacters (" \n"));
            }
        }
    EXPECT_GT (breaks, 1000);
}
