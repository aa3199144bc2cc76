// Where a tab's regions go when the window is small: the video style panel gets its height before the
// preview (album) and before the waveform (single file), each of which shrinks only to its least.
#include "tab/TabLayout.h"

#include <gtest/gtest.h>

using namespace elvane;

TEST (TabLayout, ThePanelsGetTheirHeightFirst)
{
    // The inspector's video page wants 704 pixels; the album body's right column is its height less 78.
    constexpr int wanted = 704;
    struct AlbumCase
    {
        const char* what;
        int bodyHeight, wish, preview;
    } albums[] = {
        { "tall: the preview keeps its 278, the inspector has room to spare", 1200, wanted, 278 },
        { "mid: the preview gives the inspector what it wants", 950, wanted, 950 - 78 - 12 - wanted },
        { "small: the preview at its least, the inspector all the rest", 650, wanted, TabLayout::previewLeast },
        { "no wish: the preview as ever", 650, 0, 278 },
    };
    for (auto& c : albums)
    {
        TabLayout::AlbumTexts texts;
        texts.inspectorWanted = c.wish;
        const auto a = TabLayout::album ({ 0, 64, 1100, c.bodyHeight }, texts);
        EXPECT_EQ (a.preview.getHeight(), c.preview) << c.what;
        EXPECT_EQ (a.inspector.getBottom() + 12, a.preview.getY()) << c.what;
        EXPECT_EQ (a.inspector.getY(), 64 + 12) << c.what;
        if (c.wish > 0 && c.preview > TabLayout::previewLeast && c.preview < 278)
        {
            EXPECT_EQ (a.inspector.getHeight(), c.wish) << c.what;
        }
    }

    struct SingleCase
    {
        const char* what;
        int bodyHeight, wish, wave;
    } singles[] = {
        { "tall: 46 % for the waveform", 1200, 432, 537 },
        { "small: the waveform gives way to the panel", 700, 432, 700 - 32 - 12 - 32 - 8 - 432 },
        { "tiny: the waveform at its least", 560, 432, TabLayout::waveLeast },
        { "no wish: at least 220, as ever", 450, 0, 220 },
    };
    for (auto& c : singles)
    {
        const auto s = TabLayout::single ({ 0, 64, 1100, c.bodyHeight }, c.wish);
        EXPECT_EQ (s.waveform.getHeight(), c.wave) << c.what;
        EXPECT_EQ (s.videoPanel.getBottom(), 64 + c.bodyHeight - 16) << c.what;
        if (c.wish > 0 && c.wave > TabLayout::waveLeast)
        {
            EXPECT_GE (s.videoPanel.getHeight(), c.wish) << c.what;
        }
    }
}
