#pragma once

#include "base/Juce.h"
#include "protocol/ConfigSchema.h"

#include <array>
#include <utility>

namespace elvane
{
/** What the video style panel shows, read from a tab's configuration and written back into it. Lists
    are 1-based items in the order the panel offers them; both directions live here, apart from the
    panel's controls, so that they can be driven without a display.

    Each template remembers its own logo window: the "glass" template in `logo_bg`, every other one
    shares `tpl_logo_bg`. The intro and outro master switch is on while any card is; it writes the six
    card switches only when the user turned it, so switches set one by one survive every other edit. */
struct VideoStyle
{
    juce::String album, artist, subtitle, date;
    int templateItem = 1, fontItem = 1, styleItem = 3, backgroundItem = 1, aspectItem = 1, resolutionItem = 1;
    juce::String glassLogoWindow = protocol::values::logoBg.fallbackName(),
                 otherLogoWindow = protocol::values::tplLogoBg.fallbackName();
    bool cornerLogoCustom = false, backgroundLogoCustom = false;
    bool cardsOn = true;
    bool single = false; // a single file has no intro and outro

    /** Unknown or absent values read as the tool's defaults. */
    static VideoStyle read (const juce::var& config);
    /** Writes every key the panel owns into `config`, creating `video` when it is not an object yet. */
    void write (const juce::var& config) const;

    /** The logo window of the selected template, and setting it. */
    const juce::String& logoWindow() const noexcept { return templateItem == 1 ? glassLogoWindow : otherLogoWindow; }
    void setLogoWindow (const juce::String& value);

    /** The background logo row as the selected template shows it. */
    struct LogoRow
    {
        int windowItem = 1;
        bool changeEnabled = false, defaultEnabled = false;
    };
    LogoRow logoRow() const;

    /** Whether any of the six card switches is on; an absent one counts as on. */
    static bool anyCard (const juce::var& video);
    using CardKey = std::pair<const char*, const char*>; // (object inside `video`, switch)
    static const std::array<CardKey, 6>& cardKeys();

    // The stored values of each list, in item order.
    static const juce::StringArray& templates();
    static const juce::StringArray& fonts();
    static const juce::StringArray& styles();
    static const juce::StringArray& backgrounds();
    static const juce::StringArray& logoWindows();

    /** The 1-based item of `stored` in `values`, `fallback` when it is not one of them. */
    static int itemOf (const juce::StringArray& values, const juce::String& stored, int fallback);
    /** The value at `item`; item 1's when the item is out of range (nothing selected). */
    static juce::String valueAt (const juce::StringArray& values, int item);
};
} // namespace elvane
