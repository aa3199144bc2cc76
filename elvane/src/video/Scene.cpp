#include "video/Scene.h"

#include "core/Messages.h"
#include "core/ParallelFor.h"
#include "video/BrandMark.h"
#include "video/Fonts.h"
#include "video/LegibleText.h"
#include "video/SceneContext.h"
#include "video/TextRenderer.h"
#include "video/cards/CardBuild.h"
#include "video/cards/CardReel.h"
#include "video/layers/WindowLayer.h"
#include "video/templates/Template.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <emmintrin.h>
#include <functional>
#include <mutex>

namespace elvane::video
{
Scene::Scene() = default;
Scene::~Scene() = default;

bool Scene::build (const SceneInput& in, std::vector<std::string>& warnings)
{
    // Layers may hold on to the assets: they go first.
    stack.clear();
    base.reset();
    cardReel.reset();
    const bool card = protocol::isCard (in.kind);
    // Cards appear only in landscape videos.
    fmt = card ? Format::landscape : formatForKind (in.kind, in.settings.square());

    assets = SceneAssets::load (in.settings, in.coverPath, ScreenCopies (in.screenCopies), warnings);
    const Template& look = templateNamed (in.settings.templ);
    pal = look.palette (assets.cover ? Palette::fromImage (assets.cover.get()) : Palette::monochrome());
    double logoAspect = brandmark::aspect;
    if (assets.bgLogo)
        logoAspect = (double) surfaceWidth (assets.bgLogo) / std::max (1, surfaceHeight (assets.bgLogo));
    lay = layoutFor (fmt, logoAspect);

    // Built while its words are followed onto the grounds they stand on, and built again with the runs that do
    // not read there mended, until every run reads: a halo or an ink is judged on the picture it makes, not on a
    // model of it. Built once more at the end only when someone outside follows the words of the picture as it
    // stays.
    const bool followedOutside = textruns::recording();
    std::map<int, TextRenderer::Mend> mends;
    constexpr int rounds = 4;
    for (int round = 0; round < rounds; ++round)
    {
        // With the glyphs drawn: the layers built here may be the ones kept.
        const textruns::Recording followed (false);
        TextRenderer text;
        text.setMends (mends);
        std::vector<std::string> these;
        if (!buildLayers (in, these, text))
            return false;
        const auto more = round + 1 < rounds ? readGrounds (in, followed) : std::map<int, TextRenderer::Mend> {};
        if (more.empty())
        {
            if (followedOutside)
                break;
            warnings.insert (warnings.end(), these.begin(), these.end());
            return true;
        }
        for (const auto& [id, m] : more)
            mends[id] = TextRenderer::Mend::then (mends.count (id) != 0 ? mends[id] : TextRenderer::Mend { m.ink }, m);
    }
    TextRenderer text;
    text.setMends (std::move (mends));
    return buildLayers (in, warnings, text);
}

bool Scene::buildLayers (const SceneInput& in, std::vector<std::string>& warnings, TextRenderer& text)
{
    stack.clear();
    base.reset();
    windowLayer = nullptr;
    trackLayer = nullptr;
    cardReel.reset();
    const bool card = protocol::isCard (in.kind);
    const bool thumb = protocol::isThumbnail (in.kind);
    const Template& look = templateNamed (in.settings.templ);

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
    fit = {};
    if (assets.cover)
    {
        // Of the cards only the title card shows the cover.
        const Rect place = card ? (in.kind == protocol::OutputKind::cardTitle ? cards::titleCoverPlace() : Rect {})
                           : layers.coverBox.w > 0  ? layers.coverBox
                           : windowLayer != nullptr ? windowLayer->box()
                                                    : Rect {};
        const double k = in.settings.scale();
        // Its own size, not the one it was shrunk to for drawing, is what its owner knows it by.
        const bool known = assets.coverWidth > 0 && assets.coverHeight > 0;
        fit = { known ? assets.coverWidth : surfaceWidth (assets.cover),
                known ? assets.coverHeight : surfaceHeight (assets.cover),
                { 0, 0, place.w * k, place.h * k },
                false };
        fit.whole = layers.coverBox.w > 0 && layers.coverWhole;
        if (place.w <= 0)
            fit.width = fit.height = 0;
    }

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

namespace
{
/** Moments of music the words are looked at over: the visuals that move with the sound reach about as far as
    they ever do behind the words when it is loud, and the ones that drift with its clock (lines, blobs, waves)
    pass every part of the picture in the course of a track, so the clock is taken at spread-out points. */
/** Keeps, pixel by pixel, the darkest and the lightest of the frames seen so far (the first one starts both). */
/** The lightness order of four BGRA pixels (Rec. 709 weights over the stored values, as whole numbers). */
inline __m128i lightOf (__m128i px)
{
    const __m128i zero = _mm_setzero_si128();
    const __m128i weights = _mm_setr_epi16 (19, 183, 54, 0, 19, 183, 54, 0);
    // Each pixel's (b, g) and (r, a) weighed in pairs, then the pairs summed: lanes 0 and 2 hold the two pixels.
    __m128i lo = _mm_madd_epi16 (_mm_unpacklo_epi8 (px, zero), weights);
    __m128i hi = _mm_madd_epi16 (_mm_unpackhi_epi8 (px, zero), weights);
    lo = _mm_add_epi32 (lo, _mm_srli_epi64 (lo, 32));
    hi = _mm_add_epi32 (hi, _mm_srli_epi64 (hi, 32));
    lo = _mm_shuffle_epi32 (lo, _MM_SHUFFLE (3, 1, 2, 0));
    hi = _mm_shuffle_epi32 (hi, _MM_SHUFFLE (3, 1, 2, 0));
    return _mm_unpacklo_epi64 (lo, hi);
}

inline __m128i pick (__m128i mask, __m128i yes, __m128i no)
{
    return _mm_or_si128 (_mm_and_si128 (mask, yes), _mm_andnot_si128 (mask, no));
}

/** Keeps, pixel by pixel, the darkest and the lightest of the frames seen so far (the first one starts both). */
void keepExtremes (cairo_surface_t* frame, cairo_surface_t* darkest, cairo_surface_t* lightest, bool first)
{
    cairo_surface_flush (frame);
    cairo_surface_flush (darkest);
    cairo_surface_flush (lightest);
    const int w = cairo_image_surface_get_width (frame), h = cairo_image_surface_get_height (frame);
    const int stride = cairo_image_surface_get_stride (frame);
    const unsigned char* f = cairo_image_surface_get_data (frame);
    unsigned char* d = cairo_image_surface_get_data (darkest);
    unsigned char* l = cairo_image_surface_get_data (lightest);
    if (first)
    {
        std::memcpy (d, f, (size_t) stride * h);
        std::memcpy (l, f, (size_t) stride * h);
    }
    else
    {
        const auto light = [] (uint32_t p)
        { return 54 * ((p >> 16) & 0xff) + 183 * ((p >> 8) & 0xff) + 19 * (p & 0xff); };
        for (int y = 0; y < h; ++y)
        {
            const auto* fr = reinterpret_cast<const uint32_t*> (f + (size_t) y * stride);
            auto* dr = reinterpret_cast<uint32_t*> (d + (size_t) y * stride);
            auto* lr = reinterpret_cast<uint32_t*> (l + (size_t) y * stride);
            int x = 0;
            for (; x + 4 <= w; x += 4)
            {
                const __m128i p = _mm_loadu_si128 (reinterpret_cast<const __m128i*> (fr + x));
                const __m128i dp = _mm_loadu_si128 (reinterpret_cast<const __m128i*> (dr + x));
                const __m128i lp = _mm_loadu_si128 (reinterpret_cast<const __m128i*> (lr + x));
                const __m128i lf = lightOf (p);
                _mm_storeu_si128 (reinterpret_cast<__m128i*> (dr + x),
                                  pick (_mm_cmplt_epi32 (lf, lightOf (dp)), p, dp));
                _mm_storeu_si128 (reinterpret_cast<__m128i*> (lr + x),
                                  pick (_mm_cmpgt_epi32 (lf, lightOf (lp)), p, lp));
            }
            for (; x < w; ++x)
            {
                const uint32_t p = fr[x];
                const auto lf = light (p);
                dr[x] = lf < light (dr[x]) ? p : dr[x];
                lr[x] = lf > light (lr[x]) ? p : lr[x];
            }
        }
    }
    cairo_surface_mark_dirty (darkest);
    cairo_surface_mark_dirty (lightest);
}

/** Frames drawn one after another on a few threads: each is handed back and drawn over again, its words' places
    forgotten, rather than a fresh picture's memory asked of the system for every one. */
class FramePool
{
public:
    FramePool (int w, int h) : width (w), height (h) { }
    Surface take()
    {
        {
            const std::lock_guard<std::mutex> hold (lock);
            if (!free.empty())
            {
                Surface s = std::move (free.back());
                free.pop_back();
                return s;
            }
        }
        return makeImageSurface (width, height);
    }
    void give (Surface s)
    {
        if (!s)
            return;
        textruns::forgetPlacements (s.get());
        const std::lock_guard<std::mutex> hold (lock);
        free.push_back (std::move (s));
    }

private:
    int width, height;
    std::mutex lock;
    std::vector<Surface> free;
};

std::vector<SoundFrame> momentsOfMusic()
{
    constexpr float clocks[] = { 0.4f, 1.3f, 2.2f, 3.1f, 4.3f };
    std::vector<SoundFrame> out;
    for (size_t k = 0; k < std::size (clocks); ++k)
    {
        SoundFrame s;
        const double phase = 1.7 * (double) k;
        const bool quiet = k == std::size (clocks) - 1;
        for (int i = 0; i < SoundFrame::bands; ++i)
            s.spectrum[(size_t) i] = (float) ((quiet ? 0.2 : 0.6) + 0.3 * std::sin (i * 0.5 + phase));
        for (int i = 0; i < SoundFrame::wavePoints; ++i)
            s.wave[(size_t) i] = (float) ((quiet ? 0.2 : 0.8) * std::sin (i * (0.05 + 0.02 * (double) k) + phase));
        s.level = quiet ? 0.2f : 0.8f;
        s.bass = quiet ? 0.15f : 0.75f;
        s.flow = clocks[k];
        out.push_back (s);
    }
    return out;
}
} // namespace

std::map<int, TextRenderer::Mend> Scene::readGrounds (const SceneInput& in, const textruns::Recording& rec) const
{
    // The template's shades for halos: the darkest and the lightest of its ground and ink.
    Colour dark = pal.ink, light = pal.paper;
    for (const Colour& c : { pal.paper, pal.paperEdge, pal.ink })
    {
        if (luminance (c) < luminance (dark))
            dark = c;
        if (luminance (c) > luminance (light))
            light = c;
    }
    // The grounds are read at half the picture's size: what is behind the words is the same at a quarter of the
    // drawing, and the sizes a run is judged by are measured on the same reduced picture.
    constexpr double groundScale = 0.5;
    const int gw = std::max (1, (int) std::lround (lay.width * groundScale));
    const int gh = std::max (1, (int) std::lround (lay.height * groundScale));
    LegibleText reading (rec, gw, gh, dark.withAlpha (1), light.withAlpha (1));
    // Every ground the words stand on: each track's words over the frame they are shown in (a thumbnail has
    // the one), and each card settled.
    const std::vector<SoundFrame> music = momentsOfMusic();
    constexpr double settledAt = settleSec + 0.3;
    const Timeline none;
    std::vector<std::function<void (cairo_t*, const SoundFrame&)>> grounds;
    if (!protocol::isCard (in.kind))
    {
        const size_t moments = protocol::isThumbnail (in.kind) ? 1 : std::max<size_t> (1, in.tracks.size());
        for (size_t i = 0; i < moments; ++i)
            grounds.push_back (
                [&, i] (cairo_t* cr, const SoundFrame& sound)
                {
                    Timeline tl;
                    tl.tracks = in.tracks;
                    tl.marks = { { 0.0, (int) i } };
                    tl.length = 60;
                    // Looked at once its words have settled: before that they move and fade.
                    drawDemo (cr, protocol::isThumbnail (in.kind) ? 0.0 : settledAt, sound, tl);
                });
    }
    if (cardReel)
        for (const auto* list : { &cardReel->sequence().intro, &cardReel->sequence().outro })
            for (const auto& slot : *list)
                if (const double t = cardReel->stillTime (slot.kind); t >= 0 && cardReel->card (slot.kind) != nullptr)
                    grounds.push_back ([&, t] (cairo_t* cr, const SoundFrame& sound)
                                       { cardReel->draw (cr, t, [&] (cairo_t* c) { drawDemo (c, t, sound, none); }); });
    // Every ground is drawn at every moment, each frame on whichever thread is free (a still waits for all of
    // them, and a thumbnail or a card has only one ground to spread); the grounds go a few at a time, so the
    // memory is that of their two extremes and of one frame a thread.
    constexpr size_t groundsAtOnce = 4;
    const int threads = std::clamp (usableCores(), 1, 16);
    FramePool frames (gw, gh);
    for (size_t from = 0; from < grounds.size(); from += groundsAtOnce)
    {
        const size_t count = std::min (groundsAtOnce, grounds.size() - from);
        struct Extremes
        {
            Surface darkest, lightest;
            bool started = false;
            std::mutex lock;
        };
        std::vector<Extremes> extremes (count);
        bool out = false;
        for (auto& e : extremes)
        {
            e.darkest = makeImageSurface (gw, gh);
            e.lightest = makeImageSurface (gw, gh);
            out = out || !e.darkest || !e.lightest;
        }
        if (out)
            break;
        parallelFor (count * music.size(),
                     threads,
                     [&] (size_t task)
                     {
                         const size_t g = task / music.size(), k = task % music.size();
                         const textruns::Joined joined (rec);
                         Surface frame = frames.take();
                         if (!frame)
                             return;
                         cairo_t* cr = cairo_create (frame.get());
                         cairo_scale (cr, (double) gw / lay.width, (double) gh / lay.height);
                         // A frame handed back still holds the last picture drawn on it.
                         cairo_set_operator (cr, CAIRO_OPERATOR_CLEAR);
                         cairo_paint (cr);
                         cairo_set_operator (cr, CAIRO_OPERATOR_OVER);
                         grounds[from + g](cr, music[k]);
                         cairo_destroy (cr);
                         const struct Back
                         {
                             FramePool& pool;
                             Surface& s;
                             ~Back() { pool.give (std::move (s)); }
                         } back { frames, frame };
                         // What moves with the music is somewhere else on every frame: the words are read on the
                         // darkest and the lightest each pixel gets over the moments, which no frame is worse
                         // than. The words' places are the first moment's.
                         Extremes& e = extremes[g];
                         const std::lock_guard<std::mutex> hold (e.lock);
                         if (k == 0)
                         {
                             textruns::copyPlacements (frame.get(), e.darkest.get());
                             textruns::copyPlacements (frame.get(), e.lightest.get());
                         }
                         keepExtremes (frame.get(), e.darkest.get(), e.lightest.get(), !e.started);
                         e.started = true;
                     });
        parallelFor (count,
                     (int) count,
                     [&] (size_t g)
                     {
                         reading.read (extremes[g].darkest.get());
                         reading.read (extremes[g].lightest.get());
                     });
    }
    return reading.mends();
}

void Scene::drawDemo (cairo_t* cr, double t, const SoundFrame& sound, const Timeline& timeline) const
{
    cairo_save (cr);
    cairo_set_operator (cr, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_surface (cr, base.get(), 0, 0);
    cairo_paint (cr);
    textruns::painted (cr, base.get(), 1.0);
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
