#pragma once

#include "video/Layer.h"
#include "video/SceneContext.h"
#include "video/cards/CardType.h"

#include <memory>
#include <string>
#include <vector>

namespace elvane::video
{
class TrackTextLayer;
class WindowLayer;

/** What a picture of a template shows besides its background. */
struct TemplateInput
{
    protocol::OutputKind kind = protocol::OutputKind::elvane; // a video or a thumbnail
    std::vector<TrackInfo> tracks;                            // the tracks the video shows, in order
    std::string dateText;                                     // bottom-left line (the date, else the video length)
    std::string artist;                                       // album artist, for the thumbnail
};

/** The words of a thumbnail: the small tag line, the big name and the artist under it. An album's thumbnail
    says "Crossfade Demo" (and the subtitle) over the album; a track's names the track. */
struct ThumbWords
{
    std::string tag, big, artist;
    static ThumbWords of (const VideoSettings& settings, const TemplateInput& in);
};

/** The layers a template adds, bottom first; the scene keeps pointers to the window and the track text so
    the After Effects export can find them (either may stay null). */
struct TemplateLayers
{
    explicit TemplateLayers (std::vector<std::unique_ptr<Layer>>& layers) : stack (layers) { }

    std::vector<std::unique_ptr<Layer>>& stack;
    const WindowLayer* window = nullptr;
    const TrackTextLayer* trackText = nullptr;
    /** Where the cover is painted when not through the window (empty: the window's box), and whether it is
        fitted whole there rather than cropped to fill; a scene warns of a cover too small for it. */
    Rect coverBox;
    bool coverWhole = false;
};

/** One look of the videos ("glass", "tracklist", "cinema", "hud", "poster", "pop"): the layers of its video
    frames and its thumbnail, and the background its intro and outro cards stand on. Stateless: every layer
    it makes builds its own caches from the scene's context. */
class Template
{
public:
    virtual ~Template() = default;

    virtual protocol::VideoTemplate id() const = 0;
    /** The name the configuration stores it under. */
    std::string name() const { return protocol::toName (id()); }

    /** The colours of the template's pictures and of the cards on its background, from the cover's colours. */
    virtual Palette palette (const Palette& fromCover) const { return fromCover; }

    /** The background every picture of the template starts from, also the one behind the cards (unless a
        card background image is chosen). */
    virtual void addBackground (TemplateLayers& out, const SceneContext& ctx) const = 0;

    /** A video frame above the background (elvane, shorts, single, single_v). */
    virtual void addVideoLayers (TemplateLayers& out, const SceneContext& ctx, const TemplateInput& in) const = 0;

    /** The thumbnail above the background (thumb, thumb_single). */
    virtual void addThumbnailLayers (TemplateLayers& out, const SceneContext& ctx, const TemplateInput& in) const = 0;

    /** What the intro and outro cards stand on (unless a card background image is chosen): the background by
        default, dressed as the video's frames are where the template frames them (cinema's letterbox). */
    virtual void addCardBackground (TemplateLayers& out, const SceneContext& ctx) const { addBackground (out, ctx); }

    /** How the template letters and dresses its cards. */
    virtual cards::CardType cardType() const { return {}; }

    /** The card transition "auto" stands for with this template: fade, slide or glitch. */
    virtual protocol::Transition autoTransition() const { return protocol::Transition::fade; }
};

/** The template of that kind. */
const Template& templateNamed (protocol::VideoTemplate kind);
} // namespace elvane::video
