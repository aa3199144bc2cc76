/*
 * Keeps the configuration being edited and reconciles it with the copy the tool holds. Edits
 * change the configuration in place and then call markDirty, which records an undo step, refreshes
 * the model and restarts the save countdown. When autoSaveTick reports true, the pending edits can
 * go out through writeEditFile and handOver, and handedOver or handOverFailed settles the result.
 * loadState then merges the tool's next state with whatever is still pending, using toolConfig as
 * the common ancestor.
 */
#include "tab/TabDocument.h"

#include "base/JsonText.h"
#include "base/i18n/Lang.h"
#include "model/ConfigJson.h"
#include "model/TrackEntry.h"
#include "protocol/ConfigSchema.h"
#include "protocol/StateMembers.h"
#include "tab/ConfigRebase.h"
#include "tab/StatusColours.h"
#include "tab/TrackEdits.h"

namespace elvane
{
namespace
{
constexpr int maxUndo = 50;
/** Changes closer together than this are one undo step (a slider being dragged, a name typed). */
constexpr double coalesceMs = 1000.0;
/** The automatic save goes on the tick after this many (about 0.6 s at 20 Hz). */
constexpr int saveTicks = 10;
} // namespace

TabDocument::TabDocument() : clock ([] { return juce::Time::getMillisecondCounterHiRes(); }) { }

void TabDocument::status (const juce::String& text, juce::Colour colour)
{
    if (onStatus)
        onStatus (text, colour);
}

// ---- the source -----------------------------------------------------------------------------------

void TabDocument::forgetHistory()
{
    // An empty baseline also keeps the next markDirty from recording a step, as there is no
    // earlier configuration to return to.
    undoList.clear();
    redoList.clear();
    baseline.clear();
    lastChange.reset();
}

void TabDocument::bind (const TabSource& s)
{
    src = s;
    mdl = Model();
    forgetHistory();
    toolConfig.clear();
    dirty = false;
    row = -1;
}

void TabDocument::setOutDir (const juce::File& dir)
{
    // The steps and toolConfig stay, so the next loadState can replay the history from that
    // ancestor onto the configuration found in the new folder.
    src.outDir = dir;
    mdl = Model();
}

// ---- the model ----------------------------------------------------------------------------------------

bool TabDocument::loadState (const juce::String& lastLine)
{
    const auto parsed = jsontext::parse (lastLine);
    // Taken before the state is replaced, since the replay below needs the configuration as the
    // user left it.
    const auto edited = mdl.config;
    mdl.state = parsed.isObject() ? parsed : juce::var();
    mdl.config = mdl.state.getProperty (protocol::state::config, {});
    // With toolConfig cleared there is no ancestor, so the next successful load takes the tool's
    // configuration without replaying old steps onto it.
    if (!mdl.config.isObject())
    {
        mdl.refresh();
        dirty = false;
        toolConfig.clear();
        baseline.clear();
        return false;
    }

    // The tool's configuration may have moved on meanwhile (an analysis brings candidates and starts).
    // Edits made while its job ran (skips, starts, panels) have not reached it yet, and the steps of
    // the undo history predate its changes: replay both onto what it holds now.
    const auto tools = mdl.config;
    const auto base = jsontext::parse (toolConfig);
    if (dirty && edited.isObject())
    {
        mdl.config = configrebase::rebase (base, edited, tools);
        // The state's member and mdl.config must stay the same object, because in-place edits such
        // as renameFiles change only mdl.config.
        mdl.state.getDynamicObject()->setProperty (protocol::state::config, mdl.config);
        // If the tool already holds everything that was edited, the merge equals its configuration
        // and nothing is left to send.
        dirty = !configrebase::same (mdl.config, tools);
    }
    else
        dirty = false;
    if (base.isObject())
        for (auto* steps : { &undoList, &redoList })
            for (auto& step : *steps)
                step = configjson::snapshot (configrebase::rebase (base, jsontext::parse (step), tools));
    // toolConfig takes the tool's version and baseline the merged one: pending edits still count
    // as differences from the tool, yet the load itself does not become an undo step.
    toolConfig = configjson::snapshot (tools);
    baseline = configjson::snapshot (mdl.config);

    mdl.refresh();
    src.mode = Model::isSingle (mdl.config) ? TabMode::single : TabMode::album;
    const int n = mdl.numTracks();
    // A row that no longer exists falls back to the first track: with 3 tracks, row 2 stays and
    // row 5 becomes 0. Without tracks it is -1.
    row = n == 0 ? -1 : (row >= 0 && row < n ? row : 0);
    if (isSingle())
        status (U ("후보 칩이나 아래 손잡이로 숏츠 시작점 선택 · 영상 미리보기는 왼쪽 아래"), status::info);
    else
        status (juce::String (n) + U ("곡 — 후보 칩으로 고르거나 아래 손잡이를 끌어 시작점 지정"), status::info);
    return true;
}

juce::var TabDocument::configForPreview() const
{
    return mdl.config.isObject() ? configjson::wrap (mdl.config) : juce::var();
}

// ---- the edit path ---------------------------------------------------------------------------------

void TabDocument::markDirty()
{
    if (!restoring && mdl.config.isObject())
    {
        const auto text = configjson::snapshot (mdl.config);
        if (baseline.isNotEmpty() && baseline != text)
        {
            const double now = clock();
            // The gap is measured from the last change, not from the start of the step. Changes at
            // 0, 800 and 1600 ms share the step recorded at 0, and one at 2700 ms starts another.
            if (undoList.isEmpty() || !lastChange || now - *lastChange > coalesceMs)
            {
                undoList.add (baseline);
                if (undoList.size() > maxUndo)
                    undoList.removeRange (0, undoList.size() - maxUndo);
            }
            lastChange = now;
            // A new edit leaves the undone steps without a configuration they could follow.
            // Restoring skips this block, so undo keeps the redo steps.
            redoList.clear();
        }
        baseline = text;
    }

    mdl.refresh(); // the views read the typed layer of what changed
    dirty = true;
    projectModified = true;
    // Each further edit restarts the wait, so a run of quick changes is sent once, after it ends.
    saveCountdown = 0;
    if (onPending)
        onPending();
    if (onEdited)
        onEdited();
}

void TabDocument::undo()
{
    if (!isLoaded() || isBusy() || undoList.isEmpty())
        return;
    // The current configuration has to be saved before restoreConfig replaces it, or redo could
    // not bring it back.
    redoList.add (configjson::snapshot (mdl.config));
    const auto previous = undoList[undoList.size() - 1];
    undoList.remove (undoList.size() - 1);
    restoreConfig (previous);
    lastChange.reset();
    status (U ("되돌림") + " (" + juce::String (undoList.size()) + ")", status::info);
}

void TabDocument::redo()
{
    if (!isLoaded() || isBusy() || redoList.isEmpty())
        return;
    // No trimming is needed here: undo and redo only move steps between the lists, and markDirty
    // empties the redo list whenever it may add a step.
    undoList.add (configjson::snapshot (mdl.config));
    const auto next = redoList[redoList.size() - 1];
    redoList.remove (redoList.size() - 1);
    restoreConfig (next);
    lastChange.reset();
    status (U ("다시 함"), status::info);
}

void TabDocument::restoreConfig (const juce::String& json)
{
    const auto parsed = jsontext::parse (json);
    if (!parsed.isObject())
        return;
    if (onTracksWillChange)
        onTracksWillChange();

    // Held until the method returns, so that neither the final markDirty nor one set off by
    // onReplaced records a step or clears the redo list.
    const juce::ScopedValueSetter<bool> guard (restoring, true);
    mdl.config = parsed;
    if (auto* st = mdl.state.getDynamicObject())
        st->setProperty (protocol::state::config, parsed);
    mdl.refresh();
    const int n = mdl.numTracks();
    if (row >= n)
        row = n - 1;
    if (onReplaced)
        onReplaced();
    // The next real edit records this text as the step to go back to.
    baseline = json;
    markDirty(); // records nothing, but the restored configuration still has to reach the tool
}

bool TabDocument::renameFiles (const std::function<void (juce::var&)>& rename)
{
    if (!isLoaded())
        return false;
    // The callback does not report whether it changed anything, so the snapshots before and after
    // are compared.
    const auto before = configjson::snapshot (mdl.config);
    rename (mdl.config); // in place: the state's member is the same object
    const auto after = configjson::snapshot (mdl.config);
    if (after == before)
        return false;
    for (auto* steps : { &undoList, &redoList })
        for (auto& step : *steps)
        {
            auto config = jsontext::parse (step);
            rename (config);
            step = configjson::snapshot (config);
        }
    mdl.refresh();
    // With the baseline moved along, the rename does not show up as a step at the next edit.
    // markDirty is avoided because it would mark the project modified. toolConfig keeps the old
    // names, so the rename still counts as a difference from the tool.
    baseline = after;
    dirty = true;
    saveCountdown = 0;
    if (onPending)
        onPending();
    if (onEdited)
        onEdited();
    return true;
}

bool TabDocument::autoSaveTick()
{
    if (!dirty || isBusy())
        return false;
    // The old value is compared: eleven calls see 0 to 10 and return false, the twelfth sees 11.
    // It then stays true on each idle tick until dirty is cleared or the countdown restarts. Ticks
    // during a job return earlier and do not count.
    return saveCountdown++ > saveTicks;
}

juce::File TabDocument::editFile() const { return src.workDir().getChildFile (".elvanist_app_edit.json"); }

bool TabDocument::writeEditFile (const juce::var& config, const juce::String& label)
{
    if (configjson::write (editFile(), configjson::wrap (config)))
        return true;
    status (label + U (" 실패: ") + editFile().getFullPathName(), status::failure);
    // A disk that refuses now will most likely refuse on the next tick too: wait a whole countdown.
    saveCountdown = 0;
    return false;
}

juce::String TabDocument::handOver()
{
    // Cleared before the tool answers, so an edit made in the meantime sets it again and is not
    // mistaken for one already sent.
    dirty = false;
    return configjson::snapshot (mdl.config);
}

void TabDocument::handOverFailed()
{
    dirty = true;
    saveCountdown = 0;
    if (onPending)
        onPending();
}

// ---- the current track -----------------------------------------------------------------------------

bool TabDocument::select (int index)
{
    if (!isLoaded() || !juce::isPositiveAndBelow (index, mdl.numTracks()) || index == row)
        return false;
    row = index;
    return true;
}

int TabDocument::selectedTrack() const
{
    if (isSingle())
        return mdl.numTracks() > 0 ? 1 : 0;
    return juce::isPositiveAndBelow (row, mdl.numTracks()) ? row + 1 : 0;
}

juce::String TabDocument::selectedTitle() const
{
    const int n = selectedTrack();
    return n > 0 ? mdl.track (n - 1).getProperty (protocol::key::title, "").toString() : juce::String();
}

bool TabDocument::currentHasIntro() const { return src.mode == TabMode::album && mdl.activeIndexOf (row) == 1; }

// ---- track edits -------------------------------------------------------------------------------------

void TabDocument::renameTrack (int index, const juce::String& title, const juce::String& artist)
{
    const auto t = mdl.track (index);
    if (!t.isObject() || isBusy())
        return;
    if (title.trim().isEmpty())
    {
        status (U ("곡명은 비울 수 없음"), status::info);
        return;
    }
    // An unchanged name ends here, without an undo step or a save.
    if (!TrackEntry::rename (t, title, artist))
        return;
    markDirty();
    status (U ("이름 바꿈") + ": " + title, status::info);
}

void TabDocument::resetTrackName (int index)
{
    const auto t = mdl.track (index);
    if (isBusy() || !TrackEntry::resetName (t))
        return;
    markDirty();
    status (U ("파일 이름으로 되돌림") + ": " + t.getProperty (protocol::key::title, "").toString(), status::info);
}

void TabDocument::toggleSkip (int index)
{
    const auto t = mdl.track (index);
    if (!t.isObject())
        return;
    // There is no busy test: a skip changed during a job stays pending, and loadState replays it
    // onto the job's result.
    TrackEntry::toggleSkip (t);
    markDirty();
}

void TabDocument::moveTrack (int from, int to)
{
    if (mdl.numTracks() == 0 || isBusy() || from == to || !juce::isPositiveAndBelow (from, mdl.numTracks())
        || !juce::isPositiveAndBelow (to, mdl.numTracks()))
        return;
    if (onTracksWillChange)
        onTracksWillChange();
    trackedits::move (mdl.config, from, to);
    // The moved track becomes the current one, even if another was current before. This is set
    // before onTracksChanged, whose listeners follow the current row.
    row = to;
    if (onTracksChanged)
        onTracksChanged();
    markDirty();
    if (onCurrentMoved)
        onCurrentMoved();
}

void TabDocument::deleteTracks (const juce::Array<int>& rows)
{
    if (isSingle() || mdl.numTracks() == 0 || rows.isEmpty())
        return;
    if (isBusy())
    {
        status (U ("작업이 끝난 뒤 다시 시도"), status::info);
        return;
    }
    if (onTracksWillChange)
        onTracksWillChange();
    const int smallest = trackedits::remove (mdl.config, rows);
    const int n = mdl.numTracks();
    // The track that slid into the first gap becomes current. Removing rows 1 and 3 of five
    // selects row 1; removing row 4 of five leaves four tracks and selects row 3. A negative
    // result keeps the old row within range.
    row = n == 0 ? -1 : juce::jmin (smallest < 0 ? row : smallest, n - 1);
    if (onTracksChanged)
        onTracksChanged();
    markDirty();
    if (onCurrentMoved)
        onCurrentMoved();
    status (juce::String (rows.size()) + U ("곡 삭제함 — ⌘Z 로 되돌리기 (원본 파일은 그대로)"), status::info);
}

juce::StringArray TabDocument::deletedFiles() const { return trackedits::removedNames (mdl.config); }

bool TabDocument::restoreDeleted (const juce::String& name)
{
    if (isBusy() || !trackedits::restore (mdl.config, name))
        return false;
    markDirty();
    return true;
}

void TabDocument::swapNames()
{
    if (!isLoaded() || isBusy())
        return;
    // Swapping would leave the only track with an empty title, which renameTrack refuses too.
    if (isSingle() && mdl.track (0).getProperty (protocol::key::artist, "").toString().isEmpty())
    {
        status (U ("바꿀 아티스트가 없음"), status::info);
        return;
    }
    trackedits::swapNames (mdl.config);
    if (onNamesSwapped)
        onNamesSwapped();
    markDirty();
    status (U ("곡명과 아티스트를 뒤집음 — 다시 분석해도 이 방향으로 읽음"), status::info);
}

// Text without a leading number reads as 0, so clearing the field sets an intro of 0 seconds.
void TabDocument::setIntro (const juce::String& text)
{
    // Losing the focus without a change must not count as an edit.
    if (TrackEntry::setIntro (currentTrack(), text.trim().getDoubleValue()))
        markDirty();
}

void TabDocument::pickCandidate (int number)
{
    const auto t = currentTrack();
    if (!t.isObject())
        return;
    TrackEntry::pickCandidate (t, number);
    markDirty();
}

void TabDocument::setStart (double seconds)
{
    const auto t = currentTrack();
    if (!t.isObject())
        return;
    // Calls no more than a second apart merge into one undo step in markDirty.
    TrackEntry::setStart (t, seconds);
    markDirty();
}

void TabDocument::backToCandidate()
{
    if (TrackEntry::backToCandidate (currentTrack()))
        markDirty();
}
} // namespace elvane
