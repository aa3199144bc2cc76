/*
 * Lays out a centred row of logos once, in the constructor, and then draws it for whatever local
 * time it is given. The constructor loads the pictures, measures the row at full scale, finds one
 * factor that makes it fit, and prepares the main logo as a clip, a resized image or a lockup, in
 * that order of preference. It also fixes the entrance times and the settle time. drawLogo paints
 * the main logo, drawAll adds the partners, and draw fades the result; these only read the
 * prepared members, so the layout must be complete when construction ends.
 */
#include "video/cards/BumperCard.h"

#include "core/Messages.h"
#include "video/ImageFile.h"
#include "video/SceneAssets.h"
#include "video/cards/LogoMotion.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

namespace elvane::video::cards
{
namespace
{
constexpr double rowWidth = 1560;            // the logos' row fits within this
constexpr double markHeight = 280;           // the default mark alone
constexpr double imageW = 820, imageH = 380; // an image or video logo alone
constexpr double partnerShare = 0.78;        // a partner's height against the label logo's
constexpr double crossGap = 64;
constexpr size_t mostPartners = 3;
constexpr double imageEntrance = 0.9;

std::string fileName (const std::string& p) { return std::filesystem::path (p).filename().string(); }

/** A logo image scaled to fit the box (never up past twice its size), optionally as a silhouette. */
Sprite fitted (cairo_surface_t* img, double boxW, double boxH, bool tint, const Colour& ink)
{
    // The smallest of the three factors wins, so the proportions hold: a 1000x300 image in an
    // 820x380 box gets 0.82 and becomes 820x246. A null image, or a surface that can't be made,
    // gives a sprite with no surface.
    Sprite s;
    if (img == nullptr)
        return s;
    const double w = cairo_image_surface_get_width (img), h = cairo_image_surface_get_height (img);
    const double k = std::min ({ boxW / w, boxH / h, 2.0 });
    const int ow = std::max (1, (int) std::lround (w * k)), oh = std::max (1, (int) std::lround (h * k));
    s.surface = makeImageSurface (ow, oh);
    if (!s.surface)
        return s;
    cairo_t* cr = cairo_create (s.surface.get());
    // Scales by the rounded size over the source size rather than by k, so the picture reaches the
    // edges of its whole-pixel surface exactly.
    cairo_scale (cr, (double) ow / w, (double) oh / h);
    if (tint)
    {
        // Only the image's alpha counts here: the ink is painted through it, so an image without
        // transparency becomes a solid rectangle.
        ink.apply (cr);
        cairo_mask_surface (cr, img, 0, 0);
    }
    else
    {
        cairo_set_source_surface (cr, img, 0, 0);
        cairo_pattern_set_filter (cairo_get_source (cr), CAIRO_FILTER_BEST);
        cairo_paint (cr);
    }
    cairo_destroy (cr);
    cairo_surface_flush (s.surface.get());
    s.w = ow;
    s.h = oh;
    return s;
}

Surface copyOf (cairo_surface_t* img)
{
    Surface s = makeImageSurface (cairo_image_surface_get_width (img), cairo_image_surface_get_height (img));
    if (!s)
        return s;
    cairo_t* cr = cairo_create (s.get());
    cairo_set_source_surface (cr, img, 0, 0);
    cairo_paint (cr);
    cairo_destroy (cr);
    cairo_surface_flush (s.get());
    return s;
}

/** The longest side a logo is kept at. */
constexpr int logoSide = 1600;

// A failed load adds one warning, with the bare file name and the reason, and yields an empty
// surface. Callers test for that and choose their own fallback, which the text in `unusable` has
// to match.
Surface loadLogo (const std::string& path, const char* unusable, std::vector<std::string>& warnings)
{
    std::string err;
    Surface img = imagefile::load (path, err, logoSide);
    if (!img)
        warnings.push_back (tr (unusable, { fileName (path), err }));
    return shrinkTo (std::move (img), logoSide);
}
} // namespace

Surface silhouette (cairo_surface_t* logo, const Colour& c)
{
    if (logo == nullptr)
        return {};
    Surface s = makeImageSurface (cairo_image_surface_get_width (logo), cairo_image_surface_get_height (logo));
    if (!s)
        return s;
    cairo_t* cr = cairo_create (s.get());
    c.apply (cr);
    cairo_mask_surface (cr, logo, 0, 0);
    cairo_destroy (cr);
    cairo_surface_flush (s.get());
    return s;
}

BumperCard::BumperCard (const CardBuild& b, CardKind kind, std::shared_ptr<MotionClip> motion)
    : Card (kind), clip (std::move (motion))
{
    const auto& c = b.in.settings;
    ink = b.look.ink;
    using protocol::LabelLogo;
    using protocol::LogoMotion;
    tint = c.logoTint == protocol::LogoTint::automatic;
    // Only the vtro source animates the mark; with any other source a lockup is drawn with the
    // still style.
    style = c.labelLogo == LabelLogo::vtro ? c.logoMotion : LogoMotion::none;

    // The label's own logo: an image when one is chosen and readable, else the default mark.
    Surface picture;
    // Picture stays empty when the path is empty, the file can't be loaded or there is no corner
    // logo. Without a clip, that emptiness is what selects the default mark further down.
    if (c.labelLogo == LabelLogo::image && !c.labelLogoImage.empty())
        picture = loadLogo (
            c.labelLogoImage, "The label logo image {0} can't be used ({1}); the default mark is used", b.warnings);
    else if (c.labelLogo == LabelLogo::corner && b.ctx.assets.cornerLogo)
        picture = copyOf (b.ctx.assets.cornerLogo.get());

    std::vector<Surface> partnerImages;
    // The limit counts loaded images, not list entries, so an unreadable file doesn't use up a
    // place: with four entries and the second unreadable, the other three are shown.
    for (size_t i = 0; i < c.collabLogos.size() && partnerImages.size() < mostPartners; ++i)
        if (auto img =
                loadLogo (c.collabLogos[i], "The collab logo {0} can't be used ({1}); it is left out", b.warnings))
            partnerImages.push_back (std::move (img));

    // Sizes at full scale, then one scale for the whole row so it fits the screen's width.
    double mainW = 0, mainH = 0;
    const bool inlineName = c.logoMotionLockup == protocol::LogoLockup::inLine;
    if (clip)
    {
        mainW = clip->width();
        mainH = clip->height();
    }
    else if (picture)
    {
        const double w = surfaceWidth (picture), h = surfaceHeight (picture);
        const double k = std::min ({ imageW / w, imageH / h, 2.0 });
        mainW = w * k;
        mainH = h * k;
    }
    else
    {
        mainH = markHeight;
        mainW = MarkLockup::widthFor (b.ctx.text, inlineName, markHeight);
    }
    // Partners follow the main logo's height but with a floor, so a very flat main logo doesn't
    // make them tiny. A main logo 246 high gives 246 * 0.78, about 192; one 100 high gives 224 *
    // 0.78, about 175.
    const double partnerH = std::max (mainH, markHeight * 0.8) * partnerShare;
    auto cross = b.look.style (partnerH * 0.3, false, b.look.muted);
    double crossW = 0, crossH = 0;
    b.ctx.text.measure ("\xc3\x97", cross, crossW, crossH);
    std::vector<double> partnerW;
    double total = mainW;
    for (const auto& img : partnerImages)
    {
        const double w = surfaceWidth (img), h = surfaceHeight (img);
        const double k = std::min ({ partnerH / h, imageW * 0.6 / w, 2.0 });
        partnerW.push_back (w * k);
        total += 2 * crossGap + crossW + w * k;
    }
    // A row is only ever shrunk: a clip 1920 wide on its own gets 1560 / 1920 = 0.8125, while a
    // total of 1200 keeps 1. The inner maximum keeps the divisor from reaching zero.
    const double scale = std::min (1.0, rowWidth / std::max (1.0, total));
    double x = std::round ((frame::width - total * scale) / 2);
    const double cy = frame::height / 2;

    if (clip)
    {
        clipBox = { x, std::round (cy - mainH * scale / 2), mainW * scale, mainH * scale };
        if (clip->duration() > times::bumper)
            b.warnings.push_back (
                tr ("The logo motion is longer than the label logo screen ({0} s); its end is not shown",
                    { std::to_string ((int) times::bumper) }));
        // Waits just past the clip's end, so 2 s gives 2.05 and a zero duration 0.15, but no later
        // than one transition before the screen ends.
        settle = std::min (std::max (clip->duration(), 0.1) + 0.05, times::bumper - times::transition);
    }
    else if (picture)
    {
        // Resamples from the full picture straight to its final size, so it is filtered once. The
        // picture itself is released when the constructor returns.
        image = fitted (picture.get(), mainW * scale, mainH * scale, tint, ink);
        image.x = x;
        image.y = std::round (cy - image.h / 2);
        settle = imageEntrance + 0.1;
    }
    else
    {
        lockup =
            std::make_unique<MarkLockup> (b.ctx.text, ink, inlineName, markHeight * scale, x + mainW * scale / 2, cy);
        settle = style == LogoMotion::none ? imageEntrance + 0.1 : times::bumperSettle;
    }
    x += mainW * scale;
    // Partners wait for a little over half of an animated mark's motion; beside a still mark, an
    // image or a clip they start at 0.45 s.
    partnersAt = style != LogoMotion::none && lockup ? times::logoMotion * 0.55 : 0.45;
    for (size_t i = 0; i < partnerImages.size(); ++i)
    {
        // The sign was measured at full scale, so its size must shrink by the same factor as the
        // advance below, or the gaps around it would become uneven.
        cross.size = partnerH * 0.3 * scale;
        auto sign = b.ctx.text.render ("\xc3\x97", cross, x + crossGap * scale, 0);
        sign.y = std::round (cy - sign.h / 2);
        // Signs and logos go in by turns, sign first. drawAll relies on this: even indices are
        // signs, odd ones logos.
        partners.push_back (std::move (sign));
        x += (2 * crossGap + crossW) * scale;
        Sprite p = fitted (partnerImages[i].get(), partnerW[i] * scale, partnerH * scale, tint, ink);
        // Rounds only the drawn position. The running x keeps its fraction, so rounding errors
        // don't add up along the row.
        p.x = std::round (x);
        p.y = std::round (cy - p.h / 2);
        x += partnerW[i] * scale;
        partners.push_back (std::move (p));
    }
    // The last entrance decides: beside an image, 0.45 + 0.9 + 0.1 = 1.45 s replaces the image's
    // own 1.0 s.
    if (!partners.empty())
        settle = std::max (settle, partnersAt + imageEntrance + 0.1);
    // The row, with room for the motions that swing past it.
    const double rowH = std::max (mainH, partnerH) * scale;
    // Reaches 1.6 row heights above and below the centre line, across the full width. draw clips
    // to this while fading, so a motion that went further would be cut off only during fades.
    extent = { 0, std::floor (cy - rowH * 1.6), frame::width, std::ceil (rowH * 3.2) };
}

void BumperCard::drawLogo (cairo_t* cr, double local) const
{
    if (lockup)
    {
        // A still mark gets the eased entrance doubled, so its progress runs from 0 to 2; a moving
        // one gets time as a fraction of the motion's length and can pass 1.
        logomotion::draw (cr,
                          *lockup,
                          style,
                          style == protocol::LogoMotion::none ? entrance (local, 0) * 2 : local / times::logoMotion);
        return;
    }
    if (image)
    {
        // Cubic ease-out: at 0.45 s p is 0.5, e is 0.875 and the image is drawn at 0.99375 of its
        // size.
        const double p = std::clamp (local / imageEntrance, 0.0, 1.0);
        const double e = 1 - std::pow (1 - p, 3);
        if (e <= 0)
            return;
        // The finished image is painted without a transform, so it isn't resampled and stays on
        // whole pixels.
        if (e >= 1)
        {
            paintSprite (cr, image);
            return;
        }
        const double k = 0.95 + 0.05 * e, cx = image.x + image.w / 2, cy = image.y + image.h / 2;
        cairo_save (cr);
        cairo_translate (cr, cx, cy);
        cairo_scale (cr, k, k);
        cairo_translate (cr, -cx, -cy);
        paintSprite (cr, image, e);
        cairo_restore (cr);
        return;
    }
    // A clip has no picture before its slot begins, so nothing of it shows at negative times; a
    // missing frame is likewise left blank.
    if (clip && local >= 0)
    {
        const auto pic = clip->frameAt (local);
        if (!pic || !*pic)
            return;
        cairo_save (cr);
        cairo_translate (cr, clipBox.x, clipBox.y);
        cairo_scale (cr, clipBox.w / clip->width(), clipBox.h / clip->height());
        if (tint)
        {
            ink.apply (cr);
            cairo_mask_surface (cr, pic->get(), 0, 0);
        }
        else
        {
            cairo_set_source_surface (cr, pic->get(), 0, 0);
            cairo_paint (cr);
        }
        cairo_restore (cr);
    }
}

void BumperCard::drawAll (cairo_t* cr, double local) const
{
    drawLogo (cr, local);
    const double p = std::clamp ((local - partnersAt) / imageEntrance, 0.0, 1.0);
    const double e = 1 - std::pow (1 - p, 3);
    // Signs fade in where they stand, while logos also slide up to 16 px leftwards into place. The
    // offset is exactly 0 at the end, so settled frames are identical.
    for (size_t i = 0; i < partners.size(); ++i)
        paintSprite (cr, partners[i], e, e >= 1 ? 0 : 16 * (1 - e) * (i % 2 == 0 ? 0 : 1));
}

void BumperCard::draw (cairo_t* cr, double local, double opacity) const
{
    if (opacity >= 1)
    {
        drawAll (cr, local);
        return;
    }
    if (opacity <= 0)
        return;
    // The logo's parts overlap while they move: faded as one picture, of the logos' extent only.
    cairo_save (cr);
    cairo_rectangle (cr, extent.x, extent.y, extent.w, extent.h);
    cairo_clip (cr);
    cairo_push_group (cr);
    drawAll (cr, local);
    cairo_pop_group_to_source (cr);
    cairo_paint_with_alpha (cr, opacity);
    cairo_restore (cr);
}
} // namespace elvane::video::cards
