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
PangoLayout* makeLayout (PangoContext* ctx, const std::string& text, const TextStyle& st)
{
    PangoLayout* layout = pango_layout_new (ctx);
    PangoFontDescription* desc = pango_font_description_from_string (st.families.c_str());
    pango_font_description_set_absolute_size (desc, st.size * PANGO_SCALE);
    pango_font_description_set_weight (desc, st.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    pango_layout_set_font_description (layout, desc);
    pango_font_description_free (desc);

    if (st.letterSpacing != 0 || st.upper || st.tabular)
    {
        PangoAttrList* attrs = pango_attr_list_new();
        if (st.letterSpacing != 0)
            pango_attr_list_insert (attrs, pango_attr_letter_spacing_new ((int) (st.letterSpacing * PANGO_SCALE)));
        if (st.upper)
            pango_attr_list_insert (attrs, pango_attr_text_transform_new (PANGO_TEXT_TRANSFORM_UPPERCASE));
        if (st.tabular)
            pango_attr_list_insert (attrs, pango_attr_font_features_new ("tnum"));
        pango_layout_set_attributes (layout, attrs);
        pango_attr_list_unref (attrs);
    }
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
    const auto clean = TextRenderer::keepKoreanWords (TextRenderer::sanitise (text));
    pango_layout_set_text (layout, clean.c_str(), -1);
    return layout;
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

std::string TextRenderer::keepKoreanWords (const std::string& text)
{
    const auto hangul = [] (gunichar c)
    { return (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0x1100 && c <= 0x11FF) || (c >= 0x3130 && c <= 0x318F); };
    std::string out;
    out.reserve (text.size() + text.size() / 2);
    bool prevHangul = false;
    for (const char* p = text.c_str(); *p != 0; p = g_utf8_next_char (p))
    {
        const gunichar c = g_utf8_get_char (p);
        const bool h = hangul (c);
        if (h && prevHangul)
            out += "\u2060";
        out.append (p, (size_t) (g_utf8_next_char (p) - p));
        prevHangul = h;
    }
    return out;
}

void TextRenderer::measure (const std::string& text, const TextStyle& style, double& w, double& h)
{
    PangoLayout* layout = makeLayout (context, text, style);
    PangoRectangle ink, logical;
    pango_layout_get_extents (layout, &ink, &logical);
    w = std::max (0, logical.width) / (double) PANGO_SCALE;
    h = std::max (0, logical.height) / (double) PANGO_SCALE;
    g_object_unref (layout);
}

double TextRenderer::baseline (const std::string& text, const TextStyle& style)
{
    PangoLayout* layout = makeLayout (context, text, style);
    const double b = pango_layout_get_baseline (layout) / (double) PANGO_SCALE;
    g_object_unref (layout);
    return b;
}

bool TextRenderer::fits (const std::string& text, const TextStyle& style)
{
    if (style.maxWidth <= 0)
        return true;
    PangoLayout* layout = makeLayout (context, text, style);
    const bool cut = pango_layout_is_ellipsized (layout);
    g_object_unref (layout);
    return !cut;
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
    PangoLayout* layout = makeLayout (context, text, style);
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
        const Sprite glyphs = glyphSprite (layout, style, x, y);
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
        cairo_move_to (cr, x + offsetX, y);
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
    PangoLayout* layout = makeLayout (context, text, style);
    Sprite sp = glyphSprite (layout, style, x, y);
    g_object_unref (layout);
    halo::attach (sp, halo, style.size);
    noteRun (id, text, style, sp, true);
    return sp;
}
} // namespace elvane::video
