#pragma once

#include "base/Juce.h"
#include "model/Model.h"
#include "model/TabListener.h"
#include "model/TabSource.h"

#include <functional>
#include <memory>

namespace elvane
{
class InspectorTabs;

/** What the publishing views of a tab (the cards editor, the description, the video window) and the
    places the shell shows them in need of that tab, and nothing more: its document as they read it, its
    source and work folder, its publishing side, the jobs the video window starts and the inspector that
    shows an album's pages. The tab hands one out; a view holds it weakly, because a tab may close while
    a window of the view stays open. Message thread only. */
class TabPort
{
public:
    virtual ~TabPort();

    // ---- the document ------------------------------------------------------------------------------
    virtual const Model& model() const = 0;
    bool isLoaded() const { return model().config.isObject(); }
    /** The one-member wrapper {"config": ...} that preview renders read; void without a configuration. */
    virtual juce::var configForPreview() const = 0;
    /** In an album the 1-based number of the current row (0 when none); in a single file 1. */
    virtual int selectedTrack() const = 0;

    // ---- the source and the work folder --------------------------------------------------------------
    virtual const TabSource& source() const = 0;
    bool isSingle() const { return source().mode == TabMode::single; }
    juce::File workDir() const { return source().workDir(); }

    // ---- the publishing side: the cards, their images and the YouTube inputs ---------------------------
    /** The intro and outro cards as the document read them at its last load or edit. */
    virtual const Cards& cards() const = 0;
    /** The cards as the editor changed them: what differs from the configuration goes into it, as an edit
        of the document (nothing happens when nothing differs). */
    virtual void setCards (const Cards& cards) = 0;
    virtual int collabLogoCount() const = 0;
    virtual void chooseCollabLogo (std::function<void()> then) = 0;
    virtual void clearCollabLogos() = 0;
    virtual void chooseCardBg (std::function<void()> then) = 0;
    virtual void clearCardBg() = 0;
    virtual bool hasCardBg() const = 0;
    virtual void chooseLabelLogoImage (std::function<void()> then) = 0;
    virtual void chooseLogoMotion (std::function<void()> then) = 0;
    /** The corner logo is the user's own. */
    virtual bool hasCustomLogo() const = 0;
    virtual juce::String youtubeField (const juce::String& key) const = 0;
    virtual void setYoutubeField (const juce::String& key, const juce::String& text) = 0;

    // ---- the jobs the video window starts ------------------------------------------------------------
    /** A job of the tab runs or waits in the queue. */
    virtual bool isBusy() const = 0;
    virtual bool canMake (const juce::String& kind) const = 0;
    virtual bool canExportAe (const juce::String& kind) const = 0;
    /** One kind of output; a single file's "all" makes what the tab's ticks say. */
    virtual void make (const juce::String& kind) = 0;
    virtual void exportAe (const juce::String& kind) = 0;
    virtual void stopJob() = 0;

    // ---- where an album shows the cards and the description -------------------------------------------
    /** The tab's "Intro & outro" and "Description" pages from now on; the tab lays itself out again. */
    virtual void setPages (std::unique_ptr<juce::Component> cards,
                           std::unique_ptr<juce::Component> youtube,
                           std::function<int (int)> cardsHeight,
                           std::function<int (int)> youtubeHeight) = 0;
    virtual InspectorTabs& inspector() = 0;
    /** The tab itself, for the window it stands in. */
    virtual juce::Component& view() = 0;

    // ---- the views that follow the configuration and the state ------------------------------------------
    void addListener (TabListener* l) { listeners.addIfNotAlreadyThere (l); }
    void removeListener (TabListener* l) { listeners.removeFirstMatchingValue (l); }
    /** Tells each listener, also when one of them goes or comes while being told. */
    void tell (void (TabListener::*what)());

private:
    juce::Array<TabListener*> listeners;

    JUCE_DECLARE_WEAK_REFERENCEABLE (TabPort)
};
} // namespace elvane
