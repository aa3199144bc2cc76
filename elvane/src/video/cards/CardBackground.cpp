/*
 * Prepares the picture behind the cards and paints it for a given time. build tries the chosen
 * image first and otherwise gathers the template's layers, rendering them once at time 0 into
 * `still`. If a layer moves, the layers are kept in `live` as well, and paint redraws them for
 * each call; otherwise it copies `still`. A successful build has to come before paint, which only
 * reads these members.
 */
#include "video/cards/CardBackground.h"

#include "core/Messages.h"
#include "video/ImageFile.h"
#include "video/SoundFrame.h"
#include "video/cards/CardLook.h"
#include "video/templates/Template.h"

#include <algorithm>
#include <filesystem>

namespace elvane::video::cards
{
namespace
{
/** How much a card background image is toned down under the text. */
constexpr double lightScrim = 0.58, darkScrim = 0.52;
} // namespace

// Scales by the larger ratio, so both sides are covered and the excess is cut evenly. A 4000x3000
// image on 1920x1080 gets 0.48, becomes 1920x1440 and starts at y = -180. A null image returns the
// new surface with nothing painted on it.
Surface filledBackground (cairo_surface_t* image, int w, int h)
{
    Surface s = makeImageSurface (w, h);
    if (!s || image == nullptr)
        return s;
    cairo_t* cr = cairo_create (s.get());
    // Black lies underneath so that transparent parts of the image still give an opaque
    // background.
    cairo_set_source_rgb (cr, 0, 0, 0);
    cairo_paint (cr);
    const double iw = cairo_image_surface_get_width (image), ih = cairo_image_surface_get_height (image);
    const double k = std::max (w / iw, h / ih);
    cairo_save (cr);
    cairo_translate (cr, (w - iw * k) / 2, (h - ih * k) / 2);
    cairo_scale (cr, k, k);
    cairo_set_source_surface (cr, image, 0, 0);
    cairo_pattern_set_filter (cairo_get_source (cr), CAIRO_FILTER_GOOD);
    cairo_paint (cr);
    cairo_restore (cr);
    // Pending drawing must reach the pixels before meanLuminance reads them.
    cairo_surface_flush (s.get());
    // Light pictures get lighter, dark ones darker, so the cards' text reads on either.
    const bool light = meanLuminance (s.get(), w * 0.1, h * 0.1, w * 0.8, h * 0.8) > 0.4;
    // A channel value of 0.5 under the light scrim becomes 0.5 * 0.42 + 0.58 = 0.79; a value of
    // 0.3 under the dark one becomes 0.3 * 0.48, about 0.14.
    if (light)
        cairo_set_source_rgba (cr, 1, 1, 1, lightScrim);
    else
        cairo_set_source_rgba (cr, 0, 0, 0, darkScrim);
    cairo_paint (cr);
    cairo_destroy (cr);
    cairo_surface_flush (s.get());
    return s;
}

bool CardBackground::build (const SceneContext& ctx,
                            const Template& look,
                            const std::string& imagePath,
                            std::vector<std::string>& warnings)
{
    const int w = ctx.layout.width, h = ctx.layout.height;
    // Clears what an earlier build left, since paint prefers `live` to `still` whenever it holds
    // layers.
    live.clear();
    fromTemplate = true;
    if (!imagePath.empty())
    {
        std::string err;
        Surface img = imagefile::load (imagePath, err);
        if (img)
        {
            still = filledBackground (img.get(), w, h);
            fromTemplate = false;
            return (bool) still;
        }
        warnings.push_back (tr ("The card background {0} can't be used ({1}); the template background is used",
                                { std::filesystem::path (imagePath).filename().string(), err }));
    }
    std::vector<std::unique_ptr<Layer>> stack;
    TemplateLayers layers { stack };
    look.addCardBackground (layers, ctx);
    still = makeImageSurface (w, h);
    if (!still)
        return false;
    cairo_t* cr = cairo_create (still.get());
    const SoundFrame silent;
    const Timeline none;
    const FrameContext f { 0.0, silent, none };
    for (const auto& l : stack)
        l->draw (cr, f);
    cairo_destroy (cr);
    cairo_surface_flush (still.get());
    // One moving layer keeps the whole stack, static layers included, because they are drawn in
    // order over one another. `still` stays too, as picture() returns it.
    const bool moving = std::any_of (stack.begin(), stack.end(), [] (const auto& l) { return !l->isStatic(); });
    if (moving)
        live = std::move (stack);
    return true;
}

void CardBackground::paint (cairo_t* cr, double t, double opacity) const
{
    if (opacity <= 0)
        return;
    cairo_save (cr);
    if (live.empty())
    {
        // SOURCE overwrites the canvas, alpha included, instead of blending with it. The closing
        // restore puts the previous operator back.
        if (opacity >= 1)
            cairo_set_operator (cr, CAIRO_OPERATOR_SOURCE);
        cairo_set_source_surface (cr, still.get(), 0, 0);
        cairo_paint_with_alpha (cr, opacity);
    }
    else
    {
        // The cards are not sound-driven: a moving background moves with time alone. Faded, it is one
        // picture (its layers may overlap).
        const SoundFrame silent;
        const Timeline none;
        const FrameContext f { t, silent, none };
        if (opacity < 1)
            cairo_push_group (cr);
        for (const auto& l : live)
            l->draw (cr, f);
        // Must test the same condition as the push above, or the group would be left open or
        // popped without one.
        if (opacity < 1)
        {
            cairo_pop_group_to_source (cr);
            cairo_paint_with_alpha (cr, opacity);
        }
    }
    cairo_restore (cr);
}
} // namespace elvane::video::cards
