#include "audio/DecodeDamage.h"

#include <algorithm>

namespace elvane
{
DecodeDamage DecodeDamage::judge (const DecodeFacts& f)
{
    DecodeDamage d;
    const bool knownLength = f.lengthExact && f.lengthSec > 0;
    const double shortfall = knownLength ? std::max (0.0, f.lengthSec - f.decodedSec) : 0.0;
    const bool isShort = shortfall > std::max (shortfallSec, shortfallShare * f.lengthSec);
    const bool skipped = f.skippedSec >= skippedSlackSec;
    const bool damageAtEnd = f.damagedPackets > 0 && f.soundAfterDamageSec < resumedSec;
    const bool damageInside = f.damagedPackets > 0 && !damageAtEnd;

    // The end is missing: the decoding gave up, or the audio stopped short of the length, cleanly or on damage.
    if ((isShort && !damageInside) || (f.stoppedEarly && (isShort || !knownLength)))
    {
        d.kind = Kind::CutShort;
        d.readSec = f.decodedSec;
        d.lengthSec = knownLength ? f.lengthSec : 0.0;
        return d;
    }
    if (damageInside || skipped || isShort)
    {
        // What the timestamps skipped, and what the length given says is missing besides.
        d.lostSec = (skipped ? f.skippedSec : 0.0) + shortfall;
        d.kind = d.lostSec >= skippedSlackSec ? Kind::Lost : Kind::Unmeasured;
        return d;
    }
    // Damage only after the last of the audio (trailing junk a player skips too): nothing is missing.
    return d;
}
} // namespace elvane
