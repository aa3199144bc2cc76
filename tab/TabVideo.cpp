/*
 * Ties the cover and logo controls of the video panel, and the inline preview, to the tab's
 * document. A picked image is first copied into the work folder; then the copy's path goes into
 * the configuration's `video` object, the panel is refreshed and the document is marked dirty. A
 * failed copy ends the operation with a status and leaves the configuration alone. The preview
 * gets its subject by calling back into the document, and the notifications at the end only
 * request a redraw.
 */
#include "tab/TabVideo.h"

#include "base/i18n/Lang.h"
#include "model/ConfigJson.h"
#include "protocol/ConfigSchema.h"
#include "protocol/StateMembers.h"
#include "tab/StatusColours.h"
#include "tab/TabChoosers.h"
#include "tab/TabDocument.h"
#include "tab/TabPanels.h"
#include "ui/Shared.h"
#include "video/PreviewPane.h"
#include "video/StyleFiles.h"
#include "video/VideoPanel.h"

namespace elvane
{
namespace key = protocol::key;

// The panels keep callbacks that capture `this` and `shared`, so both must outlive any call to
// them. `openVideo` is kept as a reference, not copied: passing a temporary would leave it
// dangling.
TabVideo::TabVideo (TabDocument& d,
                    TabPanels& p,
                    TabChoosers& c,
                    Shared& shared,
                    const std::function<void (const juce::String&)>& open)
    : doc (d), panels (p), choosers (c), openVideo (open)
{
    auto& panel = panels.video();
    panel.onChooseCover = [this] { chooseCover(); };
    panel.onCoverFile = [this] (const juce::File& f) { setCover (f); };
    panel.onChooseCornerLogo = [this] { chooseLogo (false); };
    panel.onResetCornerLogo = [this] { resetLogo (false); };
    panel.onChooseBackgroundLogo = [this] { chooseLogo (true); };
    panel.onResetBackgroundLogo = [this] { resetLogo (true); };
    panel.onEditCards = [&shared]
    {
        if (shared.showCards)
            shared.showCards();
    };

    auto& pane = panels.preview();
    // Answered from the document at each call, so a redraw takes the configuration and track of
    // that moment; with nothing loaded there is no subject.
    pane.still().subject = [this]() -> std::optional<StillPreview::Subject>
    {
        if (!doc.isLoaded())
            return std::nullopt;
        return StillPreview::Subject { doc.source(), doc.configForPreview(), doc.selectedTrack() };
    };
    pane.onOpenLarger = [this] (const juce::String& kind)
    {
        if (openVideo)
            openVideo (kind);
    };
}

void TabVideo::status (const juce::String& text, juce::Colour colour)
{
    if (onStatus)
        onStatus (text, colour);
}

// May add the object to the configuration, so the const hasCustomLogo reads through getProperty
// instead. The callers use the pointer unchecked, after testing isLoaded.
juce::DynamicObject* TabVideo::video() { return configjson::objectIn (doc.model().config, key::video); }

void TabVideo::chooseCover()
{
    if (!doc.isLoaded())
        return;
    // Each entry of the extension list gets its own wildcard: "a;b" would become "*.a;*.b".
    choosers.imageFile (U ("자켓 이미지 고르기"),
                        doc.source().browseDir,
                        "*." + juce::String (StyleFiles::coverExtensions).replace (";", ";*."),
                        [this] (const juce::File& f) { setCover (f); });
}

void TabVideo::setCover (const juce::File& image)
{
    // Tested again because the panel's onCoverFile arrives here without passing through
    // chooseCover.
    if (!doc.isLoaded() || !StyleFiles::isCoverImage (image))
        return;
    const auto copy = StyleFiles::copyCover (doc.source().workDir(), image);
    if (copy == juce::File())
    {
        status (U ("자켓 복사 실패: ") + image.getFileName(), status::failure);
        return;
    }
    video()->setProperty (key::cover, copy.getFullPathName());
    // The file is named all the same, so that the tool gives its own verdict with the next state; the
    // status waits for the tile's.
    auto& tile = panels.video().cover;
    // Passing no problem leaves the verdict to the tile. Capturing `&tile` binds to the panel's
    // member, not to the local reference, so it stays valid after this method returns, as long as
    // the panel lives.
    tile.set (protocol::toName (protocol::CoverKind::config),
              copy,
              {},
              std::nullopt,
              [this, &tile]
              {
                  if (tile.isUsable())
                      status (U ("자켓 지정됨 — 다음 영상부터 적용"), status::info);
                  else
                      status (tile.caption().text, status::attention);
              });
    doc.markDirty();
}

void TabVideo::chooseLogo (bool background)
{
    if (!doc.isLoaded())
        return;
    choosers.imageFile (background ? U ("배경 로고 PNG 고르기 (투명 배경, 불투명한 부분이 유리 창)")
                                   : U ("하단 로고 PNG 고르기 (투명 배경)"),
                        doc.source().browseDir,
                        "*.png",
                        [this, background] (const juce::File& f) { setLogo (f, background); });
}

void TabVideo::setLogo (const juce::File& png, bool background)
{
    if (!doc.isLoaded())
        return;
    const auto copy = StyleFiles::copyLogo (doc.source().workDir(), png, background);
    if (copy == juce::File())
    {
        status (U ("로고 복사 실패"), status::failure);
        return;
    }
    video()->setProperty (background ? key::bgLogo : key::logo, copy.getFullPathName());
    panels.video().load (doc.model());
    doc.markDirty();
    status (background ? U ("배경 로고 지정됨 — 영상·썸네일 배경에 적용") : U ("하단 로고 지정됨 — 영상·썸네일에 적용"),
            status::info);
}

void TabVideo::resetLogo (bool background)
{
    if (!doc.isLoaded())
        return;
    // A void value replaces the path while the key stays; hasCustomLogo accepts only a non-empty
    // string and so reads it as the default.
    video()->setProperty (background ? key::bgLogo : key::logo, juce::var());
    panels.video().load (doc.model());
    doc.markDirty();
    status (background ? U ("배경 로고 기본값으로 (Vantaro)") : U ("하단 로고 기본값으로 (Vantaro)"), status::info);
}

// Looks at the corner logo alone; a background logo does not count. A missing `video` object
// yields void, and thus false.
bool TabVideo::hasCustomLogo() const
{
    const auto v = doc.model().config.getProperty (key::video, {}).getProperty (key::logo, {});
    return v.isString() && v.toString().isNotEmpty();
}

// No callback is passed, so unlike setCover this puts nothing in the status line.
void TabVideo::showCover (const StateView::Cover& cover)
{
    // A tool that judges its covers says why one can't be used (empty when it can); an older one says
    // nothing, and the tile judges what it can decode.
    panels.video().cover.set (cover.kind, cover.path, cover.preview, cover.problem);
}

// Needs no test for a loaded document: the pane's subject callback answers nullopt when there is
// nothing to draw.
void TabVideo::edited() { panels.preview().request (PreviewRules::paneDelayMs (PreviewRules::Event::edited)); }

void TabVideo::stateLoaded()
{
    panels.preview().request (PreviewRules::paneDelayMs (PreviewRules::Event::stateLoaded));
}

void TabVideo::trackChanged()
{
    if (doc.isLoaded() && !doc.isSingle())
        panels.preview().request (PreviewRules::paneDelayMs (PreviewRules::Event::trackChanged));
}

} // namespace elvane
