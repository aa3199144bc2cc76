#pragma once

#include "video/Palette.h"
#include "video/Surface.h"

#include <map>
#include <string>
#include <vector>

typedef struct _PangoFontMap PangoFontMap;
typedef struct _PangoContext PangoContext;
typedef struct _PangoLayout PangoLayout;

namespace elvane::video
{
struct TextStyle
{
    std::string families; // Pango family list
    double size = 32;     // px
    bool bold = false;
    Colour colour;
    double maxWidth = 0;      // px, 0 = unlimited
    int maxLines = 1;         // lines before the text is cut with an ellipsis
    double letterSpacing = 0; // px
    double lineSpacing = 1.0; // factor
    bool alignRight = false;
    bool alignCentre = false; // lines centred within maxWidth
    bool upper = false;       // shown in capitals (scripts without case are left as they are)
    bool tabular = false;     // figures of one width, so counters and clocks do not jitter
    bool balanced = false;    // wrapped lines made as even as they can be (no word left alone on the last)
};

/** Lays out and draws text with Pango. Not thread-safe: build sprites once, before frames are drawn in parallel. */
class TextRenderer
{
public:
    TextRenderer();
    ~TextRenderer();
    TextRenderer (const TextRenderer&) = delete;
    TextRenderer& operator= (const TextRenderer&) = delete;

    /** Draws the text into a tight sprite placed with its top-left at (x, y) (or top-right when alignRight). */
    Sprite render (const std::string& text, const TextStyle& style, double x, double y);

    /** Size the text takes (w, h) in px. */
    void measure (const std::string& text, const TextStyle& style, double& w, double& h);

    /** Distance from the top of the text's box to the baseline of its first line, px. Words of several scripts
        have boxes of different heights; lining them up by this keeps a row of them on one line. */
    double baseline (const std::string& text, const TextStyle& style);

    /** Whether the text fits its box as it is, without being cut by an ellipsis. */
    bool fits (const std::string& text, const TextStyle& style);

    /** The style at the largest size, from style.size down to minSize, at which the text fits its box; a text
        that does not fit even at minSize is cut there. */
    TextStyle shrunk (const std::string& text, TextStyle style, double minSize);

    /** Draws straight into a cairo context at (x, y). */
    void draw (cairo_t* cr, const std::string& text, const TextStyle& style, double x, double y);

    /** Runs of text are counted as they are made (render and draw alike), from 0; a run that has to read better
        on its ground is made with the ink and halo given for its number. */
    struct Mend
    {
        Colour ink;
        Colour halo { 0, 0, 0, 0 }; // alpha 0: none

        /** A mend made on top of an earlier one: its ink, and its halo laid over the earlier halo. */
        static Mend then (const Mend& earlier, const Mend& later);
    };
    void setMends (std::map<int, Mend> mends) { mended = std::move (mends); }
    int runsMade() const { return nextRun; }

    /** Replaces invalid UTF-8 so Pango never sees broken text. */
    static std::string sanitise (const std::string& text);

    /** The words of each line the text is laid out in (a line cut by an ellipsis holds all it cuts). */
    std::vector<std::string> lines (const std::string& text, const TextStyle& style);

    /** Keeps the words of Korean and Japanese together, as those languages wrap, by putting a WORD JOINER
        wherever a line must not break. Korean breaks only between words (at spaces), never between the
        syllables of one. Japanese (text with kana) breaks between phrases: a run of kanji and katakana keeps the
        kana ending and the particle after it, so 響く and 帰る are never split. A phrase too
        long for its line is still broken between characters by the layout. Other text is left as it is. */
    static std::string keepWords (const std::string& text);

private:
    /** The run's number and its style as mended. */
    int startRun (TextStyle& style, Colour& halo);
    void noteRun (int id, const std::string& text, const TextStyle& style, const Sprite& glyphs, bool painted);
    Sprite glyphSprite (PangoLayout* layout, const TextStyle& style, double x, double y);

    PangoFontMap* fontMap = nullptr;
    std::map<int, Mend> mended;
    int nextRun = 0;
    PangoContext* context = nullptr;
};
} // namespace elvane::video
