#pragma once

#include "base/Juce.h"
#include "ui/TabPort.h"

#include <functional>

namespace elvane
{
class TabDocument;
class TabJobs;
class TabRecipes;
class TabPanels;
class TabChoosers;
class TabVideo;

/** The tab's side of what it publishes: the intro and outro card settings and the images and video
    they use (copied into the work folder under fixed names), the YouTube inputs, and the style presets
    saved from and applied to this tab. Every change goes through the document's markDirty, and only
    when something really changed. Each operation does nothing without a configuration. It is also the
    port the publishing views are given (TabPort): what they read of the document and the source, the
    jobs the video window starts and the inspector's pages come from the tab's other rooms. Message
    thread only. */
class TabPublishing : public TabPort
{
public:
    /** `tab` is the tab's own component: questions open over it, and it lays out after new pages. */
    TabPublishing (TabDocument& document,
                   TabJobs& jobs,
                   TabRecipes& recipes,
                   TabPanels& panels,
                   TabChoosers& choosers,
                   TabVideo& video,
                   juce::Component& tab);
    ~TabPublishing() override;

    std::function<void (const juce::String&, juce::Colour)> onStatus;
    /** A preset's result or refusal, which the user must get to read: it stays until the user acts. */
    std::function<void (const juce::String&, juce::Colour)> onResult;
    juce::LookAndFeel* lookAndFeel = nullptr;

    // ---- the cards -------------------------------------------------------------------------------------
    /** `video.<card>.<key>`; void when missing. */
    juce::var cardValue (const juce::String& card, const juce::String& key) const;
    void setCardValue (const juce::String& card, const juce::String& key, const juce::var& value);
    const Cards& cards() const override;
    void setCards (const Cards& cards) override;
    int collabLogoCount() const override;
    /** Refused with a status line at three; else a chooser, then addCollabLogo and `then`. */
    void chooseCollabLogo (std::function<void()> then) override;
    bool addCollabLogo (const juce::File& image);
    void clearCollabLogos() override;
    void chooseCardBg (std::function<void()> then) override;
    bool setCardBg (const juce::File& image);
    void clearCardBg() override;
    bool hasCardBg() const override;
    void chooseLabelLogoImage (std::function<void()> then) override;
    bool setLabelLogoImage (const juce::File& image);
    void chooseLogoMotion (std::function<void()> then) override;
    bool setLogoMotion (const juce::File& movie);
    juce::String labelLogoImageName() const;
    juce::String logoMotionName() const;
    bool hasCustomLogo() const override;

    // ---- YouTube ---------------------------------------------------------------------------------------
    juce::String youtubeField (const juce::String& key) const override;
    void setYoutubeField (const juce::String& key, const juce::String& text) override;

    // ---- the rest of the port, from the tab's other rooms ---------------------------------------------------
    const Model& model() const override;
    juce::var configForPreview() const override;
    int selectedTrack() const override;
    const TabSource& source() const override;
    bool isBusy() const override;
    bool canMake (const juce::String& kind) const override;
    bool canExportAe (const juce::String& kind) const override;
    void make (const juce::String& kind) override;
    void exportAe (const juce::String& kind) override;
    void stopJob() override;
    void setPages (std::unique_ptr<juce::Component> cards,
                   std::unique_ptr<juce::Component> youtube,
                   std::function<int (int)> cardsHeight,
                   std::function<int (int)> youtubeHeight) override;
    InspectorTabs& inspector() override;
    juce::Component& view() override { return tab; }

    // ---- presets ---------------------------------------------------------------------------------------
    /** Asks for a name, then saves the style under it. */
    void savePresetAsk();
    /** What the question's "Save" does with the typed name. */
    void savePreset (const juce::String& typed);
    void applyPreset (const juce::String& name);
    void deletePreset (const juce::String& name);

    /** Copies `from` into `workDir` as `base` plus its lower-cased extension, after deleting `stale`
        (names in the work folder) and the target: the copy, or no file on failure. */
    static juce::File copyAsset (const juce::File& workDir,
                                 const juce::File& from,
                                 const juce::String& base,
                                 const juce::StringArray& stale);

private:
    void status (const juce::String& text, juce::Colour colour);
    void result (const juce::String& text, juce::Colour colour);
    juce::DynamicObject* video();
    /** Stores a copied asset's path under `video.<key>`; false (and a red status) when nothing was copied. */
    bool storeAsset (const char* key, const juce::File& copy, const juce::String& failure);

    TabDocument& doc;
    TabJobs& jobs;
    TabRecipes& recipes;
    TabPanels& panels;
    TabChoosers& choosers;
    TabVideo& videoSide;
    juce::Component& tab;
    std::shared_ptr<bool> alive = std::make_shared<bool> (true);

    JUCE_DECLARE_NON_COPYABLE (TabPublishing)
};
} // namespace elvane
