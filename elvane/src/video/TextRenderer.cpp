#include "video/TextRenderer.h"

#include "video/Fonts.h"
#include "video/Halo.h"
#include "video/TextRuns.h"

#include <cmath>
#include <pango/pangocairo.h>

namespace elvane::video
{
namespace
{
/** U+2060 WORD JOINER: no line breaks on either side of it, and it takes no room. */
constexpr const char* wordJoiner = "\u2060";

/** What the line rules of Korean and Japanese tell apart. */
enum class Script
{
    other,
    hangul,
    kanji,
    hiragana,
    katakana,
    cjkPunctuation // ideographic space, brackets and marks, fullwidth forms
};

bool within (gunichar c, gunichar first, gunichar last) { return c >= first && c <= last; }

Script scriptOf (gunichar c)
{
    if (within (c, 0xAC00, 0xD7AF) || within (c, 0x1100, 0x11FF) || within (c, 0x3130, 0x318F)
        || within (c, 0xA960, 0xA97F) || within (c, 0xD7B0, 0xD7FF))
        return Script::hangul;
    if (within (c, 0x3041, 0x309F))
        return Script::hiragana;
    if ((within (c, 0x30A0, 0x30FF) && c != 0x30FB) || within (c, 0x31F0, 0x31FF) || within (c, 0xFF66, 0xFF9F))
        return Script::katakana;
    // 々 and 〆 stand for kanji.
    if (within (c, 0x4E00, 0x9FFF) || within (c, 0x3400, 0x4DBF) || within (c, 0xF900, 0xFAFF)
        || within (c, 0x20000, 0x3FFFF) || c == 0x3005 || c == 0x3006)
        return Script::kanji;
    if (within (c, 0x3000, 0x303F) || within (c, 0xFF00, 0xFFEF) || c == 0x30FB)
        return Script::cjkPunctuation;
    return Script::other;
}

bool isKana (Script s) { return s == Script::hiragana || s == Script::katakana; }
bool isJapanese (Script s) { return s == Script::kanji || isKana (s) || s == Script::cjkPunctuation; }

/** Whether a Japanese line may not break between a and b. A phrase is a run of kanji and katakana (a word or
    a compound: 夜明, 東京タワー) with the hiragana after it (a kana ending, a particle: 響く, 夜明けの), so a
    line breaks only where hiragana meets the next run; the prolonged-sound mark never starts a line. Other
    breaks (spaces, punctuation, Latin words) are the layout's. */
bool joinedInJapanese (gunichar a, gunichar b)
{
    const Script sa = scriptOf (a), sb = scriptOf (b);
    const auto content = [] (Script s) { return s == Script::kanji || s == Script::katakana; };
    if (b == 0x30FC && (isKana (sa) || sa == Script::kanji))
        return true;
    if (content (sa) && content (sb))
        return true;
    return sb == Script::hiragana && (sa == Script::kanji || isKana (sa));
}

/** The language of each run of Korean or Japanese in the text (Japanese where the text has kana; a text of
    kanji alone may as well be Chinese, and is left to the default), so Pango shapes and picks fonts for it
    as that language. The text's script decides, not the track's tags: a title is often in another language
    than its album's. */
void addLanguages (PangoAttrList* attrs, const std::string& text)
{
    bool kana = false;
    for (const char* p = text.c_str(); *p != 0 && !kana; p = g_utf8_next_char (p))
        kana = isKana (scriptOf (g_utf8_get_char (p)));
    PangoLanguage* const ja = pango_language_from_string ("ja");
    PangoLanguage* const ko = pango_language_from_string ("ko");
    PangoLanguage* current = nullptr;
    size_t start = 0;
    const auto close = [&] (size_t end)
    {
        if (current != nullptr && end > start)
        {
            PangoAttribute* a = pango_attr_language_new (current);
            a->start_index = (guint) start;
            a->end_index = (guint) end;
            pango_attr_list_insert (attrs, a);
        }
    };
    for (const char* p = text.c_str(); *p != 0; p = g_utf8_next_char (p))
    {
        const gunichar c = g_utf8_get_char (p);
        if (c == 0x2060)
            continue; // a joiner stays in the run it joins
        const Script s = scriptOf (c);
        PangoLanguage* lang = s == Script::hangul ? ko : kana && isJapanese (s) ? ja : nullptr;
        if (lang != current)
        {
            const size_t at = (size_t) (p - text.c_str());
            close (at);
            current = lang;
            start = at;
        }
    }
    close (text.size());
}

struct Laid
{
    PangoLayout* layout = nullptr;
    double dx = 0; // where a balanced, centred layout puts its lines against the style's box
};

PangoLayout* newLayout (PangoContext* ctx, const std::string& clean, const TextStyle& st)
{
    PangoLayout* layout = pango_layout_new (ctx);
    PangoFontDescription* desc = pango_font_description_from_string (st.families.c_str());
    pango_font_description_set_absolute_size (desc, st.size * PANGO_SCALE);
    pango_font_description_set_weight (desc, st.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    pango_layout_set_font_description (layout, desc);
    pango_font_description_free (desc);

    PangoAttrList* attrs = pango_attr_list_new();
    if (st.letterSpacing != 0)
        pango_attr_list_insert (attrs, pango_attr_letter_spacing_new ((int) (st.letterSpacing * PANGO_SCALE)));
    if (st.upper)
        pango_attr_list_insert (attrs, pango_attr_text_transform_new (PANGO_TEXT_TRANSFORM_UPPERCASE));
    if (st.tabular)
        pango_attr_list_insert (attrs, pango_attr_font_features_new ("tnum"));
    addLanguages (attrs, clean);
    pango_layout_set_attributes (layout, attrs);
    pango_attr_list_unref (attrs);

    if (st.lineSpacing != 1.0)
        pango_layout_set_line_spacing (layout, (float) st.lineSpacing);
    if (st.maxWidth > 0)
    {
        pango_layout_set_width (layout, (int) (st.maxWidth * PANGO_SCALE));
        pango_layout_set_wrap (layout, PANGO_WRAP_WORD_CHAR);
        pango_layout_set_ellipsize (layout, PANGO_ELLIPSIZE_END);
        pango_layout_set_height (layout, -std::max (1, st.maxLines));
    }
    else
        pango_layout_set_single_paragraph_mode (layout, TRUE);
    pango_layout_set_alignment (layout,
                                st.alignRight    ? PANGO_ALIGN_RIGHT
                                : st.alignCentre ? PANGO_ALIGN_CENTER
                                                 : PANGO_ALIGN_LEFT);
    pango_layout_set_text (layout, clean.c_str(), -1);
    return layout;
}

/** The narrowest width at which the layout still takes its lines uncut: a wrapped heading then ends in a line
    as long as the others rather than in one word alone. */
void balance (PangoLayout* layout, const TextStyle& st)
{
    const int lines = pango_layout_get_line_count (layout);
    if (lines < 2 || pango_layout_is_ellipsized (layout))
        return;
    const auto same = [&] (int width)
    {
        pango_layout_set_width (layout, width);
        return pango_layout_get_line_count (layout) == lines && !pango_layout_is_ellipsized (layout);
    };
    int hi = (int) (st.maxWidth * PANGO_SCALE), lo = hi / lines;
    // Halving to within a pixel: a dozen layouts of a short heading, once, while the scene is built.
    while (hi - lo > PANGO_SCALE)
    {
        const int mid = lo + (hi - lo) / 2;
        if (same (mid))
            hi = mid;
        else
            lo = mid;
    }
    pango_layout_set_width (layout, hi);
}

Laid makeLayout (PangoContext* ctx, const std::string& text, const TextStyle& st)
{
    const auto clean = TextRenderer::keepWords (TextRenderer::sanitise (text));
    Laid l { newLayout (ctx, clean, st) };
    if (st.balanced && st.maxWidth > 0)
    {
        balance (l.layout, st);
        if (st.alignCentre)
            l.dx = (st.maxWidth - pango_layout_get_width (l.layout) / (double) PANGO_SCALE) / 2;
    }
    return l;
}
} // namespace

TextRenderer::TextRenderer()
{
    fonts::ensureRegistered();
    fontMap = pango_cairo_font_map_new();
    context = pango_font_map_create_context (fontMap);
    cairo_font_options_t* opts = cairo_font_options_create();
    // Video is scaled and compressed: smooth outlines and exact advances read better than hinted ones.
    cairo_font_options_set_antialias (opts, CAIRO_ANTIALIAS_GRAY);
    cairo_font_options_set_hint_style (opts, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics (opts, CAIRO_HINT_METRICS_OFF);
    pango_cairo_context_set_font_options (context, opts);
    cairo_font_options_destroy (opts);
}

TextRenderer::~TextRenderer()
{
    if (context != nullptr)
        g_object_unref (context);
    if (fontMap != nullptr)
        g_object_unref (fontMap);
}

std::string TextRenderer::sanitise (const std::string& text)
{
    if (g_utf8_validate (text.data(), (gssize) text.size(), nullptr))
        return text;
    gchar* fixed = g_utf8_make_valid (text.data(), (gssize) text.size());
    std::string out (fixed);
    g_free (fixed);
    return out;
}

std::string TextRenderer::keepWords (const std::string& text)
{
    bool japanese = false;
    for (const char* p = text.c_str(); *p != 0 && !japanese; p = g_utf8_next_char (p))
        japanese = isKana (scriptOf (g_utf8_get_char (p)));
    std::string out;
    out.reserve (text.size() + text.size() / 2);
    gunichar prev = 0;
    for (const char* p = text.c_str(); *p != 0; p = g_utf8_next_char (p))
    {
        const gunichar c = g_utf8_get_char (p);
        if (prev != 0
            && ((scriptOf (prev) == Script::hangul && scriptOf (c) == Script::hangul)
                || (japanese && joinedInJapanese (prev, c))))
            out += wordJoiner;
        out.append (p, (size_t) (g_utf8_next_char (p) - p));
        prev = c;
    }
    return out;
}

void TextRenderer::measure (const std::string& text, const TextStyle& style, double& w, double& h)
{
    const Laid laid = makeLayout (context, text, style);
    PangoLayout* layout = laid.layout;
    PangoRectangle ink, logical;
    pango_layout_get_extents (layout, &ink, &logical);
    w = std::max (0, logical.width) / (double) PANGO_SCALE;
    h = std::max (0, logical.height) / (double) PANGO_SCALE;
    g_object_unref (layout);
}

double TextRenderer::baseline (const std::string& text, const TextStyle& style)
{
    const Laid laid = makeLayout (context, text, style);
    PangoLayout* layout = laid.layout;
    const double b = pango_layout_get_baseline (layout) / (double) PANGO_SCALE;
    g_object_unref (layout);
    return b;
}

bool TextRenderer::fits (const std::string& text, const TextStyle& style)
{
    if (style.maxWidth <= 0)
        return true;
    const Laid laid = makeLayout (context, text, style);
    PangoLayout* layout = laid.layout;
    const bool cut = pango_layout_is_ellipsized (layout);
    g_object_unref (layout);
    return !cut;
}

std::vector<std::string> TextRenderer::lines (const std::string& text, const TextStyle& style)
{
    const Laid laid = makeLayout (context, text, style);
    const char* all = pango_layout_get_text (laid.layout);
    std::vector<std::string> out;
    for (GSList* l = pango_layout_get_lines_readonly (laid.layout); l != nullptr; l = l->next)
    {
        const auto* line = static_cast<PangoLayoutLine*> (l->data);
        std::string words (all + line->start_index, (size_t) line->length);
        for (size_t at = 0; (at = words.find (wordJoiner)) != std::string::npos;)
            words.erase (at, std::string (wordJoiner).size());
        out.push_back (words);
    }
    g_object_unref (laid.layout);
    return out;
}

TextStyle TextRenderer::shrunk (const std::string& text, TextStyle style, double minSize)
{
    // Small steps, so a title that only just overflows loses little of its size.
    constexpr double step = 0.94;
    while (style.size > minSize && !fits (text, style))
        style.size = std::max (minSize, style.size * step);
    return style;
}

TextRenderer::Mend TextRenderer::Mend::then (const Mend& earlier, const Mend& later)
{
    Mend out { later.ink, earlier.halo };
    if (later.halo.a > 0)
    {
        const double a = earlier.halo.a > 0 ? 1 - (1 - earlier.halo.a) * (1 - later.halo.a) : later.halo.a;
        out.halo = later.halo.withAlpha (a);
    }
    return out;
}

int TextRenderer::startRun (TextStyle& style, Colour& halo)
{
    const int id = nextRun++;
    halo = {};
    halo.a = 0;
    if (const auto m = mended.find (id); m != mended.end())
    {
        style.colour = m->second.ink;
        halo = m->second.halo;
    }
    return id;
}

void TextRenderer::noteRun (int id, const std::string& text, const TextStyle& style, const Sprite& glyphs, bool painted)
{
    if (!textruns::recording())
        return;
    textruns::Run run;
    run.id = id;
    run.text = text;
    run.ink = style.colour;
    run.size = style.size;
    if (glyphs.surface)
        run.glyphs = Surface (cairo_surface_reference (glyphs.surface.get()));
    textruns::noteRun (std::move (run), painted ? glyphs.surface.get() : nullptr);
}

void TextRenderer::draw (cairo_t* cr, const std::string& text, const TextStyle& given, double x, double y)
{
    TextStyle style = given;
    Colour halo;
    const int id = startRun (style, halo);
    const Laid laid = makeLayout (context, text, style);
    PangoLayout* layout = laid.layout;
    const double gx = style.alignRight ? x : x + laid.dx;
    double offsetX = 0;
    if (style.alignRight)
    {
        PangoRectangle logical;
        pango_layout_get_extents (layout, nullptr, &logical);
        offsetX = -(logical.x + logical.width) / (double) PANGO_SCALE;
    }
    if (halo.a > 0 || textruns::recording())
    {
        // The same glyphs as a sprite: the halo's shape, and what the recording measures around.
        const Sprite glyphs = glyphSprite (layout, style, gx, y);
        halo::attach (glyphs, halo, style.size);
        if (const auto* h = halo::of (glyphs.surface.get()))
        {
            cairo_save (cr);
            cairo_set_source_surface (cr, h->surface.get(), glyphs.x - h->pad, glyphs.y - h->pad);
            cairo_paint (cr);
            cairo_restore (cr);
        }
        if (textruns::recording())
        {
            noteRun (id, text, style, glyphs, false);
            cairo_save (cr);
            cairo_translate (cr, glyphs.x, glyphs.y);
            textruns::drawnAt (cr, id, 1.0);
            cairo_restore (cr);
        }
    }
    if (!textruns::leavesGlyphsOut())
    {
        cairo_save (cr);
        style.colour.apply (cr);
        cairo_move_to (cr, gx + offsetX, y);
        pango_cairo_update_context (cr, context);
        pango_cairo_show_layout (cr, layout);
        cairo_restore (cr);
    }
    g_object_unref (layout);
}

Sprite TextRenderer::glyphSprite (PangoLayout* layout, const TextStyle& style, double x, double y)
{
    Sprite sp;
    PangoRectangle ink, logical;
    pango_layout_get_extents (layout, &ink, &logical);
    // Union of ink and logical boxes, so accents, descenders and italics are never clipped.
    const double pad = 2;
    const double x0 = std::floor (std::min (ink.x, logical.x) / (double) PANGO_SCALE - pad);
    const double y0 = std::floor (std::min (ink.y, logical.y) / (double) PANGO_SCALE - pad);
    const double x1 = std::ceil (std::max (ink.x + ink.width, logical.x + logical.width) / (double) PANGO_SCALE + pad);
    const double y1 =
        std::ceil (std::max (ink.y + ink.height, logical.y + logical.height) / (double) PANGO_SCALE + pad);
    const int w = (int) std::max (1.0, x1 - x0), h = (int) std::max (1.0, y1 - y0);
    sp.surface = makeImageSurface (w, h);
    if (sp.surface)
    {
        cairo_t* cr = cairo_create (sp.surface.get());
        style.colour.apply (cr);
        cairo_move_to (cr, -x0, -y0);
        pango_cairo_update_context (cr, context);
        pango_cairo_show_layout (cr, layout);
        cairo_destroy (cr);
        cairo_surface_flush (sp.surface.get());
    }
    double left = x + x0;
    if (style.alignRight)
    {
        const double right = (logical.x + logical.width) / (double) PANGO_SCALE;
        left = x - right + x0;
    }
    sp.x = left;
    sp.y = y + y0;
    sp.w = w;
    sp.h = h;
    return sp;
}

Sprite TextRenderer::render (const std::string& text, const TextStyle& given, double x, double y)
{
    if (text.empty())
        return {};
    TextStyle style = given;
    Colour halo;
    const int id = startRun (style, halo);
    const Laid laid = makeLayout (context, text, style);
    PangoLayout* layout = laid.layout;
    Sprite sp = glyphSprite (layout, style, style.alignRight ? x : x + laid.dx, y);
    g_object_unref (layout);
    halo::attach (sp, halo, style.size);
    noteRun (id, text, style, sp, true);
    return sp;
}
} // namespace elvane::video
