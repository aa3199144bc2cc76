#include "video/CardFit.h"

#include "protocol/ConfigSchema.h"

namespace elvane
{
namespace key = protocol::key;

namespace
{
// The card's frame and the release card's columns, as the tool has them.
constexpr double cardWidth = 1920, side = 160, qrPanel = 460, qrGap = 120, soloColumn = 1100, cellGap = 40;
constexpr double qrPanelPad = 40;
// The credits card: its list between these heights, one or two groups of names.
constexpr double creditsTop = 260, creditsBottom = 960, largestName = 50, smallestName = 20;
constexpr int oneGroup = 10;
/** The app's bold face runs wider than the cards' own: measured against the tool's drawing of the same
    texts, its regular face matches within a few per cent, its bold one is about 8 % wider. */
constexpr double boldWidth = 0.92;

/** East Asian text breaks between any two characters; other scripts only at spaces. */
bool breaksAnywhere (juce::juce_wchar c)
{
    return (c >= 0x1100 && c <= 0x11ff) || (c >= 0x2e80 && c <= 0x9fff) || (c >= 0xac00 && c <= 0xd7af)
           || (c >= 0xf900 && c <= 0xfaff) || (c >= 0xff00 && c <= 0xffef) || (c >= 0x20000 && c <= 0x3ffff);
}

/** The pieces a line may break between: words with the space after them, single East Asian characters. */
juce::StringArray piecesOf (const juce::String& line)
{
    juce::StringArray pieces;
    juce::String word;
    for (auto p = line.getCharPointer(); !p.isEmpty(); ++p)
    {
        const auto c = *p;
        if (breaksAnywhere (c))
        {
            if (word.isNotEmpty())
                pieces.add (word);
            pieces.add (juce::String::charToString (c));
            word.clear();
            continue;
        }
        word += juce::String::charToString (c);
        if (c == ' ')
        {
            pieces.add (word);
            word.clear();
        }
    }
    if (word.isNotEmpty())
        pieces.add (word);
    return pieces;
}

bool isOn (const juce::var& v, bool otherwise) { return v.isVoid() ? otherwise : (bool) v; }

bool hasAddress (const juce::String& text) { return text.contains ("http://") || text.contains ("https://"); }

/** A credit line's role and name: "Mix: Name", a full-width colon too; a line without one is a name. */
std::pair<juce::String, juce::String> creditOf (const juce::String& line)
{
    for (const auto* colon : { ":", "\xef\xbc\x9a" })
    {
        const auto sep = juce::String::fromUTF8 (colon);
        if (line.contains (sep))
            return { line.upToFirstOccurrenceOf (sep, false, false).trim(),
                     line.fromFirstOccurrenceOf (sep, false, false).trim() };
    }
    return { {}, line.trim() };
}
} // namespace

std::optional<CardFit::Box> CardFit::boxFor (const juce::String& key, bool withQr)
{
    const double block = withQr ? cardWidth - 2 * side - qrPanel - qrGap : soloColumn;
    const double cell = (block - cellGap) / 2;
    if (key == key::event || key == key::price || key == key::spec || key == key::catalog)
        return Box { cell, 22, 2, false };
    if (key == key::shop) // in the QR panel at its size, else a fact like the others
        return withQr ? Box { qrPanel - 2 * qrPanelPad, 26, 2, true } : Box { cell, 22, 2, false };
    if (key == key::releaseText)
        return Box { block, 60, 2, true };
    if (key == key::web)
        return Box { cardWidth - 2 * side, 18, 1, false };
    return std::nullopt;
}

int CardFit::linesFor (const juce::String& text, const Box& box, juce::LookAndFeel& look)
{
    const juce::Font asked (1.0f, box.bold ? juce::Font::bold : juce::Font::plain);
    const auto font = juce::Font (look.getTypefaceForFont (asked))
                          .withPointHeight ((float) box.minSize)
                          .withHorizontalScale (box.bold ? (float) boldWidth : 1.0f);
    int lines = 0;
    for (const auto& line : juce::StringArray::fromLines (text.trim()))
    {
        ++lines;
        double x = 0;
        for (const auto& piece : piecesOf (line))
        {
            // A space at the end of a line takes no room.
            const double ink = font.getStringWidthFloat (piece.trimEnd());
            if (x > 0 && x + ink > box.width)
            {
                ++lines;
                x = 0;
            }
            if (x == 0 && ink > box.width)
            {
                // A word longer than the line is broken inside it.
                lines += (int) std::ceil (ink / box.width) - 1;
                x = std::fmod (ink, box.width);
                continue;
            }
            x += font.getStringWidthFloat (piece);
        }
    }
    return lines;
}

bool CardFit::showsQr (const juce::var& config)
{
    const auto outro = config.getProperty (key::video, {}).getProperty (key::outro, {});
    if (!isOn (outro.getProperty (key::qr, {}), protocol::defaults::card))
        return false;
    return outro.getProperty (key::qrUrl, {}).toString().trim().isNotEmpty()
           || hasAddress (config.getProperty (key::youtube, {}).getProperty (key::links, {}).toString());
}

juce::StringArray CardFit::cutFields (const juce::var& config, juce::LookAndFeel& look)
{
    const auto outro = config.getProperty (key::video, {}).getProperty (key::outro, {});
    const bool qr = showsQr (config);
    juce::StringArray cut;
    for (const auto* field : { key::event, key::price, key::spec, key::catalog, key::shop, key::releaseText, key::web })
    {
        const auto text = outro.getProperty (field, {}).toString().trim();
        if (const auto box = boxFor (field, qr); text.isNotEmpty() && box && !fits (text, *box, look))
            cut.add (field);
    }

    // The credits: as many rows as lines, their size and room following the count.
    juce::StringArray credits;
    credits.addLines (outro.getProperty (key::creditsText, {}).toString());
    credits.trim();
    credits.removeEmptyStrings();
    if (!credits.isEmpty())
    {
        const int n = credits.size(), groups = n <= oneGroup ? 1 : 2, perGroup = (n + groups - 1) / groups;
        const double nameSize =
            juce::jlimit (smallestName, largestName, (creditsBottom - creditsTop) / perGroup * 0.42);
        const double group = (cardWidth - 2 * side) / groups;
        const int nameLines = perGroup <= 5 ? 3 : 1;
        for (const auto& line : credits)
        {
            const auto [role, name] = creditOf (line);
            const Box nameBox { role.isEmpty() ? group - 40 : group * 0.5, nameSize * 0.7, nameLines, true };
            const Box roleBox { group * 0.36, nameSize * 0.66 * 0.7, 1, false };
            if (!fits (name, nameBox, look) || (role.isNotEmpty() && !fits (role, roleBox, look)))
            {
                cut.add (key::creditsText);
                break;
            }
        }
    }
    return cut;
}
} // namespace elvane
