#pragma once

#include "base/Juce.h"

#include <optional>

namespace elvane
{
/** Whether a text typed for the release and credits cards will be cut there. The tool lays each text out
    in a box on the 1920-pixel card: it wraps within the box's width, shrinks down to a smallest size when
    it needs more lines than the box has, and only then cuts it with an ellipsis. This mirrors those boxes
    (the tool's video/cards ReleaseCard and CreditsCard) and measures the text in the app's face at the
    smallest size, breaking lines at spaces and between East Asian characters as the tool's layout does.
    The video's own font is a little narrower or wider, so a text at the very edge of its room may still
    fit: the warning says "may be cut". Pure functions of the configuration. */
struct CardFit
{
    /** Where the tool puts a text: its width on the card, its smallest size, its lines. */
    struct Box
    {
        double width = 0, minSize = 0;
        int lines = 1;
        bool bold = false;
    };

    /** The box of the outro field `key` ("event", "price", "spec", "catalog", "shop", "release_text",
        "web"); none for a field that is no text on the card. `withQr` is whether the release card shows
        the shop's QR code, which takes the right of the card. */
    static std::optional<Box> boxFor (const juce::String& key, bool withQr);

    /** The lines the text takes in a box's width at its smallest size, in `look`'s face. */
    static int linesFor (const juce::String& text, const Box& box, juce::LookAndFeel& look);
    static bool fits (const juce::String& text, const Box& box, juce::LookAndFeel& look)
    {
        return linesFor (text, box, look) <= box.lines;
    }

    /** Whether the release card shows the QR code: switched on, and an address to encode (the QR field,
        else the first address of the YouTube links). */
    static bool showsQr (const juce::var& config);

    /** The outro fields of `config` whose text may be cut on its card (the credits text too). */
    static juce::StringArray cutFields (const juce::var& config, juce::LookAndFeel& look);
};
} // namespace elvane
