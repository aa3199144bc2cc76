#include "video/Scene.h"

#include "core/Messages.h"
#include "video/BrandMark.h"
#include "video/Fonts.h"
#include "video/SceneContext.h"
#include "video/TextRenderer.h"
#include "video/cards/CardReel.h"
#include "video/templates/Template.h"

namespace elvane::video
{
Scene::Scene() = default;
Scene::~Scene() = default;

bool Scene::build (const SceneInput& in, std::vector<std::string>& warnings)
{
    stack.clear();
    base.reset();
    windowLayer = nullptr;
    trackLayer = nullptr;
    cardReel.reset();
    const bool card = protocol::isCard (in.kind);
    const bool thumb = protocol::isThumbnail (in.kind);
    // Cards appear only in landscape videos.
    fmt = card ? Format::landscape : formatForKind (in.kind, in.settings.square());

    assets = SceneAssets::load (in.settings, in.coverPath, ScreenCopies (in.screenCopies), warnings);
    const Template& look = templateNamed (in.settings.templ);
    pal = look.palette (assets.cover ? Palette::fromImage (assets.cover.get()) : Palette::monochrome());
    double logoAspect = brandmark::aspect;
    if (assets.bgLogo)
        logoAspect = (double) surfaceWidth (assets.bgLogo) / std::max (1, surfaceHeight (assets.bgLogo));
    lay = layoutFor (fmt, logoAspect);

    TextRenderer text;
    SceneContext ctx { fmt, lay, pal, in.settings, assets, text, fonts::familiesFor (in.settings.font) };
    ctx.fonts_hasBold = fonts::hasBold (in.settings.font);
    if (fonts::ensureRegistered().empty())
        warnings.push_back (tr ("The bundled fonts were not found; the system font is used"));

    TemplateLayers layers { stack };
    look.addBackground (layers, ctx);
    const TemplateInput what { in.kind, in.tracks, in.dateText, in.artist };
    if (card || (in.kind == protocol::OutputKind::elvane && !in.cards.sequence.empty()))
    {
        // The intro and outro stand on the template's background (or the card background image).
        cardReel = std::make_unique<cards::CardReel>();
        if (!cardReel->build (ctx, look, in.cards, warnings))
            return false;
    }
    if (card)
        stack.clear(); // a card's still is the reel's alone
    else if (thumb)
        look.addThumbnailLayers (layers, ctx, what);
    else
        look.addVideoLayers (layers, ctx, what);
    windowLayer = layers.window;
    trackLayer = layers.trackText;

    // Everything static at the bottom of the stack is drawn once into the base picture.
    firstLive = 0;
    while (firstLive < stack.size() && stack[firstLive]->isStatic())
        ++firstLive;
    base = makeImageSurface (lay.width, lay.height);
    if (!base)
        return false;
    cairo_t* cr = cairo_create (base.get());
    const SoundFrame silent;
    const Timeline none;
    const FrameContext f { 0.0, silent, none };
    for (size_t i = 0; i < firstLive; ++i)
        stack[i]->draw (cr, f);
    cairo_destroy (cr);
    cairo_surface_flush (base.get());
    return true;
}

void Scene::drawDemo (cairo_t* cr, double t, const SoundFrame& sound, const Timeline& timeline) const
{
    cairo_save (cr);
    cairo_set_operator (cr, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_surface (cr, base.get(), 0, 0);
    cairo_paint (cr);
    cairo_set_operator (cr, CAIRO_OPERATOR_OVER);
    const FrameContext f { t, sound, timeline };
    for (size_t i = firstLive; i < stack.size(); ++i)
        stack[i]->draw (cr, f);
    cairo_restore (cr);
}

void Scene::drawFrame (cairo_surface_t* target, double t, const SoundFrame& sound, const Timeline& timeline) const
{
    cairo_t* cr = cairo_create (target);
    if (cardReel && cardReel->covers (t))
        cardReel->draw (cr, t, [&] (cairo_t* c) { drawDemo (c, t, sound, timeline); });
    else
        drawDemo (cr, t, sound, timeline);
    cairo_destroy (cr);
    cairo_surface_flush (target);
}
} // namespace elvane::video
