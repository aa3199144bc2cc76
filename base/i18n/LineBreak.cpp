/*
 * Breaks interface text into lines that fit a width, following the rules for mixed Latin, Korean,
 * Japanese and Chinese text. Text is decoded into whole characters, classOf gives each a class,
 * and mayBreakBetween decides from two neighbouring classes whether a line may start between them.
 * wrapParagraph joins the resulting unbreakable pieces greedily into lines and hands a piece that
 * fits no line to cutRun. wrapBalanced repeats the wrapping at narrower widths to even the lines
 * out. Widths come from the caller's Measure, and nothing is kept between calls.
 */
#include "base/i18n/LineBreak.h"

#include <algorithm>

namespace elvane::linebreak
{
namespace
{
bool within (juce::juce_wchar c, juce::juce_wchar first, juce::juce_wchar last) { return c >= first && c <= last; }

/** Characters no line may start with: closing brackets and punctuation, small kana, marks that belong
    to the character before them. */
bool isClosing (juce::juce_wchar c)
{
    static const juce::juce_wchar closing[] = {
        ')',    ']',    '}',    ',',    '.',    ';',    ':',    '!',    '?',    '%',    0x00B0, 0x2019, 0x201D,
        0x2025, 0x2026, 0x2030, 0x2103, // ° ’ ” ‥ … ‰ ℃
        0x3001, 0x3002, 0x3005, 0x3009, 0x300B, 0x300D, 0x300F, 0x3011, 0x3015, 0x3017, 0x3019, 0x301C, 0x301F,
        0x303B, // 、 。 々 〉 》 」 』 】 〕 〗 〙 〜 〟 〻
        0x3041, 0x3043, 0x3045, 0x3047, 0x3049, 0x3063, 0x3083, 0x3085, 0x3087, 0x308E, 0x3095, 0x3096, // ぁ…ゖ
        0x309D, 0x309E,                                                                                 // ゝ ゞ
        0x30A1, 0x30A3, 0x30A5, 0x30A7, 0x30A9, 0x30C3, 0x30E3, 0x30E5, 0x30E7, 0x30EE, 0x30F5, 0x30F6, // ァ…ヶ
        0x30FB, 0x30FC, 0x30FD, 0x30FE,                                                         // ・ ー ヽ ヾ
        0xFF01, 0xFF05, 0xFF09, 0xFF0C, 0xFF0E, 0xFF1A, 0xFF1B, 0xFF1F, 0xFF3D, 0xFF5D, 0xFF60, // ！％）…｠
        0xFF65, 0xFF70,                                                                         // ･ ｰ
    };
    // The two ranges are runs made up of small katakana: the phonetic extensions and the halfwidth
    // forms.
    return std::find (std::begin (closing), std::end (closing), c) != std::end (closing) || within (c, 0x31F0, 0x31FF)
           || within (c, 0xFF67, 0xFF6F);
}

/** Characters no line may end with: opening brackets, and currency signs that go before a number. */
bool isOpening (juce::juce_wchar c)
{
    static const juce::juce_wchar opening[] = {
        '(',    '[',    '{',    '$',    0x00A5, 0x2018, 0x201C, 0x3008, 0x300A, 0x300C, 0x300E,
        0x3010, 0x3014, 0x3016, 0x3018, 0x301D, 0xFF08, 0xFF3B, 0xFF5B, 0xFF5F, 0xFFE5,
    };
    return std::find (std::begin (opening), std::end (opening), c) != std::end (opening);
}

// Must be asked before isIdeographic, whose 0x3100 to 0x33FF range also covers the Hangul letters
// at 0x3130 to 0x318F; the other order would let Korean words break at those letters.
bool isHangul (juce::juce_wchar c)
{
    return within (c, 0xAC00, 0xD7AF) || within (c, 0x1100, 0x11FF) || within (c, 0x3130, 0x318F)
           || within (c, 0xA960, 0xA97F) || within (c, 0xD7B0, 0xD7FF);
}

bool isIdeographic (juce::juce_wchar c)
{
    // These blocks also hold punctuation, fullwidth digits and the ideographic space, so the
    // answer is only right once classOf has ruled those out.
    return within (c, 0x2E80, 0x2FFF) || within (c, 0x3000, 0x30FF) || within (c, 0x3100, 0x33FF)
           || within (c, 0x3400, 0x4DBF) || within (c, 0x4E00, 0x9FFF) || within (c, 0xF900, 0xFAFF)
           || within (c, 0xFE30, 0xFE4F) || within (c, 0xFF00, 0xFFEF) || within (c, 0x20000, 0x3FFFF);
}

/** A wide (CJK) punctuation mark leaves its free side open to a break, as an ideograph does. */
bool isWide (juce::juce_wchar c) { return c >= 0x2E80; }

std::vector<juce::juce_wchar> charsOf (const juce::String& text)
{
    // Positions in this vector count whole characters, not bytes, so a character outside the basic
    // plane is one entry and can't be split.
    std::vector<juce::juce_wchar> out;
    for (auto p = text.getCharPointer(); !p.isEmpty();)
        out.push_back (p.getAndAdvance());
    return out;
}

// The order of the tests is the precedence of the rules. The line feed comes first, so even a
// closing mark may start the line after it.
bool mayBreakBetween (juce::juce_wchar a, juce::juce_wchar b)
{
    const auto ca = classOf (a), cb = classOf (b);
    if (ca == Class::newline)
        return true;
    // Refusing a break before a space puts the break after the last space of a run, where trimming
    // removes it. A closing mark is refused even after a space.
    if (cb == Class::space || cb == Class::newline || cb == Class::closing)
        return false;
    if (ca == Class::space)
        return true;
    if (ca == Class::opening)
        return false;
    // Only the side after the number is held: "第12回" may break after 第, but not between 1 and 2 or
    // before 回.
    if (ca == Class::digit && cb == Class::ideograph)
        return false; // "12秒", "3曲": a number stays with its counter
    // Width decides for punctuation: "」A" may break after the bracket, ")A" may not.
    const bool afterOpen = ca == Class::ideograph || (ca == Class::closing && isWide (a));
    const bool beforeOpen = cb == Class::ideograph || (cb == Class::opening && isWide (b));
    return afterOpen || beforeOpen;
}

juce::String textOf (const std::vector<juce::juce_wchar>& chars, size_t from, size_t to)
{
    juce::String s;
    s.preallocateBytes ((to - from) * 3);
    for (size_t i = from; i < to; ++i)
        s += chars[i];
    return s;
}

/** Cuts a run that fits no line between characters, each piece as long as fits, moving a closing
    character back onto the line before it when that line has more than it. */
juce::StringArray cutRun (const juce::String& run, float maxWidth, const Measure& measure)
{
    juce::StringArray pieces;
    const auto chars = charsOf (run);
    size_t start = 0;
    while (start < chars.size())
    {
        // A piece takes at least one character even if that alone is too wide; otherwise start
        // would never advance and the loop would not end.
        size_t end = start + 1;
        while (end < chars.size() && measure (textOf (chars, start, end + 1)) <= maxWidth)
            ++end;
        // Gives up the piece's last character so that it leads the next piece with the closing
        // mark behind it. If "ab" fits and "ab)" doesn't, the pieces are "a" and "b)". A piece of
        // one character has nothing to give up.
        if (end < chars.size() && classOf (chars[end]) == Class::closing && end - start > 1)
            --end;
        pieces.add (textOf (chars, start, end));
        start = end;
    }
    return pieces;
}

/** One paragraph (no line feeds) into lines. */
void wrapParagraph (const juce::String& text,
                    float maxWidth,
                    const Measure& measure,
                    juce::StringArray& lines,
                    bool& cutAny)
{
    const auto chars = charsOf (text);
    std::vector<size_t> cuts { 0 };
    for (size_t i = 1; i < chars.size(); ++i)
        if (mayBreakBetween (chars[i - 1], chars[i]))
            cuts.push_back (i);
    // The end of the text closes the last piece. An empty paragraph gives the cuts 0 and 0, hence
    // one empty piece and one empty line, which keeps blank lines.
    cuts.push_back (chars.size());

    juce::String line;
    // Trailing spaces don't count, since they are dropped if the line ends there.
    auto fits = [&] (const juce::String& s) { return measure (s.trimEnd()) <= maxWidth; };
    auto place = [&] (const juce::String& piece)
    {
        if (fits (piece))
        {
            line = piece;
            return;
        }
        // The spaces after the run still part it from what follows.
        cutAny = true;
        const auto run = piece.trimEnd();
        auto cut = cutRun (run, maxWidth, measure);
        // The last part stays open as the current line, with its spaces, so that following pieces
        // can join it. It is removed from the list before the rest are added, or it would appear
        // twice.
        line = cut[cut.size() - 1] + piece.substring (run.length());
        cut.remove (cut.size() - 1);
        lines.addArray (cut);
    };
    for (size_t k = 0; k + 1 < cuts.size(); ++k)
    {
        const auto piece = textOf (chars, cuts[k], cuts[k + 1]);
        if (line.isEmpty())
            place (piece);
        else if (fits (line + piece))
            line += piece;
        else
        {
            lines.add (line.trimEnd());
            line = {};
            place (piece);
        }
    }
    lines.add (line.trimEnd());
}
} // namespace

// The first match wins, and the order matters: the ideographic space, 、 and fullwidth digits also
// lie within isIdeographic's ranges.
Class classOf (juce::juce_wchar c)
{
    if (c == '\n')
        return Class::newline;
    // With a carriage return as a space, no break falls inside a CR LF pair.
    if (c == ' ' || c == '\t' || c == '\r' || c == 0x3000)
        return Class::space;
    if (isClosing (c))
        return Class::closing;
    if (isOpening (c))
        return Class::opening;
    if (within (c, '0', '9') || within (c, 0xFF10, 0xFF19))
        return Class::digit;
    if (isHangul (c))
        return Class::letter;
    if (isIdeographic (c))
        return Class::ideograph;
    return Class::letter;
}

// Index 0 and the end of the text are not reported.
std::vector<int> opportunities (const juce::String& text)
{
    const auto chars = charsOf (text);
    std::vector<int> out;
    for (size_t i = 1; i < chars.size(); ++i)
        if (mayBreakBetween (chars[i - 1], chars[i]))
            out.push_back ((int) i);
    return out;
}

bool isMandatory (const juce::String& text, int index) { return index > 0 && text[index - 1] == '\n'; }

juce::StringArray wrap (const juce::String& text, float maxWidth, const Measure& measure, bool* cut)
{
    juce::StringArray lines;
    bool cutAny = false;
    // The floor of 1 keeps a zero or negative width usable, so that a blank piece measuring 0
    // still fits and never reaches cutRun.
    for (const auto& paragraph : juce::StringArray::fromLines (text))
        wrapParagraph (paragraph, juce::jmax (1.0f, maxWidth), measure, lines, cutAny);
    if (cut != nullptr)
        *cut = cutAny;
    return lines;
}

juce::StringArray wrapBalanced (const juce::String& text, float maxWidth, const Measure& measure)
{
    auto best = wrap (text, maxWidth, measure);
    if (best.size() < 2)
        return best;
    // The narrowest width that still needs no more lines, and never cuts a word that a wider one keeps.
    float lo = 1.0f, hi = maxWidth;
    for (const auto& paragraph : juce::StringArray::fromLines (text))
    {
        const auto chars = charsOf (paragraph);
        size_t from = 0;
        for (size_t i = 1; i <= chars.size(); ++i)
            if (i == chars.size() || mayBreakBetween (chars[i - 1], chars[i]))
            {
                // The search starts at the widest unbreakable piece, so no narrower trial cuts a
                // word. A piece wider than maxWidth is cut anyway and is capped: lo then equals hi
                // and the first result stands.
                lo = juce::jmax (lo, juce::jmin (maxWidth, measure (textOf (chars, from, i).trimEnd())));
                from = i;
            }
    }
    // Halves the range until it is within 0.5; a range of 400 takes 10 steps. Ten ideographs 10
    // wide in a width of 80 wrap as 8 and 2: 45 needs three lines, 62.5 gives 6 and 4, 53.75 gives
    // 5 and 5.
    for (int step = 0; step < 14 && hi - lo > 0.5f; ++step)
    {
        const float mid = 0.5f * (lo + hi);
        auto lines = wrap (text, mid, measure);
        if (lines.size() <= best.size())
        {
            hi = mid;
            best = std::move (lines);
        }
        else
            lo = mid;
    }
    return best;
}

juce::StringArray wrap (const juce::String& text, const juce::Font& font, float maxWidth, bool* cut)
{
    // Capturing the font by reference is enough, because the measure is used only during this
    // call.
    return wrap (
        text, maxWidth, [&font] (const juce::String& s) { return font.getStringWidthFloat (s); }, cut);
}

juce::StringArray wrapBalanced (const juce::String& text, const juce::Font& font, float maxWidth)
{
    return wrapBalanced (text, maxWidth, [&font] (const juce::String& s) { return font.getStringWidthFloat (s); });
}
} // namespace elvane::linebreak
