// The tables of protocol/: every value has one name of its own, a name reads back as its value, and anything
// else reads as the table's fallback.
#include "protocol/ConfigSchema.h"
#include "protocol/OutputKinds.h"
#include "protocol/StateMembers.h"
#include "support/ProtocolPrint.h"

#include <gtest/gtest.h>
#include <set>
#include <string>

using namespace elvane::protocol;

namespace
{
// Walks a table by position and takes each value to its name and back through fromName, find and
// oneOf, then tries names the table lacks. N comes from the table's own type, so an entry added to
// a table is covered without a change here.
template <typename E, size_t N>
void expectSound (const char* what, const Choice<E, N>& table)
{
    SCOPED_TRACE (what);
    std::set<std::string> names;
    for (size_t i = 0; i < N; ++i)
    {
        const E value = table.at (i);
        // The insert reports false for a name already in the set, so two values sharing one name
        // fail here.
        EXPECT_TRUE (names.insert (table.name (value)).second) << "the name " << table.name (value) << " twice";
        EXPECT_EQ (table.fromName (table.name (value)), value);
        EXPECT_EQ (table.find (table.name (value)), value);
        EXPECT_STREQ (table.oneOf (table.name (value)), table.name (value));
    }
    // The fallback must itself be an entry, or an unknown name would read as a value that has no
    // name to write back.
    EXPECT_LT (table.indexOf (table.fallback), N);
    // The upper-case probe and the one with a leading space catch matching that folds case or
    // trims. A probe that is a real name in this table is skipped.
    for (const char* other : { "", "unknown", "GLASS", " log" })
        if (names.count (other) == 0)
        {
            EXPECT_EQ (table.fromName (other), table.fallback) << "'" << other << "'";
            // fromName hides an unknown name behind the fallback, while find returns empty, so a
            // caller can tell the two apart.
            EXPECT_FALSE (table.find (other).has_value()) << "'" << other << "'";
        }
}
} // namespace

// Tables are listed by hand, so a new one is checked only once it gets a line here. The text only
// labels failures.
TEST (ProtocolTables, EveryChoiceNamesEachValueOnceAndReadsAnythingElseAsItsFallback)
{
    expectSound ("curve", values::curve);
    expectSound ("loudness mode", values::loudnessMode);
    expectSound ("target", values::target);
    expectSound ("ending", values::ending);
    expectSound ("name order", values::nameOrder);
    expectSound ("beat match", values::beatMatch);
    expectSound ("template", values::videoTemplate);
    expectSound ("font", values::videoFont);
    expectSound ("band style", values::videoStyle);
    expectSound ("background", values::videoBackground);
    expectSound ("logo window", values::logoBg);
    expectSound ("other templates' logo window", values::tplLogoBg);
    expectSound ("aspect", values::aspect);
    expectSound ("resolution", values::resolution);
    expectSound ("card transition", values::cardTransition);
    expectSound ("outro sound", values::outroAudio);
    expectSound ("logo tint", values::logoTint);
    expectSound ("label logo", values::labelLogo);
    expectSound ("logo motion", values::logoMotion);
    expectSound ("logo lockup", values::logoLockup);
    expectSound ("output kind", values::outputKind);
    expectSound ("cover kind", values::coverKind);

    // The one table of an enumeration is the one toName and fromName go by.
    EXPECT_STREQ (toName (Curve::equalPower), "equal_power");
    EXPECT_EQ (fromName<VideoTemplate> ("poster"), VideoTemplate::poster);
    EXPECT_EQ (fromName<LogoMotion> ("spin"), LogoMotion::fade) << "an unknown motion is the first animation";
    // The glass template starts with its logo window, the others without one.
    EXPECT_EQ (values::logoBg.fromName (""), LogoWindow::glass);
    // Both tables hold LogoWindow values but differ in fallback, so the same empty name reads as
    // glass in one and none in the other. Code that reads this setting must pick the table, not
    // just the type.
    EXPECT_EQ (values::tplLogoBg.fromName (""), LogoWindow::none);
}

TEST (ProtocolTables, CardKindsGoByTheNamesTheStillCommandTakes)
{
    const struct
    {
        OutputKind kind;
        const char* card; // "" for a kind that is no card
    } cases[] = {
        { OutputKind::elvane, "" },
        { OutputKind::thumbSingle, "" },
        { OutputKind::cardBumper, "bumper" },
        { OutputKind::cardTitle, "title" },
        { OutputKind::cardTracklist, "tracklist" },
        { OutputKind::cardCredits, "credits" },
        { OutputKind::cardRelease, "release" },
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ (cardName (c.kind), c.card) << toName (c.kind);
        // An empty card text starts with the terminating zero, so this expects isCard to be false
        // for those rows.
        EXPECT_EQ (isCard (c.kind), *c.card != 0) << toName (c.kind);
        if (*c.card != 0)
        {
            EXPECT_EQ (cardNamed (c.card), c.kind);
            // The short name and the full one must stay in step: for cardTitle, the prefix
            // followed by "title" has to equal toName.
            EXPECT_EQ (std::string (values::cardPrefix) + c.card, toName (c.kind));
        }
    }
    EXPECT_FALSE (cardNamed ("card_title").has_value()) << "a card is named without the prefix";
    // Kinds that are no card have an empty card name, so looking up an empty name must not return
    // one of them.
    EXPECT_FALSE (cardNamed ("").has_value());
    for (const auto k : { OutputKind::shorts, OutputKind::singleV })
        EXPECT_TRUE (isVertical (k)) << toName (k);
    for (const auto k : { OutputKind::elvane, OutputKind::single, OutputKind::thumb, OutputKind::cardTitle })
        EXPECT_FALSE (isVertical (k)) << toName (k);
}
