/*
 * Holds the rules for preview stills in the pane and the video window: which kinds a source
 * offers, how long to wait before a still, and the arguments and file name it is drawn with. The
 * functions keep no state; each answer follows from the arguments, so they can be called in any
 * order. A kind travels as its key, and cards are told from the rest by isCard.
 */
#include "video/PreviewRules.h"

#include "base/i18n/Lang.h"
#include "protocol/Commands.h"

namespace elvane
{
namespace
{
using protocol::OutputKind;

/** The key the tool knows a kind by. */
juce::String keyOf (OutputKind k) { return protocol::toName (k); }

constexpr int afterEditMs = 700, afterReloadMs = 300, paneAfterTrackMs = 250, windowAfterTrackMs = 200;

/** The wait before a still, restarted by each event; the pane and the window differ only after a track change. */
int delayMs (PreviewRules::Event e, int afterTrackMs)
{
    using Event = PreviewRules::Event;
    // No default label, so the compiler can warn about a new event left out; chosen breaks out to
    // 0 and is drawn at once.
    switch (e)
    {
        case Event::edited:
            return afterEditMs;
        case Event::stateLoaded:
        case Event::arranged:
            return afterReloadMs;
        case Event::trackChanged:
            return afterTrackMs;
        case Event::chosen:
            break;
    }
    return 0;
}
} // namespace

PreviewKinds PreviewRules::albumKinds()
{
    return { { keyOf (OutputKind::elvane), U ("영상") },
             { keyOf (OutputKind::shorts), U ("세로 숏츠") },
             { keyOf (OutputKind::thumb), U ("썸네일") } };
}

PreviewKinds PreviewRules::singleKinds()
{
    return { { keyOf (OutputKind::single), U ("가로 영상") },
             { keyOf (OutputKind::shorts), U ("세로 숏츠") },
             { keyOf (OutputKind::thumbSingle), U ("썸네일") } };
}

PreviewKinds PreviewRules::cardKinds()
{
    return { { keyOf (OutputKind::cardBumper), U ("레이블 로고") },
             { keyOf (OutputKind::cardTitle), U ("타이틀") },
             { keyOf (OutputKind::cardTracklist), U ("트랙 목록") },
             { keyOf (OutputKind::cardCredits), U ("크레딧") },
             { keyOf (OutputKind::cardRelease), U ("발매 정보") } };
}

PreviewKinds PreviewRules::windowKinds (bool single)
{
    if (single)
        return singleKinds();
    PreviewKinds k { { keyOf (OutputKind::elvane), U ("Elvane 영상") },
                     { keyOf (OutputKind::shorts), U ("세로 숏츠") },
                     { keyOf (OutputKind::single), U ("이 곡 영상") },
                     { keyOf (OutputKind::singleV), U ("이 곡 세로") },
                     { keyOf (OutputKind::thumb), U ("썸네일") } };
    for (auto& card : cardKinds())
        k.push_back (card);
    return k;
}

// Maps a still's kind to that of a job: a card becomes elvane and thumbSingle becomes thumb, while
// other keys pass unchanged.
juce::String PreviewRules::jobKind (const juce::String& kind)
{
    if (isCard (kind))
        return keyOf (OutputKind::elvane);
    if (kind == keyOf (OutputKind::thumbSingle))
        return keyOf (OutputKind::thumb);
    return kind;
}

juce::StringArray PreviewRules::keysOf (const PreviewKinds& kinds)
{
    juce::StringArray keys;
    for (auto& k : kinds)
        keys.add (k.key);
    return keys;
}

int PreviewRules::paneDelayMs (Event e) { return delayMs (e, paneAfterTrackMs); }

int PreviewRules::windowDelayMs (Event e) { return delayMs (e, windowAfterTrackMs); }

juce::StringArray PreviewRules::stillArgs (const Still& s)
{
    namespace flag = protocol::flag;
    juce::StringArray a { protocol::command::still, s.source.getFullPathName(), flag::out, s.outDir.getFullPathName() };
    // A card goes under its own flag with cardPrefix cut off its key; the rest keep the whole key
    // under flag::kind.
    if (isCard (s.kind))
        a.addArray ({ flag::card, s.kind.substring ((int) std::strlen (cardPrefix)) });
    else
        a.addArray ({ flag::kind, s.kind });
    a.addArray ({ flag::json,
                  s.sideFile.getFullPathName(),
                  flag::png,
                  s.png.getFullPathName(),
                  flag::progress,
                  flag::progressJson });
    // 0 means no track is named, so the flag is left out; inlineTrack returns 0 for that purpose.
    if (s.track > 0)
        a.addArray ({ flag::track, juce::String (s.track) });
    return a;
}

// An album's shorts with track 3 selected gives 3; its thumb or a card gives 0, as does a
// selection of -1 or a single file.
int PreviewRules::inlineTrack (const juce::String& kind, bool album, int selectedTrack)
{
    if (!album || kind == keyOf (OutputKind::thumb) || isCard (kind))
        return 0;
    return juce::jmax (0, selectedTrack);
}

juce::File PreviewRules::pngFor (const juce::File& workFolder, const juce::String& kind, bool window)
{
    // The prefix keeps the pane's and the window's stills of one kind in separate files, so
    // neither overwrites the other.
    return workFolder.getChildFile ((window ? "preview_" : "inline_preview_") + kind + ".png");
}
} // namespace elvane
