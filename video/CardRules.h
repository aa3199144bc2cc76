#pragma once

#include "base/Juce.h"
#include "model/Cards.h"

#include <vector>

namespace elvane
{
/** How the intro and outro settings read and write: the items of each list and which item a stored
    value shows, the label logo's source, and the line that says what the label logo screen will show.
    Pure functions of the cards as the document read them (Cards); the cards view only shows what they
    say. */
struct CardRules
{
    /** A list item: the value stored for it and the text shown (a Korean source text unless noted). */
    struct Item
    {
        const char* value;
        const char* label;
    };
    static const std::vector<Item>& transitions();
    static const std::vector<Item>& outroSounds();
    static const std::vector<Item>& tints();
    static const std::vector<Item>& labelLogos();
    static const std::vector<Item>& lockups();
    /** The animation styles of the default mark; their labels are shown untranslated. */
    static const std::vector<Item>& motionStyles();

    /** The seconds of the end screen items, "None" first. */
    static constexpr int endScreenStep = 5, endScreenItems = 5;

    // ---- reading: the 1-based item a list shows for the stored value ------------------------------
    /** An absent or unknown value shows item 1. */
    static int itemOf (const std::vector<Item>& items, const juce::var& value);
    /** The value stored for an item; item 1's for one out of range. */
    static juce::String valueAt (const std::vector<Item>& items, int item);
    /** value ÷ 5 + 1, at most "20 s"; below 5 (or not a number) "None". */
    static int endScreenItem (const juce::var& seconds);
    static int endScreenSeconds (int item) { return (juce::jlimit (1, endScreenItems, item) - 1) * endScreenStep; }
    /** "none" is item 1, the styles follow; anything else reads as the first style. */
    static int motionItem (const juce::var& value);
    static juce::String motionValue (int item);

    // ---- the label logo ------------------------------------------------------------------------------
    enum Source
    {
        vantaro = 1,
        image,
        motion,
        corner
    };
    /** The stored choice, or when there is none: the motion video when one is set, else the corner logo
        when it is the user's, else the default mark. */
    static int sourceId (const Cards& cards, bool customCornerLogo);
    /** What the label logo screen will show, for the source and motion item the lists show. */
    static juce::String logoSourceText (const Cards& cards, int source, int motion, bool customCornerLogo);
};
} // namespace elvane
