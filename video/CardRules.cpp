#include "video/CardRules.h"

#include "base/i18n/Lang.h"

namespace elvane
{
namespace
{
constexpr const char* noMotion = "none";
} // namespace

const std::vector<CardRules::Item>& CardRules::transitions()
{
    static const std::vector<Item> items {
        { "auto", "자동 (템플릿에 맞춤)" }, { "fade", "페이드" }, { "slide", "밀기" }, { "glitch", "글리치" }
    };
    return items;
}

const std::vector<CardRules::Item>& CardRules::outroSounds()
{
    static const std::vector<Item> items { { "long_fade", "마지막 곡을 길게 페이드" },
                                           { "continue", "마지막 곡 끝까지" },
                                           { "silence", "무음" } };
    return items;
}

const std::vector<CardRules::Item>& CardRules::tints()
{
    // Only "auto" is the other item: anything else keeps the logos' colours.
    static const std::vector<Item> items { { "none", "원래 색 그대로" }, { "auto", "글자색 한 가지로 맞추기" } };
    return items;
}

const std::vector<CardRules::Item>& CardRules::labelLogos()
{
    static const std::vector<Item> items { { "vtro", "Vantaro" },
                                           { "image", "이미지" },
                                           { "motion", "모션 영상 (투명 배경)" },
                                           { "corner", "하단 로고와 같게" } };
    return items;
}

const std::vector<CardRules::Item>& CardRules::lockups()
{
    static const std::vector<Item> items { { "stacked", "두 줄 (마크 옆에 이름 두 줄)" },
                                           { "inline", "한 줄 (마크 옆에 이름 한 줄)" } };
    return items;
}

const std::vector<CardRules::Item>& CardRules::motionStyles()
{
    static const std::vector<Item> items {
        { "fade", "Fade" },
        { "draw-stroke", "Draw · Stroke" },
        { "draw-pen", "Draw · Pen" },
        { "draw-outline", "Draw · Outline" },
        { "draw-segments", "Draw · Segments" },
        { "glitch", "Glitch" },
        { "audio", "Audio" },
        { "pour", "Pour" },
        { "slide", "Slide" },
        { "assemble", "Assemble" },
        { "type", "Type" },
        { "flip", "Flip" },
        { "tracking", "Tracking" },
        { "bounce", "Bounce" },
        { "zoom", "Zoom" },
        { "iris", "Iris" },
        { "stripes", "Stripes" },
        { "pixel", "Pixel" },
        { "ink", "Ink" },
    };
    return items;
}

int CardRules::itemOf (const std::vector<Item>& items, const juce::var& value)
{
    if (value.isString())
        for (size_t i = 0; i < items.size(); ++i)
            if (value.toString() == items[i].value)
                return (int) i + 1;
    return 1;
}

int CardRules::endScreenItem (const juce::var& seconds)
{
    if (!(seconds.isInt() || seconds.isInt64() || seconds.isDouble()))
        return 1;
    const double s = seconds;
    if (!(s >= endScreenStep))
        return 1;
    return juce::jmin (endScreenItems, (int) (s / endScreenStep) + 1);
}

int CardRules::motionItem (const juce::var& value)
{
    if (value.toString() == noMotion && value.isString())
        return 1;
    const auto& styles = motionStyles();
    for (size_t i = 0; i < styles.size(); ++i)
        if (value.isString() && value.toString() == styles[i].value)
            return (int) i + 2;
    return 2;
}

juce::String CardRules::motionValue (int item)
{
    const auto& styles = motionStyles();
    if (item <= 1)
        return noMotion;
    return styles[(size_t) juce::jmin (item - 2, (int) styles.size() - 1)].value;
}

juce::String CardRules::fileNameOf (const juce::var& video, const char* key)
{
    const auto path = video.getProperty (key, {}).toString();
    return path.isEmpty() ? juce::String() : path.fromLastOccurrenceOf ("/", false, false);
}

int CardRules::sourceId (const juce::var& video, bool customCornerLogo)
{
    const auto chosen = card (video, "intro").getProperty ("label_logo", {});
    if (chosen.isString())
        for (size_t i = 0; i < labelLogos().size(); ++i)
            if (chosen.toString() == labelLogos()[i].value)
                return (int) i + 1;
    if (video.getProperty ("logo_motion_file", {}).toString().isNotEmpty())
        return motion;
    return customCornerLogo ? corner : vantaro;
}

juce::String CardRules::logoSourceText (const juce::var& video, int source, int motionItemShown, bool customCornerLogo)
{
    switch (source)
    {
        case corner:
            return customCornerLogo ? U ("하단 로고 (움직임 없음)") + "  ·  " + U ("영상 탭 → 하단 로고에서 바꿈")
                                    : U ("하단 로고가 기본값이라 VTRO 로고 (움직임 없음)");
        case motion:
        {
            const auto name = fileNameOf (video, "logo_motion_file");
            return name.isNotEmpty() ? U ("모션 영상") + " (" + name + ")"
                                     : U ("영상을 아직 안 고름 (기본 VTRO 로고로 들어감)");
        }
        case image:
        {
            const auto name = fileNameOf (video, "label_logo_image");
            return name.isNotEmpty() ? U ("이미지") + " (" + name + ")"
                                     : U ("이미지를 아직 안 고름 (기본 VTRO 로고로 들어감)");
        }
        default:
            if (motionItemShown <= 1)
                return U ("기본 VTRO 로고 (움직임 없음)");
            return U ("기본 VTRO 로고 모션") + " ("
                   + motionStyles()[(size_t) juce::jmin (motionItemShown - 2, (int) motionStyles().size() - 1)].label
                   + ")";
    }
}
} // namespace elvane
