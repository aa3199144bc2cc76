#pragma once

#include "base/Juce.h"

namespace elvane
{
/** Where the regions of a tab's body go, in both arrangements, from the body's rectangle and the
    widths of the texts that size the buttons. Every width and height shrinks to what is left. */
struct TabLayout
{
    using Rect = juce::Rectangle<int>;

    /** The album arrangement: the track list over the waveform and a row of buttons on the left, the
        inspector over the inline preview on the right, the demo player along the bottom. The inspector
        gets the height it wants first: the preview shrinks to its least before the page has to scroll. */
    struct Album
    {
        Rect list, waveform, playSection, stop, joins, back, introLabel, introField, inspector, preview, player;
    };
    /** The widths of the button texts at 14 points, in row order, and of the intro label's. */
    struct AlbumTexts
    {
        int playSection = 0, stop = 0, joins = 0, back = 0, introLabel = 0;
        /** The height the inspector wants for its pages to show whole (0: no wish). */
        int inspectorWanted = 0;
    };
    static Album album (Rect body, const AlbumTexts& texts);

    /** The single-file arrangement: the waveform across, a row of buttons and the highlight panel,
        then the inline preview beside the video style panel. The panel gets `panelWanted` (its full
        height) first: the waveform gives up its share down to its least before the panel is squeezed. */
    struct Single
    {
        Rect waveform, playSection, stop, fromStart, back, highlight, preview, videoPanel;
    };
    static Single single (Rect body, int panelWanted = 0);

    /** The least the inline preview is made (its header and a small still), and the least the single
        file's waveform is made, when the panels need the room. */
    static constexpr int previewLeast = 150, waveLeast = 150;
};
} // namespace elvane
