// Joins laid on the beats and levels of their two tracks: the local beat grid, where the incoming start goes and
// at what speed, the level a crossfade holds, and the planner that puts them together.
#include "render/JoinPlan.h"
#include "render/BeatGrid.h"
#include "render/SectionPlan.h"

#include <cmath>
#include <gtest/gtest.h>
#include <random>

using namespace elvane;
using namespace elvane::render;

namespace
{
/** Beats every `period` seconds from `phase` to `until`, each off by up to `jitter` seconds, at a strength;
    with bars of four beats starting at `phase`. */
TrackPulse
pulseOf (double period, double phase, double until, double jitter = 0.004, double strength = 8, uint32_t seed = 3)
{
    // The seed is fixed, so each run gets the same jitter and two calls with the same arguments
    // give the same beats.
    std::mt19937 rng (seed);
    std::uniform_real_distribution<double> off (-jitter, jitter);
    TrackPulse p;
    // The jitter goes on the stored time and not on t, so the errors don't add up and the pulse
    // keeps its period however long the track is.
    for (double t = phase; t < until; t += period)
        p.beats.push_back ({ t + off (rng), strength });
    // Downbeats carry no jitter. With a period of 0.5 and a phase of 0.25 they lie at 0.25, 2.25,
    // 4.25 and so on, each within the jitter of every fourth beat.
    for (double t = phase; t < until; t += 4 * period)
        p.downbeats.push_back (t);
    p.barSeconds = 4 * period;
    return p;
}

/** Demo seconds (from the incoming start) of the beats of a grid heard through its side of a join. */
double distanceToNearest (double x, const std::vector<double>& others)
{
    // With nothing to compare against, this start value is returned, so a check for a small
    // distance fails instead of passing on an empty list.
    double best = 1e9;
    for (double o : others)
        best = std::min (best, std::abs (o - x));
    return best;
}

// Pulse and levels may be left empty, which stands for a track whose beats or loudness are not
// known. The start counts as not set by hand unless the test sets handStart itself.
TrackInput analysed (const std::string& name, double duration, double start, TrackPulse pulse, LevelTrack levels = {})
{
    TrackInput t;
    t.file = name + ".flac";
    t.title = name;
    t.duration = duration;
    t.start = start;
    t.pulse = std::move (pulse);
    t.levels = std::move (levels);
    return t;
}

LevelTrack steadyLevels (double duration, float lufs)
{
    // One value per levelStep seconds, rounded up so that a last partial step has a value too.
    return LevelTrack ((size_t) std::ceil (duration / TrackAnalysis::levelStep), lufs);
}
} // namespace

TEST (BeatGrid, FitsTheTrackedBeatsAndTellsASteadyPulseFromNone)
{
    std::mt19937 rng (11);
    struct Case
    {
        const char* what;
        TrackPulse pulse;
        bool steady;
    };
    // A tracker that slipped onto the off-beats for a stretch, and came back.
    TrackPulse slipped = pulseOf (0.5, 0.25, 40);
    // A quarter second is half a beat here, so the six beats from 20.25 to 22.75 land midway
    // between their neighbours' places. The fit below runs from 14 to 28 s, where 22 of 28 beats
    // stay right.
    for (auto& b : slipped.beats)
        if (b.seconds > 20 && b.seconds < 23)
            b.seconds += 0.25;
    // Rubato: every beat a little longer or shorter than the last, as an orchestra plays.
    TrackPulse rubato;
    std::uniform_real_distribution<double> stretch (0.75, 1.25);
    // The random part is in the step itself, so each gap is 0.375 to 0.625 s and the deviations
    // add up. Unlike the jitter in pulseOf, no single period and phase follow these beats for
    // long.
    for (double t = 0.25; t < 40; t += 0.5 * stretch (rng))
        rubato.beats.push_back ({ t, 8 });
    // The timing is the same as in the first case and only the strength drops, from 8 to 1.5, so
    // the strength alone must make this pulse unsteady.
    TrackPulse faint = pulseOf (0.5, 0.25, 40, 0.004, 1.5);
    TrackPulse sparse = pulseOf (0.5, 0.25, 40);
    // The beats kept are the first five, up to about 2.25 s, which all lie before the 14 s where
    // the fit starts.
    sparse.beats.resize (5);
    const Case cases[] = {
        { "a kick on every beat", pulseOf (0.5, 0.25, 40), true },
        { "a tracker that slipped onto the off-beats", slipped, true },
        { "rubato", rubato, false },
        { "beats no attack marks", faint, false },
        { "too few beats", sparse, false },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        const LocalGrid g = localGrid (c.pulse, 14, 28);
        EXPECT_EQ (g.steady(), c.steady);
        // A grid that is not steady has no period or phase worth checking.
        if (!c.steady)
            continue;
        // The remainder used below is the signed distance to the nearest multiple, so the grid may
        // give any of its beats as its phase: 14.252 - 0.25 = 14.002 leaves 0.002.
        EXPECT_NEAR (g.period, 0.5, 0.002);
        // Every beat of the grid sits on a beat of the music (0.25 + k * 0.5), and so does its downbeat.
        EXPECT_NEAR (std::remainder (g.phase - 0.25, 0.5), 0.0, 0.005);
        EXPECT_NEAR (g.bar, 2.0, 0.01);
        EXPECT_NEAR (std::remainder (g.downbeat - 0.25, 2.0), 0.0, 0.01);
    }
}

