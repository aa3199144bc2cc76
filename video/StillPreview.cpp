#include "video/StillPreview.h"

#include "base/i18n/Lang.h"
#include "model/ConfigJson.h"
#include "video/PreviewRules.h"

namespace elvane
{
StillPreview::StillPreview (juce::String sideFile, bool windowImages, TrackRule track)
    : sideFileName (std::move (sideFile)), window (windowImages), trackRule (std::move (track))
{
    call.onResult = [this] (const OneShotCall::Result& r) { finished (r); };
    reader.onRead = [this] (const juce::Image& loaded)
    {
        if (loaded.isValid()) // an unreadable PNG leaves the old image
            picture = loaded;
        changed();
    };
}

StillPreview::~StillPreview() { stopTimer(); }

void StillPreview::changed()
{
    if (onChanged)
        onChanged();
}

void StillPreview::request (const juce::String& kind, int delayMs)
{
    pendingKind = kind;
    if (delayMs <= 0)
        redraw (kind);
    else
        startTimer (delayMs);
}

void StillPreview::timerCallback() { redraw (pendingKind); }

void StillPreview::cancel() { call.cancel(); }

void StillPreview::forget()
{
    picture = {};
    reader.cancel();
}

void StillPreview::redraw (const juce::String& kind)
{
    stopTimer();
    // A still asked for before is of no use now, whether or not a new one can start.
    call.cancel();
    reader.cancel();
    const auto now = subject ? subject() : std::nullopt;
    if (!now)
    {
        changed(); // a killed call may have been showing "Drawing…"
        return;
    }
    PreviewRules::Still still;
    still.source = now->source.source;
    still.outDir = now->source.outDir;
    const auto work = now->source.workDir();
    still.sideFile = work.getChildFile (sideFileName);
    if (!work.createDirectory() || !configjson::write (still.sideFile, now->config))
    {
        changed();
        return;
    }
    png = PreviewRules::pngFor (work, kind, window);
    still.png = png;
    still.kind = kind;
    still.track = trackRule ? trackRule (kind, *now) : 0;
    error.clear();
    call.restart (PreviewRules::stillArgs (still)); // a tool that cannot be found leaves "No preview"
    changed();
}

void StillPreview::finished (const OneShotCall::Result& r)
{
    using Kind = OneShotCall::Result::Kind;
    if (r.kind == Kind::succeeded)
        reader.read (png);
    else if (r.kind == Kind::failed)
        error = U ("미리보기 실패: ") + r.detail;
    changed();
}
} // namespace elvane
