#pragma once

#include "base/Juce.h"
#include "model/Cards.h"
#include "model/TabListener.h"
#include "ui/TabPort.h"
#include "ui/ToolWindow.h"

#include <functional>
#include <memory>
#include <vector>

namespace elvane
{
/** The editor of the intro and outro cards of a tab's Elvane video: which cards appear, how they come
    and go, the sound under the outro, the end screen, the label logo and its motion, the collaboration
    logos, the card background and the texts of the release information screen. It keeps no copy of the
    settings: it reads the cards the tab's document read (Cards) and hands each change back as cards
    with one value changed, which the tab writes into its configuration (the lists' rules are CardRules').
    An album shows it as an inspector page; a single file in a window of its own. */
class CardsView : public juce::Component, private TabListener
{
public:
    explicit CardsView (TabPort* tab);
    ~CardsView() override;

    /** A card switch: its button and where it is stored (`video.<card>.<key>`). */
    struct Toggle
    {
        std::unique_ptr<juce::ToggleButton> button;
        juce::String card, key;
    };
    /** A release text of the outro: its editor, key and placeholder. */
    struct Field
    {
        std::unique_ptr<juce::TextEditor> editor;
        juce::String key, placeholder;
    };

    /** The "Label logo" item the tab's configuration stands for (CardRules::sourceId). */
    int sourceId() const;
    /** Shows and hides the motion rows and the choose button for the chosen label logo, then lays out. */
    void refreshLogoState();
    juce::String logoSourceText() const;
    juce::String assetsText() const;
    /** The release and credits fields whose text may be cut on the card (CardFit), outlined in amber. */
    const juce::StringArray& cutFields() const noexcept { return cut; }
    /** Follows the texts as they are now (typed here, or a link typed for the description). */
    void refreshCuts();

    /** The height the view needs at a width: an inspector page is narrow and scrolls. */
    static int heightFor (int width) { return width >= wideFrom ? wideHeight : narrowHeight; }
    /** A single file's cards open in a window of their own (CardsWindow): its title and size. */
    static juce::String windowTitle();
    static constexpr WindowLimits windowLimits { 980, 760, 820, 560, 1800, 1400 };

    void paint (juce::Graphics&) override;
    void resized() override;
    void resizedNarrow();
    void visibilityChanged() override;

    std::vector<Toggle> toggles;
    std::vector<Field> fields;
    juce::ComboBox transition, sound, endScreen, tint, labelLogo, motion, lockup;
    juce::TextButton chooseButton, addCollab, clearCollab, cardBg, templateBg;

    static constexpr int wideFrom = 700, wideHeight = 760, narrowHeight = 1580;

private:
    void tabEdited() override { refreshCuts(); }
    /** The cards as the tab's document read them. */
    Cards cards() const;
    /** Reads the cards as they are now, applies `edit` and hands them back to the tab. */
    void change (const std::function<void (Cards&)>& edit);
    bool customLogo() const;
    juce::Label& addList (juce::ComboBox& box, const juce::String& caption, const juce::String& tooltip);
    /** The lists in the order they stand, with their labels; the motion rows only when shown. */
    std::vector<std::pair<juce::Label*, juce::ComboBox*>> shownLists();
    void chooseAsset();
    int layoutLeft (juce::Rectangle<int> column);
    int layoutFields (juce::Rectangle<int> column, int minCredits);

    juce::WeakReference<TabPort> tab;
    std::vector<std::unique_ptr<juce::Label>> labels;
    juce::Label *transitionLabel = nullptr, *soundLabel = nullptr, *endScreenLabel = nullptr, *tintLabel = nullptr,
                *labelLogoLabel = nullptr, *motionLabel = nullptr, *lockupLabel = nullptr;
    juce::Rectangle<int> introHeader, outroHeader, releaseHeader, logoLine, assetsLine, note;
    juce::StringArray cut;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CardsView)
};
} // namespace elvane