// Fits a grid to each track, lets placeBeats choose a shift and a speed for the incoming one, then
// works out independently where the downbeats fall in the demo and compares them.
TEST (BeatPlacement, LaysTheIncomingDownbeatsOnTheOutgoingOnes)
{
    struct Case
    {
        const char* what;
        double outPeriod, inPeriod;
        // For a matched pair this is the incoming period over the outgoing one: 0.48 / 0.5 = 0.96.
        // At about twice the period, one incoming beat spans two outgoing ones: 0.98 / (2 * 0.5) =
        // 0.98. Unmatched pairs keep 1.
        double speed; // expected
        bool matched;
    };
    const Case cases[] = {
        { "the same tempo", 0.5, 0.5, 1.0, true },
        { "incoming 4 % faster", 0.5, 0.48, 0.96, true },
        { "incoming 7 % slower", 0.5, 0.535, 1.07, true },
        { "twice the tempo counts as the same", 0.5, 0.98, 0.98, true },
        { "12 % apart: only at the middle", 0.5, 0.56, 1.0, false },
    };
    // The crossfade ends at 80 s in the outgoing track and at 30 s in the incoming one, so before
    // any shift it covers 74 to 80 s of the first and 24 to 30 s of the second.
    const double overlap = 6, outEnd = 80, inStart = 30;
    for (const auto& c : cases)
        for (double inPhase : { 0.0, 0.11, 0.37 })
        {
            SCOPED_TRACE (std::string (c.what) + ", incoming phase " + std::to_string (inPhase));
            const TrackPulse out = pulseOf (c.outPeriod, 0.2, 120, 0.0);
            TrackPulse in = pulseOf (c.inPeriod, inPhase, 120, 0.0);
            // Four beats of 0.98 s would make a bar of 3.92 s. Two make 1.96 s, close to the
            // outgoing bar of 2 s.
            if (c.inPeriod > 0.9) // a tracker that took every other beat: its bars are two of them
                in.barSeconds = 2 * c.inPeriod;
            // Each grid is fitted on the crossfade plus some context on the side where its track
            // plays alone: before it for the outgoing track, after it for the incoming one.
            const LocalGrid go = localGrid (out, outEnd - overlap - gridContextSec, outEnd);
            const LocalGrid gi = localGrid (in, inStart - overlap, inStart + gridContextSec);
            ASSERT_TRUE (go.steady() && gi.steady());
            const BeatPlacement p = placeBeats (go, outEnd, gi, inStart, overlap);
            EXPECT_EQ (p.matched, c.matched);
            EXPECT_NEAR (p.speed, c.speed, 0.002);
            EXPECT_LT (std::abs (p.shift), gi.bar / 2 + 1e-9) << "less than half a bar either way";
            const double start = inStart + p.shift;
            // At the middle of the crossfade an outgoing downbeat meets an incoming one (or, where their bars differ,
            // the incoming downbeat falls on a bar of the shorter kind).
            const double outDown = go.downbeatNear (outEnd - overlap / 2) - outEnd;
            // An incoming bar lasts gi.bar / p.speed seconds in the demo, so 1.92 s at 0.96 gives
            // 2 s. Where the bars differ, as with 2 and 2.24 s, the shorter is the unit for the
            // remainder below.
            const double unit = std::min (go.bar, gi.bar / p.speed);
            double nearest = 1e9;
            for (int k = -4; k <= 4; ++k)
            {
                // Turns a source second into demo seconds from the end of the crossfade, the same
                // origin as outDown. The middle lies overlap / 2 before that in the demo, which is
                // p.speed times as much in the source. Bars on either side are tried because the
                // nearest downbeat may belong to a neighbouring bar.
                const double x = (gi.downbeatNear (start - p.speed * overlap / 2) + k * gi.bar - start) / p.speed;
                nearest = std::min (nearest, std::abs (std::remainder (x - outDown, unit)));
            }
            EXPECT_LT (nearest, 0.002);
            const double offset = beatOffset (go, outEnd, gi, start, p.speed, overlap);
            if (c.matched)
                EXPECT_LT (offset, 0.002) << "the beats stay together over the whole middle of the crossfade";
            else
                EXPECT_GT (offset, 0.002) << "unmatched tempos drift apart away from the middle";
        }
}

