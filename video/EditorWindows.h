#pragma once

#include "video/EditorWindow.h"

#include <memory>

namespace elvane
{
class TabPort;

/** Where the cards editor and the YouTube view of a tab are shown: an album's as pages of its
    inspector (made when it first loads), a single file's in a window of their own, one of each at a
    time (a new one replaces the old). The shell owns this and fills its services with it. */
class EditorWindows
{
public:
    explicit EditorWindows (juce::LookAndFeel& laf);
    ~EditorWindows();

    /** Gives an album tab its "Intro & outro" and "Description" pages. */
    void setupPages (TabPort& tab);
    /** The album's "Intro & outro" page, scrolled to the top, or a single file's new cards window. */
    void showCards (TabPort* tab);
    /** The album's "Description" page with its window in front, or a single file's new window. */
    void showYoutube (TabPort* tab);

    /** Deletes both windows (their views hold the tab only weakly, but go first all the same). */
    void closeAll();

    CardsWindow* cardsWindow() const noexcept { return cards.get(); }
    YoutubeWindow* youtubeWindow() const noexcept { return youtube.get(); }

    static constexpr int cardsPage = 2, youtubePage = 3;

private:
    juce::LookAndFeel& laf;
    std::unique_ptr<CardsWindow> cards;
    std::unique_ptr<YoutubeWindow> youtube;

    JUCE_DECLARE_NON_COPYABLE (EditorWindows)
};
} // namespace elvane
