#include "video/Fonts.h"
#include "video/TextRenderer.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <numeric>

using namespace elvane::video;

namespace
{
TextStyle wrapping (double width, int lines = 8)
{
    TextStyle st;
    st.families = fonts::familiesFor (elvane::protocol::VideoFont::outfit);
    st.size = 40;
    st.maxWidth = width;
    st.maxLines = lines;
    return st;
}

std::string joined (const std::vector<std::string>& parts)
{
    return std::accumulate (parts.begin(), parts.end(), std::string());
}

/** Where a text's lines begin, as byte offsets into it. */
std::vector<size_t> lineStarts (const std::vector<std::string>& lines)
{
    std::vector<size_t> starts;
    size_t at = 0;
    for (const auto& l : lines)
    {
        starts.push_back (at);
        at += l.size();
    }
    return starts;
}
} // namespace

// Japanese wraps between phrases and Korean between words; neither splits a word over two lines as long as
// the word fits a line. Chinese (kanji without kana) may still break between any two characters.
TEST (TextLines, CjkTitlesWrapBetweenWordsAtEveryWidth)
{
    struct Case
    {
        std::vector<std::string> words; // the text, cut where a line may begin
        bool anywhere = false;          // no word of it may be split
    };
    const Case cases[] = {
        { { "響く", "夜明けの", "街を", "歩いて", "帰る" } },
        { { "キラキラな", "東京タワーの", "夜" } },
        { { "새벽의 ", "노래는 ", "끝나지 ", "않는다" } },
        { { "夜明けの", "街 ", "Night ", "Walk" } },
    };
    TextRenderer text;
    for (const auto& c : cases)
    {
        const std::string all = joined (c.words);
        SCOPED_TRACE (all);
        const auto allowed = lineStarts (c.words);
        double widest = 0, h = 0;
        for (const auto& w : c.words)
        {
            double ww = 0;
            text.measure (w, wrapping (0), ww, h);
            widest = std::max (widest, ww);
        }
        double whole = 0;
        text.measure (all, wrapping (0), whole, h);
        for (double width = widest + 2; width < whole; width += 9)
        {
            const auto lines = text.lines (all, wrapping (width));
            ASSERT_EQ (joined (lines), all) << "nothing is lost or cut at " << width;
            EXPECT_GT (lines.size(), 1u);
            for (const size_t start : lineStarts (lines))
                EXPECT_NE (std::find (allowed.begin(), allowed.end(), start), allowed.end())
                    << "a line begins inside a word at " << width << " px: " << all.substr (start);
        }
    }

    // A phrase wider than the line is still broken, between characters.
    const auto narrow = text.lines ("夜明けの街を", wrapping (90));
    EXPECT_EQ (joined (narrow), "夜明けの街を");
    EXPECT_GE (narrow.size(), 3u);
    // Kanji alone keeps the default: any two characters may part.
    EXPECT_GE (text.lines ("夜明之城市漫步回家", wrapping (130)).size(), 3u);
}

TEST (TextLines, BalancedHeadingsLeaveNoWordAlone)
{
    TextRenderer text;
    auto st = wrapping (0);
    st.upper = true;
    st.letterSpacing = 7;
    const std::string album = "Chronicles of the Hidden Realms, Vol. 02";
    double whole = 0, h = 0;
    text.measure (album, st, whole, h);
    // Just too narrow for one line: left as it comes, the last word stands alone.
    st.maxWidth = std::round (whole * 0.9);
    st.maxLines = 2;
    const auto plain = text.lines (album, st);
    ASSERT_EQ (plain.size(), 2u);
    st.balanced = true;
    const auto even = text.lines (album, st);
    ASSERT_EQ (even.size(), 2u);
    EXPECT_EQ (joined (even), album);
    const auto width = [&] (const std::string& s)
    {
        TextStyle one = st;
        one.maxWidth = 0;
        double w = 0, hh = 0;
        text.measure (s, one, w, hh);
        return w;
    };
    EXPECT_LT (width (plain.back()), whole * 0.2) << "the unbalanced fixture leaves a short last line";
    EXPECT_GT (width (even.back()), whole * 0.35) << even.front() << " / " << even.back();
    // Balancing never costs a line, nor cuts what fitted.
    EXPECT_TRUE (text.fits (album, st));
    st.maxWidth = whole + 10;
    EXPECT_EQ (text.lines (album, st).size(), 1u);
}
