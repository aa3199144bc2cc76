/*
 * Paints a centred panel of help items, each a bold title beside a wrapped text. The height
 * depends on how the texts break, so box() lays out every text to measure it and paint() lays them
 * out again to draw. Both use textLayout with the same width, so the measured and the drawn
 * heights of an item agree. No layout is cached, so a new size or language takes effect at the
 * next paint.
 */
#include "app/HelpOverlay.h"

#include "base/brand/Palette.h"
#include "base/i18n/Lang.h"
#include "base/i18n/LineBreak.h"

namespace elvane
{
namespace
{
namespace colours = brand::colours;
constexpr float textPoints = 13.5f;
} // namespace

// Long texts are written as adjacent literals, which join without a gap, so a space at a break has
// to stand inside one of the pieces.
std::vector<std::pair<juce::String, juce::String>> HelpOverlay::items()
{
    return {
        { U ("시작"),
          U ("Elvane 만들기는 앨범 폴더, 음악 비주얼 영상 제작은 음원 파일 하나를 엶. 창에 끌어다 놓아도 됨. 열면 바로 "
             "하이라이트 후보를 찾아 줌.") },
        { U ("시작점"),
          U ("파형 위 칩 = 후보 고르기, 파형 아래 손잡이 = 시작점 직접 정하기, 파형 클릭 = 그 위치부터 듣기. 소리가 "
             "크면 오른쪽 아래 볼륨으로 줄임.") },
        { U ("만들기"),
          U ("헤더의 렌더(곡 하나는 만들기)로 시작. 영상·숏츠에 체크하면 이어서 만듦. 작업 중엔 같은 버튼이 ■ "
             "중지로 바뀜.") },
        { U ("배경 로고"),
          U ("배경에 크게 깔리는 유리 창 모양. (기본) = Vantaro 마크, (직접) = 내가 고른 PNG. 투명 배경 PNG 의 "
             "불투명한 "
             "부분이 창이 됨.") },
        { U ("하단 로고"),
          U ("영상 구석에 작게 들어가는 레이블 로고 (가로 영상은 오른쪽 아래, 숏츠는 오른쪽 위). (기본) = Vantaro "
             "마크, "
             "(직접) = 내가 고른 PNG.") },
        { U ("영상 창"),
          U ("헤더의 영상 버튼 (음악 비주얼 영상은 미리보기 칸의 크게 보기). 종류별 미리보기, 만들기, AE로 내보내기, "
             "타임스탬프 복사.") },
        { U ("결과물"),
          U ("결과 폴더에 음원·영상·썸네일·타임스탬프만 저장. 같은 이름이 이미 있으면 덮어쓰기 / 기존 파일 보관 / "
             "취소를 물어봄.") },
        // The command-key text; on this desktop it reads with Ctrl.
        { U ("단축키"),
          U ("Space 미리듣기 재생/정지 · ⌘Z 되돌리기 · ⇧⌘Z 다시 하기 · ⌘T 새 탭 · ⌘W 탭 닫기 · ⌃Tab 다음 탭 · ⌘1~9 "
             "N번째 탭") },
    };
}

int HelpOverlay::titleColumn() const
{
    // Korean titles are short; the others need more room, taken from the texts.
    return currentLang() == Lang::ko ? 96 : 136;
}

juce::TextLayout HelpOverlay::textLayout (const juce::String& text, float width)
{
    // Broken here by the language's rules: JUCE's layout breaks only at spaces, which leaves Japanese
    // running past the box and splits nothing but whole phrases.
    const juce::Font font (textPoints);
    juce::AttributedString s;
    // The wrapped lines are joined with line feeds, which the layout keeps as breaks. The floor of
    // 1 matters when the overlay is very narrow: at a width of 200, textWidth() gives 120 - 64 -
    // 96 = -40 in Korean.
    s.append (linebreak::wrap (text, font, juce::jmax (1.0f, width)).joinIntoString ("\n"), font, colours::secondary);
    s.setLineSpacing (lineSpacing);
    s.setWordWrap (juce::AttributedString::byWord);
    juce::TextLayout layout;
    layout.createLayout (s, juce::jmax (1.0f, width));
    return layout;
}

// At an overlay width of 1100 this is 760 - 64 - 96 = 600 in Korean and 560 in the other
// languages.
int HelpOverlay::textWidth() const { return juce::jmin (maxWidth, getWidth() - 80) - 2 * padding - titleColumn(); }

juce::Rectangle<int> HelpOverlay::box() const
{
    const int width = juce::jmin (maxWidth, getWidth() - 80);
    const float textWidth = (float) this->textWidth();
    int height = 2 * padding + titleHeight;
    const auto list = items();
    // Gaps stand between items only: eight items add seven gaps, 126 in all, to the 108 for
    // padding and heading.
    for (size_t i = 0; i < list.size(); ++i)
        height +=
            (int) std::ceil (textLayout (list[i].second, textWidth).getHeight()) + (i + 1 < list.size() ? itemGap : 0);
    // Keeps 30 free above and below; the close hint, drawn below the box, needs 26 of them.
    height = juce::jmin (height, getHeight() - 60);
    return juce::Rectangle<int> (juce::jmax (0, width), juce::jmax (0, height))
        .withCentre (getLocalBounds().getCentre());
}

void HelpOverlay::paint (juce::Graphics& g)
{
    paintFrame (g);
    const auto b = box();
    auto inner = b.reduced (padding);
    g.setColour (colours::text);
    g.setFont (juce::Font (20.0f, juce::Font::bold));
    g.drawText (U ("사용 방법"),
                inner.removeFromTop (titleHeight).withTrimmedBottom (14),
                juce::Justification::centredLeft,
                true);

    const int column = titleColumn();
    // The same width as textWidth(), reached from the box: a change to one must be made to the
    // other, or the texts break differently from how they were measured.
    const float textWidth = (float) (inner.getWidth() - column);
    for (const auto& [title, text] : items())
    {
        const auto layout = textLayout (text, textWidth);
        const int h = (int) std::ceil (layout.getHeight());
        g.setColour (colours::text);
        g.setFont (juce::Font (textPoints, juce::Font::bold));
        g.drawText (title, inner.getX(), inner.getY(), column - 12, 20, juce::Justification::topLeft, true);
        layout.draw (
            g, juce::Rectangle<float> ((float) (inner.getX() + column), (float) inner.getY(), textWidth, (float) h));
        inner.removeFromTop (h + itemGap);
    }

    paintCloseHint (
        g, { b.getX(), b.getBottom() + 8, b.getWidth(), 18 }, juce::Justification::centredRight, colours::dimmed);
}
} // namespace elvane
