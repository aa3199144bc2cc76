#pragma once

#include <string>

namespace elvane::video::cards
{
/** How a template letters and dresses its intro and outro cards, so they read as a part of its video rather
    than as screens of another look: the face of the big words, how the small captions are set off, the cover's
    tile on the title card and the tracklist card's numbers. The defaults are the glass look's. */
struct CardType
{
    /** The big words (the album on the title card, the release line, the track titles): the families (empty
        for the video's font), the weight, capitals, and letter spacing as a share of the size. */
    std::string displayFamilies;
    bool displayBold = true;
    bool displayUpper = false;
    double displayTracking = 0;

    /** The small captions over a card's parts ("TRACKLIST", "CREDITS", "EVENT") and what stands behind them. */
    enum class Mark
    {
        none,    // the letters alone, in the accent
        pill,    // on a rounded badge of the accent, with a hard shadow
        block,   // on a square block of the accent
        outline, // in a box outlined in the accent
        rule,    // over a rule of the ink across the room the caption heads, as a list's heading
    };
    bool captionBold = true;
    double captionTracking = 0.26;
    Mark captionMark = Mark::none;

    /** The cover on the title card: its corners, a white mount inside its edge (px), a solid offset shadow
        instead of a soft one, corner brackets around it. */
    double tileRadius = 16;
    double tileBorder = 0;
    bool hardShadow = false;
    bool tileBrackets = false;

    /** The tracklist card's numbers in the accent (else quiet, as a printed list has them), and what its
        heading names at the right: the count of tracks, or the album. */
    bool accentNumbers = true;
    bool countInHeading = false;
};
} // namespace elvane::video::cards
