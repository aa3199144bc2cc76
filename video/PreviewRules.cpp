#include "video/PreviewRules.h"

#include "base/i18n/Lang.h"

namespace elvane
{
namespace
{
constexpr int afterEditMs = 700, afterReloadMs = 300, paneAfterTrackMs = 250, windowAfterTrackMs = 200;

/** The wait before a still, restarted by each event; the pane and the window differ only after a track change. */
int delayMs (PreviewRules::Event e, int afterTrackMs)
{
    using Event = PreviewRules::Event;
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
    return { { "elvane", U ("영상") }, { "shorts", U ("세로 숏츠") }, { "thumb", U ("썸네일") } };
}

PreviewKinds PreviewRules::singleKinds()
{
    return { { "single", U ("가로 영상") }, { "shorts", U ("세로 숏츠") }, { "thumb_single", U ("썸네일") } };
}

PreviewKinds PreviewRules::cardKinds()
{
    return { { "card_bumper", U ("레이블 로고") },
             { "card_title", U ("타이틀") },
             { "card_tracklist", U ("트랙 목록") },
             { "card_release", U ("발매 정보") } };
}

PreviewKinds PreviewRules::windowKinds (bool single)
{
    if (single)
        return singleKinds();
    PreviewKinds k { { "elvane", U ("Elvane 영상") },
                     { "shorts", U ("세로 숏츠") },
                     { "single", U ("이 곡 영상") },
                     { "single_v", U ("이 곡 세로") },
                     { "thumb", U ("썸네일") } };
    for (auto& card : cardKinds())
        k.push_back (card);
    return k;
}

juce::String PreviewRules::jobKind (const juce::String& kind)
{
    if (isCard (kind))
        return "elvane";
    if (kind == "thumb_single")
        return "thumb";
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
    juce::StringArray a { "still", s.source.getFullPathName(), "--out", s.outDir.getFullPathName() };
    if (isCard (s.kind))
        a.addArray ({ "--card", s.kind.substring ((int) std::strlen (cardPrefix)) });
    else
        a.addArray ({ "--kind", s.kind });
    a.addArray ({ "--json", s.sideFile.getFullPathName(), "--png", s.png.getFullPathName(), "--progress", "json" });
    if (s.track > 0)
        a.addArray ({ "--track", juce::String (s.track) });
    return a;
}

int PreviewRules::inlineTrack (const juce::String& kind, bool album, int selectedTrack)
{
    if (!album || kind == "thumb" || isCard (kind))
        return 0;
    return juce::jmax (0, selectedTrack);
}

juce::File PreviewRules::pngFor (const juce::File& workFolder, const juce::String& kind, bool window)
{
    return workFolder.getChildFile ((window ? "preview_" : "inline_preview_") + kind + ".png");
}
} // namespace elvane
