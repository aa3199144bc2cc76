#pragma once

#include "base/Juce.h"

#include <array>
#include <map>

namespace elvane
{
/** The intro and outro cards of a tab's video as the cards editor reads them, and how its changes go
    back into the configuration. A value that is absent, wrong-typed or not one the tool knows reads as
    the tool's default. A write changes only the members whose value differs from what the configuration
    reads as now, and nothing else of it: the cards editor reads the cards, changes one value and writes
    them back, so an edit made elsewhere meanwhile stays. The configuration stays the `juce::var`
    underneath. */
struct Cards
{
    /** A card switch: the object inside `video` and its member. */
    struct Switch
    {
        const char* card;
        const char* key;
    };
    /** The switches in the order the editor shows them: the intro's label logo screen and album title,
        the outro's tracklist, credits, release information, label logo screen, shop QR code and the
        release information image saved beside the video. */
    static const std::array<Switch, 8>& switches();
    std::array<bool, 8> on { true, true, true, true, true, true, true, true };

    /** How the cards come and go (written into the intro and the outro alike; read from the outro). */
    juce::String transition;
    /** The outro's sound, its end screen in seconds (a multiple of 5, at most 20), the logos' tint. */
    juce::String outroSound, tint;
    int endScreenSec = 0;
    /** The label logo chosen (empty when none was: the editor then infers one), the default mark's
        motion and its lockup. */
    juce::String labelLogo, motion, lockup;
    /** The file names of the chosen label logo image and logo motion video; empty when none. */
    juce::String labelLogoImage, logoMotionFile;
    /** The outro's release texts by their key (event, price, spec, catalog, shop, QR address, release
        text, web line, credits); an absent one reads as empty. */
    std::map<juce::String, juce::String> texts;
    juce::String text (const char* key) const;

    static Cards read (const juce::var& config);
    /** Writes what differs into `config`'s `video` (nothing when it has none); true when anything changed. */
    bool write (const juce::var& config) const;

    /** The keys of the release texts, in the editor's order. */
    static const std::array<const char*, 9>& textKeys();
};
} // namespace elvane