TEST (JoinLevels, AQuietLeadInIsLeftOutUntilTheJoinHoldsItsLevel)
{
    const LevelTrack out = steadyLevels (120, -14.0f);
    LevelTrack quietLead = steadyLevels (120, -14.0f);
    // The incoming track is 13 LU quieter for the 4 s before its start, as a slow introduction is.
    for (size_t i = (size_t) (26 / TrackAnalysis::levelStep); i < (size_t) (30 / TrackAnalysis::levelStep); ++i)
        quietLead[i] = -27.0f;
    // One LU below the outgoing track: a small step in level between two steady tracks must not
    // shorten the crossfade.
    const LevelTrack steady = steadyLevels (120, -15.0f);
    struct Case
    {
        const char* what;
        // A reference, so the level tracks must outlive the table; both are locals declared before
        // it.
        const LevelTrack& in;
        Curve curve;
        bool shortened;
    };
    const Case cases[] = {
        { "steady music either side, log curve", steady, Curve::log, false },
        { "steady music either side, equal power", steady, Curve::equalPower, false },
        { "a quiet lead-in, log curve", quietLead, Curve::log, true },
        { "a quiet lead-in, linear", quietLead, Curve::linear, true },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        // A sag is negative, in LU. The whole crossfade plays 24 to 30 s of the incoming track,
        // and in the quiet case the last 4 of those seconds are at -27.
        const double full = predictedSag (out, 80, c.in, 30, 1.0, 6, c.curve);
        const double chosen = holdingOverlap (out, 80, c.in, 30, 1.0, 6, c.curve);
        EXPECT_EQ (chosen < 6, c.shortened);
        if (!c.shortened)
        {
            // Checks the premise too: the crossfade keeps its 6 s because the predicted sag is
            // within the allowed one.
            EXPECT_GT (full, -allowedSagLu);
            continue;
        }
        EXPECT_LT (full, -3.0) << "the whole crossfade over the quiet lead-in sags";
        EXPECT_GE (chosen, minOverlapSec);
        EXPECT_LE (chosen, 2.0 + 1e-9) << "only the loud part of the lead-in is kept";
        // The shortened crossfade goes back through the same prediction, so the two functions must
        // agree on what counts as holding the level.
        EXPECT_GE (predictedSag (out, 80, c.in, 30, 1.0, chosen, c.curve), -allowedSagLu);
    }
    EXPECT_EQ (holdingOverlap ({}, 80, quietLead, 30, 1.0, 6, Curve::log), 6.0) << "without levels nothing changes";
}

