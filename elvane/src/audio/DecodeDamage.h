#pragma once

namespace elvane
{
/** What reading a file from start to end ran into, as the decoder counted it. */
struct DecodeFacts
{
    double lengthSec = 0;           ///< the length the file gives for itself (0: unknown)
    bool lengthExact = false;       ///< that length is the file's own (not guessed from its bit rate)
    double decodedSec = 0;          ///< what came out, silence put in for skipped stretches included
    double skippedSec = 0;          ///< stretches the file's timestamps jumped over (lost pages or frames)
    int damagedPackets = 0;         ///< packets that could not be decoded
    double soundAfterDamageSec = 0; ///< audio decoded after the last damaged packet (all of it when none)
    bool stoppedEarly = false;      ///< the decoder gave up before the end (too much damage, a read error)
};

/** Whether a file is damaged, and how it shows: cut short (the end is missing) or with audio lost in it. */
struct DecodeDamage
{
    enum class Kind
    {
        None,
        CutShort,  ///< readSec of lengthSec could be read (lengthSec 0: the length is unknown)
        Lost,      ///< lostSec could not be decoded, the rest could
        Unmeasured ///< packets could not be decoded, but how much audio they held is unknown
    };
    Kind kind = Kind::None;
    double readSec = 0, lengthSec = 0, lostSec = 0;

    bool damaged() const { return kind != Kind::None; }

    /** A file whose audio ends this much (seconds, or this share of its length) before the length it gives
        is short; less is what encoders pad and round. */
    static constexpr double shortfallSec = 0.25, shortfallShare = 0.01;
    /** Damage followed by this much good audio (seconds) lies inside the file; less, at its end. */
    static constexpr double resumedSec = 1.0;
    /** Skipped stretches shorter than this in all are timestamp rounding, not lost audio. */
    static constexpr double skippedSlackSec = 0.05;

    static DecodeDamage judge (const DecodeFacts& facts);
};
} // namespace elvane
