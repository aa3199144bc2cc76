#include "base/brand/EmojiGlyphs.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <cstring>

namespace elvane::brand
{
namespace
{
constexpr const char* colourFamily = "Noto Color Emoji";
// Pictures kept scaled at once; past this the scaled ones are dropped and made again as needed.
constexpr size_t maxScaled = 512;

/** The colour emoji face's file as fontconfig finds it; nothing when another family stands in for it. */
juce::File findColourFace()
{
    juce::File file;
    FcPattern* pat = FcPatternCreate();
    FcPatternAddString (pat, FC_FAMILY, (const FcChar8*) colourFamily);
    FcPatternAddBool (pat, FC_COLOR, FcTrue);
    FcConfigSubstitute (nullptr, pat, FcMatchPattern);
    FcDefaultSubstitute (pat);
    FcResult res;
    if (FcPattern* m = FcFontMatch (nullptr, pat, &res))
    {
        FcChar8* fam = nullptr;
        FcChar8* path = nullptr;
        if (FcPatternGetString (m, FC_FAMILY, 0, &fam) == FcResultMatch && fam != nullptr
            && std::strcmp ((const char*) fam, colourFamily) == 0
            && FcPatternGetString (m, FC_FILE, 0, &path) == FcResultMatch && path != nullptr)
            file = juce::File (juce::String::fromUTF8 ((const char*) path));
        FcPatternDestroy (m);
    }
    FcPatternDestroy (pat);
    return file;
}

// Characters whose default presentation is the emoji one (Unicode's Emoji_Presentation property).
constexpr std::pair<juce::juce_wchar, juce::juce_wchar> emojiPresentation[] = {
    { 0x231A, 0x231B },   { 0x23E9, 0x23EC },   { 0x23F0, 0x23F0 },   { 0x23F3, 0x23F3 },   { 0x25FD, 0x25FE },
    { 0x2614, 0x2615 },   { 0x2648, 0x2653 },   { 0x267F, 0x267F },   { 0x2693, 0x2693 },   { 0x26A1, 0x26A1 },
    { 0x26AA, 0x26AB },   { 0x26BD, 0x26BE },   { 0x26C4, 0x26C5 },   { 0x26CE, 0x26CE },   { 0x26D4, 0x26D4 },
    { 0x26EA, 0x26EA },   { 0x26F2, 0x26F3 },   { 0x26F5, 0x26F5 },   { 0x26FA, 0x26FA },   { 0x26FD, 0x26FD },
    { 0x2705, 0x2705 },   { 0x270A, 0x270B },   { 0x2728, 0x2728 },   { 0x274C, 0x274C },   { 0x274E, 0x274E },
    { 0x2753, 0x2755 },   { 0x2757, 0x2757 },   { 0x2795, 0x2797 },   { 0x27B0, 0x27B0 },   { 0x27BF, 0x27BF },
    { 0x2B1B, 0x2B1C },   { 0x2B50, 0x2B50 },   { 0x2B55, 0x2B55 },   { 0x1F004, 0x1F004 }, { 0x1F0CF, 0x1F0CF },
    { 0x1F18E, 0x1F18E }, { 0x1F191, 0x1F19A }, { 0x1F1E6, 0x1F1FF }, { 0x1F201, 0x1F201 }, { 0x1F21A, 0x1F21A },
    { 0x1F22F, 0x1F22F }, { 0x1F232, 0x1F236 }, { 0x1F238, 0x1F23A }, { 0x1F250, 0x1F251 }, { 0x1F300, 0x1F320 },
    { 0x1F32D, 0x1F335 }, { 0x1F337, 0x1F37C }, { 0x1F37E, 0x1F393 }, { 0x1F3A0, 0x1F3CA }, { 0x1F3CF, 0x1F3D3 },
    { 0x1F3E0, 0x1F3F0 }, { 0x1F3F4, 0x1F3F4 }, { 0x1F3F8, 0x1F43E }, { 0x1F440, 0x1F440 }, { 0x1F442, 0x1F4FC },
    { 0x1F4FF, 0x1F53D }, { 0x1F54B, 0x1F54E }, { 0x1F550, 0x1F567 }, { 0x1F57A, 0x1F57A }, { 0x1F595, 0x1F596 },
    { 0x1F5A4, 0x1F5A4 }, { 0x1F5FB, 0x1F64F }, { 0x1F680, 0x1F6C5 }, { 0x1F6CC, 0x1F6CC }, { 0x1F6D0, 0x1F6D2 },
    { 0x1F6D5, 0x1F6D7 }, { 0x1F6DC, 0x1F6DF }, { 0x1F6EB, 0x1F6EC }, { 0x1F6F4, 0x1F6FC }, { 0x1F7E0, 0x1F7EB },
    { 0x1F7F0, 0x1F7F0 }, { 0x1F90C, 0x1F93A }, { 0x1F93C, 0x1F945 }, { 0x1F947, 0x1F9FF }, { 0x1FA70, 0x1FA7C },
    { 0x1FA80, 0x1FA88 }, { 0x1FA90, 0x1FABD }, { 0x1FABF, 0x1FAC5 }, { 0x1FACE, 0x1FADB }, { 0x1FAE0, 0x1FAE8 },
    { 0x1FAF0, 0x1FAF8 },
};

constexpr juce::juce_wchar variationEmoji = 0xFE0F, variationText = 0xFE0E, zeroWidthJoiner = 0x200D,
                           combiningKeycap = 0x20E3;

/** Half the size in each direction, each new pixel the mean of four: scaling a picture down by large
    factors in one step would skip most of its pixels. */
juce::Image halved (const juce::Image& src)
{
    const int w = juce::jmax (1, src.getWidth() / 2), h = juce::jmax (1, src.getHeight() / 2);
    juce::Image out (juce::Image::ARGB, w, h, true);
    const juce::Image::BitmapData in (src, juce::Image::BitmapData::readOnly);
    juce::Image::BitmapData dst (out, juce::Image::BitmapData::writeOnly);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
        {
            const int x0 = juce::jmin (2 * x, src.getWidth() - 1), x1 = juce::jmin (2 * x + 1, src.getWidth() - 1);
            const int y0 = juce::jmin (2 * y, src.getHeight() - 1), y1 = juce::jmin (2 * y + 1, src.getHeight() - 1);
            const uint8_t* p[] = { in.getPixelPointer (x0, y0),
                                   in.getPixelPointer (x1, y0),
                                   in.getPixelPointer (x0, y1),
                                   in.getPixelPointer (x1, y1) };
            uint8_t* q = dst.getPixelPointer (x, y);
            for (int k = 0; k < 4; ++k)
                q[k] = (uint8_t) ((p[0][k] + p[1][k] + p[2][k] + p[3][k] + 2) / 4);
        }
    return out;
}
} // namespace

struct EmojiGlyphs::Strike
{
    juce::Image image; // at the face's bitmap size
    float left = 0.0f; // from the pen to the picture's left edge, in the bitmap's pixels
    float top = 0.0f;  // from the baseline up to the picture's top edge
};

EmojiGlyphs& EmojiGlyphs::shared()
{
    static EmojiGlyphs glyphs (findColourFace());
    return glyphs;
}

EmojiGlyphs::EmojiGlyphs (const juce::File& fontFile)
{
    if (!fontFile.existsAsFile())
        return;
    FT_Library lib = nullptr;
    if (FT_Init_FreeType (&lib) != 0)
        return;
    FT_Face ft = nullptr;
    if (FT_New_Face (lib, fontFile.getFullPathName().toRawUTF8(), 0, &ft) != 0)
    {
        FT_Done_FreeType (lib);
        return;
    }
    // Only a face of colour bitmaps is what this class is for; an outline face draws as text does.
    if (!FT_HAS_COLOR (ft) || ft->num_fixed_sizes < 1)
    {
        FT_Done_Face (ft);
        FT_Done_FreeType (lib);
        return;
    }
    int best = 0;
    for (int i = 1; i < ft->num_fixed_sizes; ++i)
        if (ft->available_sizes[i].y_ppem > ft->available_sizes[best].y_ppem)
            best = i;
    if (FT_Select_Size (ft, best) != 0)
    {
        FT_Done_Face (ft);
        FT_Done_FreeType (lib);
        return;
    }
    strikePixels = (float) ft->available_sizes[best].y_ppem / 64.0f;
    if (strikePixels <= 0.0f)
        strikePixels = (float) ft->available_sizes[best].height;
    library = lib;
    face = ft;
}

EmojiGlyphs::~EmojiGlyphs()
{
    if (face != nullptr)
        FT_Done_Face (static_cast<FT_Face> (face));
    if (library != nullptr)
        FT_Done_FreeType (static_cast<FT_Library> (library));
}

bool EmojiGlyphs::presentsAsEmoji (juce::juce_wchar c) noexcept
{
    if (c < 0x231A)
        return false;
    const auto* end = std::end (emojiPresentation);
    const auto* it = std::upper_bound (
        std::begin (emojiPresentation), end, c, [] (juce::juce_wchar v, const auto& r) { return v < r.first; });
    if (it == std::begin (emojiPresentation))
        return false;
    --it;
    return c <= it->second;
}

bool EmojiGlyphs::isEmoji (juce::juce_wchar c, juce::juce_wchar next) noexcept
{
    if (isJoiner (c) || c == combiningKeycap)
        return false;
    if (next == variationText)
        return false;
    // Digits, "#" and "*" ask for the emoji form too, but only keycap sequences show it, which one
    // character's picture cannot: they stay text.
    if (next == variationEmoji)
        return c >= 0x80;
    return presentsAsEmoji (c);
}

bool EmojiGlyphs::isJoiner (juce::juce_wchar c) noexcept
{
    return c == zeroWidthJoiner || c == variationEmoji || c == variationText;
}

bool EmojiGlyphs::mayHoldEmoji (const juce::String& text) noexcept
{
    for (auto t = text.getCharPointer(); !t.isEmpty();)
    {
        const auto c = t.getAndAdvance();
        if (c >= 0x231A && isEmoji (c, *t))
            return true;
    }
    return false;
}

const EmojiGlyphs::Strike* EmojiGlyphs::strikeOf (juce::juce_wchar c)
{
    if (auto it = strikes.find (c); it != strikes.end())
        return it->second.get();

    auto& slot = strikes[c]; // a character the face lacks is remembered as such
    auto* ft = static_cast<FT_Face> (face);
    const auto index = FT_Get_Char_Index (ft, (FT_ULong) c);
    if (index == 0 || FT_Load_Glyph (ft, index, FT_LOAD_COLOR) != 0)
        return nullptr;
    const FT_Bitmap& bm = ft->glyph->bitmap;
    if (bm.pixel_mode != FT_PIXEL_MODE_BGRA || bm.width == 0 || bm.rows == 0)
        return nullptr;

    auto strike = std::make_unique<Strike>();
    strike->image = juce::Image (juce::Image::ARGB, (int) bm.width, (int) bm.rows, false);
    {
        // FreeType's colour bitmaps are premultiplied BGRA, which is how JUCE keeps ARGB pixels here.
        juce::Image::BitmapData out (strike->image, juce::Image::BitmapData::writeOnly);
        for (unsigned row = 0; row < bm.rows; ++row)
        {
            const auto* src = bm.buffer + (ptrdiff_t) row * bm.pitch;
            auto* dst = out.getLinePointer ((int) row);
            for (unsigned x = 0; x < bm.width; ++x)
            {
                const auto* s = src + 4 * x;
                reinterpret_cast<juce::PixelARGB*> (dst)[x].setARGB (s[3], s[2], s[1], s[0]);
            }
        }
    }
    strike->left = (float) ft->glyph->bitmap_left;
    strike->top = (float) ft->glyph->bitmap_top;
    slot = std::move (strike);
    return slot.get();
}

juce::Image EmojiGlyphs::picture (juce::juce_wchar c, int pixels)
{
    if (face == nullptr || pixels <= 0)
        return {};
    const std::lock_guard<std::mutex> hold (lock);
    const auto* strike = strikeOf (c);
    if (strike == nullptr)
        return {};
    const auto key = std::make_pair (c, pixels);
    if (auto it = scaled.find (key); it != scaled.end())
        return it->second;
    if (scaled.size() >= maxScaled)
        scaled.clear();

    const auto& src = strike->image;
    const int h = pixels;
    const int w = juce::jmax (1, juce::roundToInt ((float) src.getWidth() * (float) h / (float) src.getHeight()));
    auto img = src;
    while (img.getHeight() >= 2 * h && img.getWidth() >= 2)
        img = halved (img);
    if (img.getWidth() != w || img.getHeight() != h)
        img = img.rescaled (w, h, juce::Graphics::highResamplingQuality);
    scaled.emplace (key, img);
    return img;
}

bool EmojiGlyphs::draw (juce::Graphics& g,
                        juce::juce_wchar c,
                        juce::Rectangle<float> box,
                        float baseline,
                        const juce::Font& font)
{
    if (face == nullptr || box.isEmpty())
        return false;
    Strike geometry;
    {
        const std::lock_guard<std::mutex> hold (lock);
        const auto* strike = strikeOf (c);
        if (strike == nullptr)
            return false;
        geometry.left = strike->left;
        geometry.top = strike->top;
        geometry.image = strike->image;
    }
    // The picture is as big as an emoji of the line's em, and never bigger than the glyph box the
    // text's layout left for it, so measuring and wrapping the text stay true.
    const float em = font.getHeightInPoints();
    float scale = em / strikePixels;
    const float w0 = (float) geometry.image.getWidth(), h0 = (float) geometry.image.getHeight();
    scale = juce::jmin (scale, box.getWidth() / w0, font.getHeight() / h0);
    const float w = w0 * scale, h = h0 * scale;
    float top = baseline - geometry.top * scale;
    top = juce::jlimit (box.getY(), juce::jmax (box.getY(), box.getBottom() - h), top);
    const juce::Rectangle<float> dest (box.getCentreX() - w * 0.5f, top, w, h);

    const float physical = g.getInternalContext().getPhysicalPixelScaleFactor();
    const auto img = picture (c, juce::jmax (1, juce::roundToInt (h * physical)));
    if (!img.isValid())
        return false;
    // Drawn at the opacity of the current colour, so a dimmed text dims its emoji too.
    g.drawImage (img, dest, juce::RectanglePlacement::stretchToFit);
    return true;
}
} // namespace elvane::brand
