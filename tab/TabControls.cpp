/*
 * Turns the state of a tab into the look of its controls in two steps. Input::of reads the
 * document and the jobs into plain flags, and compute derives every control from those flags
 * alone, so the same flags give the same result. Neither step keeps state or touches a view.
 */
#include "tab/TabControls.h"

#include "base/i18n/Lang.h"
#include "model/Model.h"
#include "protocol/ConfigSchema.h"
#include "tab/TabDocument.h"
#include "tab/TabJobs.h"

namespace elvane
{
TabControls::Input TabControls::Input::of (const TabDocument& document, const TabJobs& jobs)
{
    Input in;
    in.hasSource = document.source().isBound();
    in.loaded = document.isLoaded();
    in.single = document.isSingle();
    in.busy = jobs.isBusy();
    // Without a current track this is not an object, and the property reads below fall back to
    // false.
    const auto track = document.currentTrack();
    in.hasTrack = track.isObject();
    in.trackSkipped = (bool) track.getProperty (protocol::key::skip, false);
    in.trackHasStart = track.hasProperty (protocol::key::start);
    in.trackStartKnown = in.hasTrack && Model::startOf (track) >= 0.0;
    in.trackHasIntro = document.currentHasIntro();
    return in;
}

TabControls TabControls::compute (const Input& in)
{
    // Controls start hidden but enabled, so the code below sets enabled only where a condition can
    // switch it off.
    TabControls c;
    const bool album = in.loaded && !in.single;

    c.analyse.visible = in.hasSource;
    c.analyse.enabled = in.hasSource && !in.busy;
    c.analyse.text = in.single ? U ("하이라이트 찾기") : U ("분석");
    c.videoTick.visible = c.shortsTick.visible = in.hasSource;

    c.render.visible = in.hasSource;
    // While a job runs this button is the stop button, so it must stay enabled even before
    // anything is loaded. With a source bound, nothing loaded and no job, it is visible but
    // disabled while analyse is enabled.
    c.render.enabled = in.loaded || in.busy;
    if (in.busy)
    {
        c.render.text = U ("■ 중지");
        c.render.tooltip = U ("지금 작업(대기 포함)을 멈춤. 만들다 만 파일은 남지 않음");
    }
    else if (in.single)
    {
        c.render.text = U ("만들기");
        c.render.tooltip = U ("썸네일 + 체크한 것 (영상 = 곡 전체 가로 영상, 숏츠 = 하이라이트 세로 숏츠)");
    }
    else
    {
        c.render.text = U ("렌더");
        c.render.tooltip = U ("Elvane 음원 렌더 (영상·숏츠 체크하면 이어서 만듦)");
    }

    c.startPage.visible = !in.hasSource;
    for (auto* shown : { &c.waveform, &c.previewPane, &c.playSection, &c.stop, &c.back, &c.volume, &c.outFolder })
        shown->visible = in.loaded;
    for (auto* shown : { &c.trackList, &c.joins, &c.inspector, &c.player })
        shown->visible = album;
    for (auto* shown : { &c.highlightPanel, &c.fromStart, &c.videoPanel })
        shown->visible = in.loaded && in.single;
    c.intro.visible = album && in.trackHasIntro;

    c.playSection.text = in.single ? U ("▶ 하이라이트 듣기") : U ("▶ 구간 듣기");
    // Playing needs a start that startOf can work out, whereas going back needs the start property
    // itself on the track.
    c.playSection.enabled = in.trackStartKnown;
    c.back.enabled = in.trackHasStart;
    c.joins.enabled = in.hasTrack && !in.trackSkipped && !in.busy;
    return c;
}
} // namespace elvane
