#pragma once

#include "base/Juce.h"
#include "base/i18n/Lang.h"

#include <functional>
#include <vector>

namespace elvane
{
/** What an empty tab shows: the two kinds of work, the recent projects, "Open project…" and the three
    interface languages. Everything it offers goes out through its callbacks; a callback left empty
    makes its part do nothing. */
class StartPage : public juce::Component
{
public:
    StartPage();

    std::function<void()> onChooseAlbum, onChooseFile, onOpenProject;
    std::function<void (Lang)> onChooseLang;
    std::function<void (const juce::File&)> onOpenRecent;
    /** The language whose chip is marked; without it the current one. */
    std::function<Lang()> markedLang;
    /** The recent project paths, newest first. */
    std::function<juce::StringArray()> recent;

    /** Shown under the title when not empty (the tool cannot be found). */
    void setNotice (const juce::String& text);
    const juce::String& notice() const noexcept { return noticeText; }

    static constexpr int maxRecent = 5;
    /** Refills the list from `recent`, keeping the first five, and repaints. */
    void refreshRecent();
    const juce::Array<juce::File>& recentList() const noexcept { return recentFiles; }

    // Hit areas.
    static constexpr int albumCard = 0, fileCard = 1, firstLang = 10, openLink = 20, firstRecent = 30;
    static constexpr int maxContentWidth = 924, margin = 64, cardGap = 20;

    /** Where every part goes for a page of `size` with `recentCount` recent rows. */
    struct Layout
    {
        juce::Rectangle<int> title, notice, cards[2], dropHint, recentHeading, link, none;
        std::vector<juce::Rectangle<int>> rows;
        juce::Rectangle<int> chips[3];
        juce::Point<float> dots[2];
    };
    static Layout layout (juce::Rectangle<int> size, int recentCount);
    /** The hit area under `p` (see the numbers above), or -1. */
    int hitCard (juce::Point<int> p) const;
    int hovered() const noexcept { return hover; }

    void paint (juce::Graphics&) override;
    void resized() override;
    void visibilityChanged() override;
    void mouseMove (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;

    /** Draws one card of the two kinds of work. */
    static void card (juce::Graphics& g,
                      juce::Rectangle<int> r,
                      bool hovered,
                      const juce::String& title,
                      const juce::String& subtitle,
                      const juce::String& description);

private:
    Lang marked() const;
    void paintRecent (juce::Graphics& g);
    void paintLanguages (juce::Graphics& g);

    juce::String noticeText;
    juce::Array<juce::File> recentFiles;
    Layout hits;
    int hover = -1;
};
} // namespace elvane
