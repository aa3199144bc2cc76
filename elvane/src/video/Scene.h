#pragma once

#include "settings/Settings.h"
#include "video/CoverFit.h"
#include "video/Layer.h"
#include "video/Layout.h"
#include "video/Palette.h"
#include "video/SceneAssets.h"
#include "video/Surface.h"
#include "video/TextRenderer.h"
#include "video/TextRuns.h"
#include "video/Timeline.h"
#include "video/cards/CardInput.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace elvane::video
{
class TrackTextLayer;
class WindowLayer;
namespace cards
{
class CardReel;
}

/** What one picture of a kind shows. */
struct SceneInput
{
    protocol::OutputKind kind = protocol::OutputKind::elvane;
    VideoSettings settings;
    std::vector<TrackInfo> tracks; // the tracks this video shows, in order
    std::string dateText;          // bottom-left line (the date, else the video length)
    std::string artist;            // album artist, for the thumbnail
    bool singleMode = false;       // a single file rather than an album
    std::string coverPath;         // empty: no cover
    std::string screenCopies;      // the work folder's copies of the pictures at their drawn size; empty: none
    cards::CardInput cards;        // the intro and outro of an Elvane video, and the card of a card still
};

/** The stack of layers of one video, built once; frames are then drawn from any number of threads. */
class Scene
{
public:
    Scene();
    ~Scene();

    /** Loads the images, picks the colours and prepares every layer. Problems become warnings. Every word is
        made to read on what is behind it: the grounds the words of the built layers stand on are read, and
        the layers are built again when runs need to be mended (another ink, or a halo of the template's shade). */
    bool build (const SceneInput& in, std::vector<std::string>& warnings);

    Format format() const { return fmt; }
    const Layout& layout() const { return lay; }
    const Palette& palette() const { return pal; }
    int width() const { return lay.width; }
    int height() const { return lay.height; }

    /** Draws the frame at time t into a canvas-sized ARGB surface. Thread-safe. */
    void drawFrame (cairo_surface_t* target, double t, const SoundFrame& sound, const Timeline& timeline) const;

    /** The layers, bottom first (for the After Effects export). */
    const std::vector<std::unique_ptr<Layer>>& layers() const { return stack; }
    const WindowLayer* window() const { return windowLayer; }
    /** The intro and outro cards, null when the video has none. */
    const cards::CardReel* reel() const { return cardReel.get(); }
    const TrackTextLayer* trackText() const { return trackLayer; }
    /** How the cover meets its place in this picture (no cover, or none shown: width 0). */
    const CoverFit& coverFit() const { return fit; }

private:
    /** The layers over the loaded assets, their words made by `text`. */
    bool buildLayers (const SceneInput& in, std::vector<std::string>& warnings, TextRenderer& text);
    /** Draws every ground the words stand on (the demo at each track, each card settled) and says which runs
        must be mended to read on them; called while `rec` follows the words. */
    std::map<int, TextRenderer::Mend> readGrounds (const SceneInput& in, const textruns::Recording& rec) const;
    void drawDemo (cairo_t* cr, double t, const SoundFrame& sound, const Timeline& timeline) const;

    Format fmt = Format::landscape;
    Layout lay;
    Palette pal;
    SceneAssets assets;
    std::vector<std::unique_ptr<Layer>> stack;
    size_t firstLive = 0; // layers before this are flattened into base
    Surface base;
    const WindowLayer* windowLayer = nullptr;
    const TrackTextLayer* trackLayer = nullptr;
    std::unique_ptr<cards::CardReel> cardReel;
    CoverFit fit;
};
} // namespace elvane::video