TEST (SectionPlan, BeatMatchedJoinsKeepTheDemoAndMoveOnlyWhatTheSettingAllows)
{
    // Three tracks at 120, 125 and 118 BPM, each with its own phase, the last one with a start set by hand.
    auto tracks = [] (bool thirdByHand)
    {
        // B's start is 30 / 0.48 = 62.5 beats after its first, midway between two beats, so its
        // join can't match without moving it. A's start falls on a downbeat of its own.
        std::vector<TrackInput> t = { analysed ("A", 120, 20.1, pulseOf (0.5, 0.1, 120)),
                                      analysed ("B", 120, 30.33, pulseOf (0.48, 0.33, 120)),
                                      analysed ("C", 120, 40.2, pulseOf (60.0 / 118, 0.05, 120)) };
        t[2].handStart = thirdByHand;
        return t;
    };
    PlanSettings s;
    s.segSec = 20;
    s.fadeSec = 6;
    s.beatMatch = protocol::BeatMatch::off;
    const Plan plain = planSections (tracks (true), s);
    std::vector<TrackInput> bare = tracks (true);
    // Without any beats there is nothing to align, so this plan is the reference for off: the
    // known beats may only show up in the report on the joins, not in the sections.
    for (auto& t : bare)
        t.pulse = {};
    const Plan unanalysed = planSections (bare, s);
    ASSERT_EQ (plain.sections.size(), 3u);
    for (size_t i = 0; i < 3; ++i)
    {
        SCOPED_TRACE (i);
        const auto &p = plain.sections[i], &u = unanalysed.sections[i];
        // The times are compared exactly, without a tolerance, because off must give the very same
        // numbers as a plan without beats.
        EXPECT_EQ (p.start, u.start);
        EXPECT_EQ (p.srcBegin, u.srcBegin);
        EXPECT_EQ (p.srcEnd, u.srcEnd);
        EXPECT_EQ (p.demoBegin, u.demoBegin);
        EXPECT_EQ (p.fadeIn, u.fadeIn);
        EXPECT_EQ (p.fadeOut, u.fadeOut);
        EXPECT_EQ (p.speed, 1.0);
    }
    ASSERT_EQ (plain.joins.size(), 2u);
    for (const auto& j : plain.joins)
    {
        EXPECT_EQ (j.alignment, BeatAlignment::off);
        EXPECT_TRUE (j.flams()) << "left as they are, the two tempos fall apart; the report says so";
    }

    struct Case
    {
        protocol::BeatMatch setting;
        // The third track's start is set by hand. The automatic setting must leave it alone, while
        // on may move it like the others.
        bool thirdAligned;
    };
    for (const Case c : { Case { protocol::BeatMatch::automatic, false }, Case { protocol::BeatMatch::on, true } })
    {
        SCOPED_TRACE (protocol::toName (c.setting));
        s.beatMatch = c.setting;
        const Plan p = planSections (tracks (true), s);
        ASSERT_TRUE (p.error.empty());
        EXPECT_DOUBLE_EQ (p.length, plain.length) << "the demo keeps its length";
        EXPECT_EQ (p.joins[0].alignment, BeatAlignment::matched);
        EXPECT_EQ (p.joins[1].alignment, c.thirdAligned ? BeatAlignment::matched : BeatAlignment::handSet);
        if (!c.thirdAligned)
        {
            EXPECT_EQ (p.sections[2].start, 40.2) << "a start set by hand stays exactly where it is";
        }
        for (size_t j = 0; j < 2; ++j)
        {
            SCOPED_TRACE (j);
            const Join& join = p.joins[j];
            const Section &a = p.sections[j], &b = p.sections[j + 1];
            // The shift is measured from the plain plan's start, in seconds of the incoming track,
            // and a positive one starts later.
            EXPECT_NEAR (b.start - plain.sections[j + 1].start, join.shift, 1e-9);
            EXPECT_DOUBLE_EQ (a.demoEnd(), plain.sections[j].demoEnd()) << "every section keeps its end";
            EXPECT_NEAR (b.demoBegin + b.fadeIn, a.demoEnd(), 1e-9)
                << "the incoming start sits where the crossfade ends";
            EXPECT_NEAR (b.chapter, b.demoBegin + b.fadeIn / 2, 1e-9) << "the track change follows the crossfade";
            // sourceAt takes demo seconds from the section's beginning. Whatever the speed, the
            // end of the fade-in must reach the track's start and the end of the section its
            // srcEnd.
            EXPECT_NEAR (b.sourceAt (b.fadeIn), b.start, 1e-9);
            EXPECT_NEAR (b.sourceAt (b.length()), b.srcEnd, 1e-9);
            if (join.alignment != BeatAlignment::matched)
            {
                EXPECT_EQ (b.speed, 1.0);
                continue;
            }
            EXPECT_LT (std::abs (join.shift), p.sections[j + 1].sectionSec) << "sanity";
            EXPECT_FALSE (join.flams());
            // Heard through the plan: the outgoing beats and the incoming ones, in demo seconds from the start.
            const auto all = tracks (true);
            const auto &ta = all[j], &tb = all[j + 1];
            std::vector<double> incoming;
            for (const auto& beat : tb.pulse.beats)
                if (beat.seconds > b.srcBegin && beat.seconds < b.start)
                    incoming.push_back (-(b.start - beat.seconds) / b.speed);
            int compared = 0;
            for (const auto& beat : ta.pulse.beats)
            {
                // No speed is applied here: the outgoing section is taken to play at its own tempo
                // by its end, even if it was itself brought in at another speed.
                const double x = beat.seconds - a.srcEnd;
                // Only the middle half of the crossfade counts. With a fade of 6 s that is 4.5 to
                // 1.5 s before its end, or about six beats.
                if (x > -0.75 * b.fadeIn && x < -0.25 * b.fadeIn)
                {
                    EXPECT_LT (distanceToNearest (x, incoming), Join::flamShare * 0.5) << "beat at " << x;
                    ++compared;
                }
            }
            // Without this, a plan whose crossfade held no outgoing beats would pass the loop
            // above unchecked.
            EXPECT_GE (compared, 4);
        }
    }
}

