#pragma once

#include "base/Juce.h"
#include "model/StateView.h"

#include <functional>

namespace elvane
{
class TabDocument;
class TabPanels;
class TabChoosers;
class Shared;

/** The tab's side of its video: the cover and the two logos the user picks, copied into the work folder
    and named in the configuration; the cover tile that shows what the tool found;
    what the inline preview's still is drawn from and when it redraws. Each operation does nothing until a
    configuration is loaded. Message thread only. */
class TabVideo
{
public:
    /** `openVideo` is the tab's hook that shows the video window on a kind (the shell fills it later). */
    TabVideo (TabDocument& document,
              TabPanels& panels,
              TabChoosers& choosers,
              Shared& shared,
              const std::function<void (const juce::String&)>& openVideo);

    std::function<void (const juce::String&, juce::Colour)> onStatus;

    /** Asks for a cover image, starting in the album folder. */
    void chooseCover();
    /** Copies an image into the work folder as the cover and names it in the configuration. */
    void setCover (const juce::File& image);
    /** Asks for a PNG for the background logo (the glass window's shape) or the corner logo. */
    void chooseLogo (bool background);
    /** Copies a PNG into the work folder as that logo and names it in the configuration. */
    void setLogo (const juce::File& png, bool background);
    /** Back to the default mark; the copied file stays in the work folder. */
    void resetLogo (bool background);
    bool hasCustomLogo() const;
    /** The state's cover on the cover tile. */
    void showCover (const StateView::Cover& cover);

    // What the inline preview follows.
    void edited();
    void stateLoaded();
    /** Another track became the selected one. */
    void trackChanged();

private:
    void status (const juce::String& text, juce::Colour colour);
    /** The configuration's `video` object, created when absent. */
    juce::DynamicObject* video();

    TabDocument& doc;
    TabPanels& panels;
    TabChoosers& choosers;
    const std::function<void (const juce::String&)>& openVideo;

    JUCE_DECLARE_NON_COPYABLE (TabVideo)
};
} // namespace elvane
