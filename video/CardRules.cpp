/*
 * Translates between stored card settings and 1-based list items. Each list is a static table,
 * built on first use by pairing the protocol's value names with labels by position, and the item
 * functions go back and forth over those positions. The label logo functions use the same
 * numbering to pick a source and describe it, so the protocol choices, the label tables and Source
 * have to stay in the same order.
 */
#include "video/CardRules.h"

#include "base/i18n/Lang.h"
#include "protocol/ConfigSchema.h"

namespace elvane
{
namespace key = protocol::key;
namespace values = protocol::values;

namespace
{
/** The items of a choice in the tool's order, each value with its text; the texts are as many as the values. */
template <typename E, size_t N>
std::vector<CardRules::Item> itemsOf (const protocol::Choice<E, N>& choice, const std::array<const char*, N>& labels)
{
    std::vector<CardRules::Item> items;
    // Name and label share only an index, so a reordered protocol choice needs its labels
    // reordered too.
    for (size_t i = 0; i < N; ++i)
        items.push_back ({ choice.names[i], labels[i] });
    return items;
}
} // namespace

const std::vector<CardRules::Item>& CardRules::transitions()
{
    static const auto items = itemsOf (values::cardTransition, { "자동 (템플릿에 맞춤)", "페이드", "밀기", "글리치" });
    return items;
}

const std::vector<CardRules::Item>& CardRules::outroSounds()
{
    static const auto items = itemsOf (values::outroAudio, { "마지막 곡을 길게 페이드", "마지막 곡 끝까지", "무음" });
    return items;
}

const std::vector<CardRules::Item>& CardRules::tints()
{
    // Only "auto" is the other item: anything else keeps the logos' colours.
    static const auto items = itemsOf (values::logoTint, { "원래 색 그대로", "글자색 한 가지로 맞추기" });
    return items;
}

const std::vector<CardRules::Item>& CardRules::labelLogos()
{
    // This order has to match Source (2 image, 3 motion, 4 corner), because sourceId returns a
    // position in this list as a Source number.
    static const auto items =
        itemsOf (values::labelLogo, { "Vantaro", "이미지", "모션 영상 (투명 배경)", "하단 로고와 같게" });
    return items;
}

const std::vector<CardRules::Item>& CardRules::lockups()
{
    static const auto items =
        itemsOf (values::logoLockup, { "두 줄 (마크 옆에 이름 두 줄)", "한 줄 (마크 옆에 이름 한 줄)" });
    return items;
}

const std::vector<CardRules::Item>& CardRules::motionStyles()
{
    // The still mark is the list's first item of its own; the animations follow.
    static const auto items = []
    {
        auto all = itemsOf (values::logoMotion,
                            { "None",   "Fade",     "Draw · Stroke", "Draw · Pen", "Draw · Outline", "Draw · Segments",
                              "Glitch", "Audio",    "Pour",          "Slide",      "Assemble",       "Type",
                              "Flip",   "Tracking", "Bounce",        "Zoom",       "Iris",           "Stripes",
                              "Pixel",  "Ink" });
        // The still mark goes only after the pairing, so that each remaining label keeps its own
        // value.
        all.erase (all.begin() + (long) values::logoMotion.indexOf (protocol::LogoMotion::none));
        return all;
    }();
    return items;
}

juce::String CardRules::valueAt (const std::vector<Item>& items, int item)
{
    // Clamped before the subtraction, so 0, a list with nothing selected, gives the first value.
    // The list must not be empty.
    return items[(size_t) juce::jlimit (1, (int) items.size(), item) - 1].value;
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
    // Written as a negation so that NaN, which fails every comparison, also ends at item 1.
    if (!(s >= endScreenStep))
        return 1;
    // 12 seconds give 2 + 1 = item 3, which endScreenSeconds reads back as 10; from 20 seconds on
    // it stays at item 5.
    return juce::jmin (endScreenItems, (int) (s / endScreenStep) + 1);
}

int CardRules::motionItem (const juce::var& value)
{
    // The list is the tool's: the still mark first, then the animations.
    const auto motion = values::logoMotion.fromName (value.isString() ? value.toString().toStdString() : "");
    // Counts in the full protocol choice, still mark included, while motionStyles() leaves it out:
    // the two differ by one position.
    return (int) values::logoMotion.indexOf (motion) + 1;
}

juce::String CardRules::motionValue (int item)
{
    return values::logoMotion.names[(size_t) juce::jlimit (1, (int) values::logoMotion.size(), item) - 1];
}

int CardRules::sourceId (const Cards& cards, bool customCornerLogo)
{
    for (size_t i = 0; i < labelLogos().size(); ++i)
        if (cards.labelLogo == labelLogos()[i].value)
            return (int) i + 1;
    if (cards.logoMotionFile.isNotEmpty())
        return motion;
    return customCornerLogo ? corner : vantaro;
}

juce::String CardRules::logoSourceText (const Cards& cards, int source, int motionItemShown, bool customCornerLogo)
{
    switch (source)
    {
        case corner:
            return customCornerLogo ? U ("하단 로고 (움직임 없음)") + "  ·  " + U ("영상 탭 → 하단 로고에서 바꿈")
                                    : U ("하단 로고가 기본값이라 VTRO 로고 (움직임 없음)");
        case motion:
        {
            const auto& name = cards.logoMotionFile;
            return name.isNotEmpty() ? U ("모션 영상") + " (" + name + ")"
                                     : U ("영상을 아직 안 고름 (기본 VTRO 로고로 들어감)");
        }
        case image:
        {
            const auto& name = cards.labelLogoImage;
            return name.isNotEmpty() ? U ("이미지") + " (" + name + ")"
                                     : U ("이미지를 아직 안 고름 (기본 VTRO 로고로 들어감)");
        }
        default:
            if (motionItemShown <= 1)
                return U ("기본 VTRO 로고 (움직임 없음)");
            // Item 1 is the still mark, so a style's index is the item minus 2: item 3 shows the
            // second style, "Draw · Stroke". The upper clamp keeps a too large item on the last
            // style.
            return U ("기본 VTRO 로고 모션") + " ("
                   + motionStyles()[(size_t) juce::jmin (motionItemShown - 2, (int) motionStyles().size() - 1)].label
                   + ")";
    }
}
} // namespace elvane
