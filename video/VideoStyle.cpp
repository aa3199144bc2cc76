/*
 * Translates between a tab's configuration tree and the 1-based items, texts and flags a panel
 * works with. read() fills a VideoStyle from the tree and write() puts it back; both use the same
 * value lists, so an item and its stored word stay paired. On reading, a missing or mistyped
 * member becomes an empty text or a fallback item. Writing changes the caller's tree in place,
 * with the card switches handled last because they depend on what the tree already holds.
 */
#include "video/VideoStyle.h"

#include "protocol/ConfigSchema.h"

namespace elvane
{
namespace key = protocol::key;
namespace values = protocol::values;

namespace
{
template <typename E, size_t N>
juce::StringArray arrayOf (const protocol::Choice<E, N>& list)
{
    juce::StringArray out;
    for (auto* v : list)
        out.add (v);
    return out;
}

/** The band the panel offers first is not the tool's default, so the items keep an order of their own. */
using protocol::BandStyle;
// The configuration stores the name, not the position, so reordering leaves saved files readable.
// It does change what a fixed item number means: the struct's initial styleItem of 3 is spectrum
// in this order.
constexpr std::array<BandStyle, 7> styleItems { BandStyle::bars,  BandStyle::wave, BandStyle::spectrum,
                                                BandStyle::scope, BandStyle::dots, BandStyle::mirror,
                                                BandStyle::none };

// Any other item is written as the wide aspect, an empty selection's 0 included.
constexpr int aspectSquare = 2;
/** Resolution items: 1080p 30, 1080p 60, 4K 30, 4K 60; the even ones are the fast frame rate. */
constexpr int firstUhdItem = 3;
// Works because read() builds the item as 1 or 3 for the size plus 1 for the fast rate: 4K at the
// fast rate is 3 + 1 = 4, which is even and not below firstUhdItem.
constexpr bool isFastItem (int item) { return item % 2 == 0; }

// A number or a boolean under `name` reads like an absent member, as empty text, and so does an
// `object` that is no object at all. Callers have a single case to handle.
juce::String textOf (const juce::var& object, const char* name)
{
    const auto v = object.getProperty (name, {});
    return v.isString() ? v.toString() : juce::String();
}

/** Trimmed text, or null when nothing is left: the tool then falls back to its own choice. */
juce::var trimmedOrNull (const juce::String& text)
{
    const auto t = text.trim();
    return t.isEmpty() ? juce::var() : juce::var (t);
}

// Compares instead of testing for equality: any number above values::fps[0] shows as a fast item,
// and the next write() stores values::fps[1] in its place. A text holding digits does not count as
// a number.
bool isHighFrameRate (const juce::var& fps)
{
    return (fps.isInt() || fps.isInt64() || fps.isDouble()) && (double) fps > values::fps[0];
}

/** `video` inside the configuration, created when it is not an object. */
juce::var objectIn (const juce::var& parent, const char* name)
{
    auto* o = parent.getDynamicObject();
    if (o == nullptr)
        return {};
    if (!o->getProperty (name).isObject())
        o->setProperty (name, juce::var (new juce::DynamicObject()));
    // The var shares the object by reference count, so properties set through the result land in
    // the parent's tree. It is void when the parent is no object.
    return o->getProperty (name);
}
} // namespace

const juce::StringArray& VideoStyle::templates()
{
    static const auto v = arrayOf (values::videoTemplate);
    return v;
}
const juce::StringArray& VideoStyle::fonts()
{
    static const auto v = arrayOf (values::videoFont);
    return v;
}
const juce::StringArray& VideoStyle::styles()
{
    static const auto v = []
    {
        juce::StringArray out;
        for (auto style : styleItems)
            out.add (protocol::toName (style));
        return out;
    }();
    return v;
}
const juce::StringArray& VideoStyle::backgrounds()
{
    static const auto v = arrayOf (values::videoBackground);
    return v;
}
const juce::StringArray& VideoStyle::logoWindows()
{
    static const auto v = arrayOf (values::logoBg);
    return v;
}

// indexOf() is 0-based and gives -1 for a miss, so a match at index 2 becomes item 3. The
// comparison is case-sensitive.
int VideoStyle::itemOf (const juce::StringArray& list, const juce::String& stored, int fallback)
{
    const int i = list.indexOf (stored);
    return i >= 0 ? i + 1 : fallback;
}

juce::String VideoStyle::valueAt (const juce::StringArray& list, int item)
{
    return juce::isPositiveAndNotGreaterThan (item, list.size()) ? list[item - 1] : list[0];
}

// anyCard() and write() both walk this list, so a switch added here is read and written alike. A
// switch is identified by the pair: key::bumper appears under both the intro and the outro.
const std::array<VideoStyle::CardKey, 6>& VideoStyle::cardKeys()
{
    static const std::array<CardKey, 6> k { { { key::intro, key::bumper },
                                              { key::intro, key::title },
                                              { key::outro, key::tracklist },
                                              { key::outro, key::credits },
                                              { key::outro, key::release },
                                              { key::outro, key::bumper } } };
    return k;
}

// False needs all six entries to be booleans that differ from the default. A configuration without
// a `video` group gives true at the first pair, since the lookups on a void var yield void again.
bool VideoStyle::anyCard (const juce::var& video)
{
    for (auto [group, name] : cardKeys())
    {
        // As the tool reads them: only a boolean turns a card off; anything else is its default.
        const auto v = video.getProperty (group, {}).getProperty (name, {});
        if (!v.isBool() || (bool) v == protocol::defaults::card)
            return true;
    }
    return false;
}

VideoStyle VideoStyle::read (const juce::var& config)
{
    VideoStyle s;
    const auto video = config.getProperty (key::video, {});
    s.single = textOf (config, key::mode) == protocol::singleMode;
    s.album = textOf (config, key::album);
    s.artist = textOf (video, key::artist);
    s.subtitle = textOf (video, key::subtitle);
    s.date = textOf (video, key::date);
    // Two fallbacks: an unknown style takes the item of the tool's default name, wherever
    // styleItems places it, and item 1 applies if that name is not in the list either.
    s.styleItem =
        itemOf (styles(), textOf (video, key::style), itemOf (styles(), values::videoStyle.fallbackName(), 1));
    s.backgroundItem = itemOf (backgrounds(), textOf (video, key::background), 1);
    const auto glass = textOf (video, key::logoBg), other = textOf (video, key::tplLogoBg);
    s.glassLogoWindow = values::logoBg.oneOf (glass.toStdString());
    s.otherLogoWindow = values::tplLogoBg.oneOf (other.toStdString());
    s.templateItem = itemOf (templates(), textOf (video, key::videoTemplate), 1);
    s.fontItem = itemOf (fonts(), textOf (video, key::font), 1);
    s.aspectItem = textOf (video, key::aspect) == values::aspect.name (protocol::Aspect::square) ? aspectSquare : 1;
    s.resolutionItem =
        (textOf (video, key::resolution) == values::resolution.name (protocol::Resolution::uhd) ? firstUhdItem : 1)
        + (isHighFrameRate (video.getProperty (key::fps, {})) ? 1 : 0);
    s.cornerLogoCustom = textOf (video, key::logo).isNotEmpty();
    s.backgroundLogoCustom = textOf (video, key::bgLogo).isNotEmpty();
    s.cardsOn = anyCard (video);
    return s;
}

void VideoStyle::write (const juce::var& config) const
{
    auto* c = config.getDynamicObject();
    if (c == nullptr)
        return;
    c->setProperty (key::album, album);
    // `config` is known to be an object here, so this is the group inside the caller's tree, not a
    // copy.
    const auto video = objectIn (config, key::video);
    auto* v = video.getDynamicObject();
    v->setProperty (key::artist, trimmedOrNull (artist));
    v->setProperty (key::subtitle, trimmedOrNull (subtitle));
    v->setProperty (key::videoTemplate, valueAt (templates(), templateItem));
    v->setProperty (key::style, valueAt (styles(), styleItem));
    v->setProperty (key::background, valueAt (backgrounds(), backgroundItem));
    // No field stands for the layout and read() ignores it; each write replaces what was stored
    // with this constant.
    v->setProperty (key::layout, values::layoutGallery);
    v->setProperty (key::logoBg, glassLogoWindow);
    v->setProperty (key::tplLogoBg, otherLogoWindow);
    v->setProperty (key::date, trimmedOrNull (date));
    v->setProperty (key::font, valueAt (fonts(), fontItem));
    v->setProperty (
        key::aspect,
        values::aspect.name (aspectItem == aspectSquare ? protocol::Aspect::square : protocol::Aspect::wide));
    v->setProperty (key::resolution,
                    values::resolution.name (resolutionItem >= firstUhdItem ? protocol::Resolution::uhd
                                                                            : protocol::Resolution::hd));
    v->setProperty (key::fps, values::fps[isFastItem (resolutionItem) ? 1 : 0]);

    // With the title card off and the others on, anyCard() is true and equals cardsOn, so nothing
    // is written. Turning the master switch off makes them differ and sets all six to false;
    // turning it on again sets all six to true.
    if (single || cardsOn == anyCard (video))
        return; // the switches set one by one stay as they are
    for (auto [group, name] : cardKeys())
        objectIn (video, group).getDynamicObject()->setProperty (name, cardsOn);
}

void VideoStyle::setLogoWindow (const juce::String& value)
{
    (templateItem == 1 ? glassLogoWindow : otherLogoWindow) = value;
}

// Follows templateItem through logoWindow(), so it has to be asked again after the template or its
// window changes. With the window at none both buttons are off, even when the logo is the user's
// own.
VideoStyle::LogoRow VideoStyle::logoRow() const
{
    LogoRow r;
    const auto& window = logoWindow();
    r.windowItem = itemOf (logoWindows(), window, 1);
    const bool shown = window != values::logoBg.name (protocol::LogoWindow::none);
    r.changeEnabled = shown;
    r.defaultEnabled = shown && backgroundLogoCustom;
    return r;
}
} // namespace elvane
