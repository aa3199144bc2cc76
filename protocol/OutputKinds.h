#pragma once

// The kinds of output the tool makes and draws stills of, as the previews, the video window and the job
// recipes name them. Header-only and free of dependencies.

#include "protocol/Choice.h"

#include <string_view>

namespace elvane::protocol
{
enum class OutputKind
{
    elvane,      // the album's video
    shorts,      // the vertical Short
    single,      // one track's video (a single file's video)
    singleV,     // one track's vertical video
    thumb,       // the album's thumbnail
    thumbSingle, // a track's (a single file's) thumbnail
    cardBumper,  // the intro and outro cards of the album's video
    cardTitle,
    cardTracklist,
    cardCredits,
    cardRelease
};

namespace values
{
constexpr Choice<OutputKind, 11> outputKind { { "elvane",
                                                "shorts",
                                                "single",
                                                "single_v",
                                                "thumb",
                                                "thumb_single",
                                                "card_bumper",
                                                "card_title",
                                                "card_tracklist",
                                                "card_credits",
                                                "card_release" },
                                              OutputKind::elvane };
/** A card's kind is this and the card's name ("bumper", "title", ...), the name `still --card` takes. */
constexpr std::string_view cardPrefix = "card_";
} // namespace values

constexpr const auto& choiceOf (OutputKind) { return values::outputKind; }

constexpr bool isCard (OutputKind k) { return k >= OutputKind::cardBumper; }
constexpr bool isThumbnail (OutputKind k) { return k == OutputKind::thumb || k == OutputKind::thumbSingle; }
/** A picture of one track rather than of the album. */
constexpr bool isPerTrack (OutputKind k) { return k == OutputKind::single || k == OutputKind::singleV; }
constexpr bool isVertical (OutputKind k) { return k == OutputKind::shorts || k == OutputKind::singleV; }

/** A card kind's name without the prefix ("bumper" for cardBumper); empty for the other kinds. */
constexpr std::string_view cardName (OutputKind k)
{
    return isCard (k) ? std::string_view (values::outputKind.name (k)).substr (values::cardPrefix.size())
                      : std::string_view();
}

/** The card kind `still --card` names by `name`; none for anything else. */
constexpr std::optional<OutputKind> cardNamed (std::string_view name)
{
    for (auto k : { OutputKind::cardBumper,
                    OutputKind::cardTitle,
                    OutputKind::cardTracklist,
                    OutputKind::cardCredits,
                    OutputKind::cardRelease })
        if (cardName (k) == name)
            return k;
    return std::nullopt;
}
} // namespace elvane::protocol
