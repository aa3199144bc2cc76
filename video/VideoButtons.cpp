#include "video/VideoButtons.h"

#include "base/i18n/Lang.h"
#include "video/PreviewRules.h"

namespace elvane
{
juce::String VideoButtons::primaryText (const juce::String& kind, bool single)
{
    if (kind == "elvane" || PreviewRules::isCard (kind))
        return U ("Elvane 영상 만들기 (렌더 + 영상 + 썸네일)");
    if (kind == "shorts")
        return U ("세로 숏츠 만들기");
    if (kind == "single")
        return single ? U ("가로 영상 만들기 (+ 썸네일)") : U ("이 곡 영상 만들기 (+ 썸네일)");
    if (kind == "single_v")
        return U ("이 곡 세로 영상 만들기");
    return U ("썸네일 만들기");
}

VideoButtons VideoButtons::compute (const Input& in)
{
    VideoButtons b;
    const bool enabled = in.bound && in.loaded;
    const bool album = !in.single;
    const auto job = PreviewRules::jobKind (in.kind);

    b.primary.text = primaryText (in.kind, in.single);
    if (enabled && in.busy)
    {
        b.primary.text = U ("■ 작업 중지");
        b.primary.enabled = true;
    }
    else
        b.primary.enabled = enabled && in.canMakeJob;

    b.exportAe.text = U ("AE로 내보내기");
    b.exportAe.visible = enabled && in.kind != "thumb" && in.kind != "thumb_single";
    b.exportAe.enabled = enabled && in.canExportAe;

    b.videoOnly.text = U ("영상만 다시");
    b.videoOnly.visible = enabled && album && job == "elvane";
    b.videoOnly.enabled = in.canMakeVideo;

    b.timestamps.text = U ("타임스탬프 복사");
    b.timestamps.visible = enabled && album;
    b.timestamps.enabled = in.hasTimestamps;

    b.youtube.text = U ("유튜브 설명란…");
    b.youtube.enabled = enabled && in.youtube; // the description view may not be there yet
    b.outFolder.text = U ("결과 폴더");
    b.outFolder.enabled = enabled;
    b.redraw.text = U ("다시 그리기");
    b.redraw.enabled = enabled;
    b.redraw.visible = true;

    if (in.single)
    {
        for (auto* hidden : { &b.primary, &b.videoOnly, &b.exportAe, &b.outFolder, &b.timestamps, &b.youtube })
            hidden->visible = false;
    }
    else
        b.primary.visible = b.outFolder.visible = b.youtube.visible = true;
    return b;
}

juce::String VideoButtons::outputsLine (const juce::var& outputs)
{
    const std::pair<const char*, juce::String> labels[] = {
        { "wav", "WAV" },
        { "mp3", "MP3" },
        { "mp4", U ("Elvane 영상") },
        { "shorts", U ("숏츠") },
        { "thumbnail", U ("썸네일") },
    };
    juce::StringArray made;
    for (auto& [member, label] : labels)
        if (outputs.getProperty (member, {}).toString().isNotEmpty())
            made.add (label);
    if (made.isEmpty())
        return U ("결과물 아직 없음");
    return U ("결과물: ") + made.joinIntoString (juce::String::fromUTF8 ("  \xc2\xb7  "));
}
} // namespace elvane
