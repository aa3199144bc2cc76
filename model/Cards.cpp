/*
 * Reads the intro and outro cards out of a configuration's `video` object and writes edits back
 * member by member. read() normalises what it finds; write() calls read() again on the present
 * configuration and passes only the differing members to put(), which creates a missing card
 * object. Since the comparison is between normalised values, an odd stored value stays untouched
 * until its setting is really changed.
 */
#include "model/Cards.h"

#include "protocol/ConfigSchema.h"

namespace elvane
{
namespace key = protocol::key;
namespace values = protocol::values;

namespace
{
std::string stored (const juce::var& object, const char* name)
{
    const auto v = object.getProperty (name, {});
    return v.isString() ? v.toString().toStdString() : std::string();
}

// Gives what follows the last slash, so "art/logo.png" reads as "logo.png"; a path without a slash
// is returned whole.
juce::String fileNameOf (const juce::var& video, const char* name)
{
    const auto path = video.getProperty (name, {}).toString();
    return path.isEmpty() ? juce::String() : path.fromLastOccurrenceOf ("/", false, false);
}

/** `video.<card>.<name> = value` unless it holds that already; the card object is made when absent. */
bool put (juce::DynamicObject& video, const char* card, const char* name, const juce::var& value)
{
    // A card member that holds something other than an object is replaced as well.
    if (video.getProperty (card).getDynamicObject() == nullptr)
        video.setProperty (card, juce::var (new juce::DynamicObject()));
    auto* c = video.getProperty (card).getDynamicObject();
    const auto old = c->getProperty (name);
    // The type is compared too, because juce::var's == converts between types: a stored 1 equals
    // true but is still replaced by the boolean.
    if (old == value && old.hasSameTypeAs (value))
        return false;
    c->setProperty (name, value);
    return true;
}

constexpr int endScreenStep = 5, endScreenMax = 20;
} // namespace

const std::array<Cards::Switch, 8>& Cards::switches()
{
    // The position ties each switch to its flag: on[i] belongs to entry i here, so a reordering
    // must be matched wherever `on` is indexed.
    static const std::array<Switch, 8> s { { { key::intro, key::bumper },
                                             { key::intro, key::title },
                                             { key::outro, key::tracklist },
                                             { key::outro, key::credits },
                                             { key::outro, key::release },
                                             { key::outro, key::bumper },
                                             { key::outro, key::qr },
                                             { key::outro, key::savePng } } };
    return s;
}

const std::array<const char*, 9>& Cards::textKeys()
{
    static const std::array<const char*, 9> k { key::event, key::price,       key::spec, key::catalog,    key::shop,
                                                key::qrUrl, key::releaseText, key::web,  key::creditsText };
    return k;
}

juce::String Cards::text (const char* k) const
{
    const auto it = texts.find (k);
    return it != texts.end() ? it->second : juce::String();
}

Cards Cards::read (const juce::var& config)
{
    Cards c;
    const auto video = config.getProperty (key::video, {});
    // getProperty on a var that is no object returns the given default, so a configuration without
    // `video` passes through all the reads below and ends in the defaults.
    const auto intro = video.getProperty (key::intro, {}), outro = video.getProperty (key::outro, {});
    for (size_t i = 0; i < switches().size(); ++i)
    {
        // As the tool reads them: only a boolean turns a card off.
        const auto v = video.getProperty (switches()[i].card, {}).getProperty (switches()[i].key, {});
        c.on[i] = v.isBool() ? (bool) v : protocol::defaults::card;
    }
    c.transition = values::cardTransition.oneOf (stored (outro, key::transition));
    c.outroSound = values::outroAudio.oneOf (stored (outro, key::outroAudio));
    const auto end = outro.getProperty (key::endScreenSec, {});
    // Rounds down to a step and then caps: 17 gives 15 and 33 gives 20. Values below 5 and
    // non-numbers leave 0.
    if ((end.isInt() || end.isInt64() || end.isDouble()) && (double) end >= endScreenStep)
        c.endScreenSec = juce::jmin (endScreenMax, (int) ((double) end / endScreenStep) * endScreenStep);
    c.tint = values::logoTint.oneOf (stored (intro, key::logoTint));
    // An unknown value stays empty instead of becoming a default, because empty means that no logo
    // was chosen.
    if (const auto chosen = stored (intro, key::labelLogo); values::labelLogo.has (chosen))
        c.labelLogo = chosen;
    c.motion = values::logoMotion.oneOf (stored (intro, key::logoMotion));
    c.lockup = values::logoLockup.oneOf (stored (intro, key::logoMotionLockup));
    // These two hold bare names without their folder, and write() does not store them.
    c.labelLogoImage = fileNameOf (video, key::labelLogoImage);
    c.logoMotionFile = fileNameOf (video, key::logoMotionFile);
    // No type check here: a price stored as the number 12 reads as "12", and write() leaves the
    // number alone while the text is the same.
    for (auto* k : textKeys())
        c.texts[k] = outro.getProperty (k, {}).toString();
    return c;
}

bool Cards::write (const juce::var& config) const
{
    auto* video = config.getProperty (key::video, {}).getDynamicObject();
    if (config.getDynamicObject() == nullptr || video == nullptr)
        return false;
    const auto now = read (config);
    // Each `|=` below still runs its put() when an earlier one has changed something; a
    // short-circuiting `||` would skip the later writes.
    bool changed = false;
    for (size_t i = 0; i < switches().size(); ++i)
        if (on[i] != now.on[i])
            changed |= put (*video, switches()[i].card, switches()[i].key, on[i]);
    // Compared with the outro's value only, so an intro that differs by itself is brought into
    // line when the transition next changes.
    if (transition != now.transition)
    {
        changed |= put (*video, key::intro, key::transition, transition);
        changed |= put (*video, key::outro, key::transition, transition);
    }
    if (outroSound != now.outroSound)
        changed |= put (*video, key::outro, key::outroAudio, outroSound);
    if (endScreenSec != now.endScreenSec)
        changed |= put (*video, key::outro, key::endScreenSec, endScreenSec);
    if (tint != now.tint)
        changed |= put (*video, key::intro, key::logoTint, tint);
    // An empty choice is not written, so it cannot wipe a stored one.
    if (labelLogo != now.labelLogo && labelLogo.isNotEmpty())
        changed |= put (*video, key::intro, key::labelLogo, labelLogo);
    if (motion != now.motion)
        changed |= put (*video, key::intro, key::logoMotion, motion);
    if (lockup != now.lockup)
        changed |= put (*video, key::intro, key::logoMotionLockup, lockup);
    for (auto* k : textKeys())
        if (text (k) != now.text (k))
            changed |= put (*video, key::outro, k, text (k));
    return changed;
}
} // namespace elvane
