/*
 * Turns the facts about a tab into the text, visibility and enabled state of the video window's
 * buttons. compute is a pure function of its Input, so two calls with equal facts give equal
 * buttons. primaryText names the idle primary button, and outputsLine sums up what has been made.
 */
#include "video/VideoButtons.h"

#include "base/i18n/Lang.h"
#include "protocol/OutputKinds.h"
#include "protocol/StateMembers.h"
#include "video/PreviewRules.h"

namespace elvane
{
juce::String VideoButtons::primaryText (const juce::String& kind, bool single)
{
    using protocol::OutputKind;
    const auto k = protocol::values::outputKind.find (kind.toStdString());
    if (k == OutputKind::elvane || PreviewRules::isCard (kind))
        return U ("Elvane 영상 만들기 (렌더 + 영상 + 썸네일)");
    if (k == OutputKind::shorts)
        return U ("세로 숏츠 만들기");
    if (k == OutputKind::single)
        return single ? U ("가로 영상 만들기 (+ 썸네일)") : U ("이 곡 영상 만들기 (+ 썸네일)");
    if (k == OutputKind::singleV)
        return U ("이 곡 세로 영상 만들기");
    // Reached by the thumbnail kinds and also by a kind none of the tests above know.
    return U ("썸네일 만들기");
}

VideoButtons VideoButtons::compute (const Input& in)
{
    VideoButtons b;
    const bool enabled = in.bound && in.loaded;
    const bool album = !in.single;
    // The job, not the kind, decides on "video only" below, so a card offers it as the Elvane
    // video does.
    const auto job = PreviewRules::jobKind (in.kind);

    b.primary.text = primaryText (in.kind, in.single);
    // Stopping does not depend on canMakeJob. A busy tab that is not loaded takes the else branch
    // and stays disabled.
    if (enabled && in.busy)
    {
        b.primary.text = U ("■ 작업 중지");
        b.primary.enabled = true;
    }
    else
        b.primary.enabled = enabled && in.canMakeJob;

    b.exportAe.text = U ("AE로 내보내기");
    const auto kind = protocol::values::outputKind.find (in.kind.toStdString());
    b.exportAe.visible = enabled && !(kind && protocol::isThumbnail (*kind));
    b.exportAe.enabled = enabled && in.canExportAe;

    b.videoOnly.text = U ("영상만 다시");
    b.videoOnly.visible = enabled && album && job == protocol::toName (protocol::OutputKind::elvane);
    // Not combined with `enabled`, because visibility above already requires it.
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
        // Must come after the rules above, since it overrides their visibility. Redraw is left out
        // of the list and stays.
        for (auto* hidden : { &b.primary, &b.videoOnly, &b.exportAe, &b.outFolder, &b.timestamps, &b.youtube })
            hidden->visible = false;
    }
    else
        b.primary.visible = b.outFolder.visible = b.youtube.visible = true;
    return b;
}

juce::String VideoButtons::outputsLine (const juce::var& outputs)
{
    namespace state = protocol::state;
    const std::pair<const char*, juce::String> labels[] = {
        { state::outputWav, "WAV" },
        { state::outputMp3, "MP3" },
        { state::outputMp4, U ("Elvane 영상") },
        { state::outputShorts, U ("숏츠") },
        { state::outputThumbnail, U ("썸네일") },
    };
    juce::StringArray made;
    // A var that is no object yields the empty default, so a missing state reads as nothing made.
    // With WAV and MP4 paths set, the line names "WAV" and "Elvane 영상", in table order.
    for (auto& [member, label] : labels)
        if (outputs.getProperty (member, {}).toString().isNotEmpty())
            made.add (label);
    if (made.isEmpty())
        return U ("결과물 아직 없음");
    return U ("결과물: ") + made.joinIntoString (juce::String::fromUTF8 ("  \xc2\xb7  "));
}
} // namespace elvane