TEST (SectionPlan, AQuietLeadInShortensTheCrossfadeAndTheOutgoingSectionHolds)
{
    LevelTrack quiet = steadyLevels (120, -14.0f);
    // The incoming track is quiet from 24 to 29 s, so of the 6 s before its start at 30 only the
    // last second is at full level.
    for (size_t i = (size_t) (24 / TrackAnalysis::levelStep); i < (size_t) (29 / TrackAnalysis::levelStep); ++i)
        quiet[i] = -30.0f;
    // The pulses are empty on purpose, so a change between the two plans can come only from the
    // levels.
    std::vector<TrackInput> t = { analysed ("A", 120, 20, {}, steadyLevels (120, -14.0f)),
                                  analysed ("B", 120, 30, {}, quiet) };
    PlanSettings s;
    s.segSec = 20;
    s.fadeSec = 6;
    s.beatMatch = protocol::BeatMatch::off;
    const Plan before = planSections (t, s);
    s.beatMatch = protocol::BeatMatch::automatic;
    const Plan after = planSections (t, s);
    const Join& j = after.joins[0];
    EXPECT_EQ (j.alignment, BeatAlignment::unsteady) << "no beats known: nothing aligned";
    EXPECT_LT (j.overlap, 6.0);
    // What the crossfade loses is exactly what is cut from the lead-in: an overlap of 1 s would
    // mean a cut of 5 s and a source beginning at 29 s.
    EXPECT_NEAR (j.leadCut, 6.0 - j.overlap, 1e-9);
    const auto &a0 = before.sections[0], &a1 = after.sections[0], &b1 = after.sections[1];
    EXPECT_DOUBLE_EQ (b1.start, 30.0) << "the start stays; only less of the lead-in before it is played";
    EXPECT_NEAR (b1.srcBegin, 30.0 - j.overlap, 1e-9);
    EXPECT_NEAR (a1.sectionSec, a0.sectionSec + j.leadCut, 1e-9) << "the outgoing section holds instead";
    // The outgoing track still ends at the same source second. Its section grows because its fade
    // out begins later, so the demo's length doesn't change.
    EXPECT_DOUBLE_EQ (a1.srcEnd, a0.srcEnd);
    EXPECT_DOUBLE_EQ (after.length, before.length);
    EXPECT_NEAR (b1.chapter, a1.demoEnd() - j.overlap / 2, 1e-9);
}

TEST (SectionPlan, AStartAtTheEdgeOfItsTrackTakesTheDownbeatABarTheOtherWay)
{
    // The incoming start is asked for before its lead-in fits, so the plan presses it against the track's
    // beginning; wherever its downbeats fall, one within a bar leaves the crossfade room and lays the beats.
    PlanSettings s;
    s.segSec = 20;
    s.fadeSec = 6;
    s.beatMatch = protocol::BeatMatch::automatic;
    // The phases are spread over the incoming bar of 4 * 0.48 = 1.92 s, so the nearest downbeat
    // lies sometimes before the start and sometimes after it.
    for (const double phase : { 0.05, 0.3, 0.6, 0.9, 1.2, 1.5, 1.8 })
    {
        SCOPED_TRACE (phase);
        // B asks to start at 2 s, but a 6 s crossfade at a speed of about 0.96 needs some 5.76 s
        // of track before the start.
        const std::vector<TrackInput> t = { analysed ("A", 60, 20, pulseOf (0.5, 0.1, 60)),
                                            analysed ("B", 60, 2.0, pulseOf (0.48, phase, 60)) };
        const Plan p = planSections (t, s);
        ASSERT_TRUE (p.error.empty());
        const Join& join = p.joins[0];
        const Section& b = p.sections[1];
        EXPECT_EQ (join.alignment, BeatAlignment::matched);
        EXPECT_GE (b.srcBegin, 0.0) << "the lead-in lies in the track";
        // The limits are uneven because there is no room towards the beginning: half a bar is 0.96
        // s, and a downbeat that would need an earlier start is replaced by the next one, up to
        // 1.92 s later.
        EXPECT_GT (join.shift, -2 * 0.48) << "earlier by less than half a bar";
        EXPECT_LT (join.shift, 4 * 0.48) << "later by less than a bar";
        EXPECT_FALSE (join.flams()) << join.beatOffset;
    }
}
