// Edits of a tab: state load, undo/redo, the edit file handed to the tool, track edits.
#include "tab/MainComponent.h"

#include "app/Shared.h"
#include "app/brand/Brand.h"
#include "tab/AudioPanel.h"
#include "tab/ConfigRebase.h"
#include "tab/ElvanePlayer.h"
#include "tab/HighlightPanel.h"
#include "tab/TrackList.h"
#include "tab/WaveformView.h"

namespace elvane
{
namespace
{
// Keeps the tab's configuration as a live JSON tree and carries edits between it and the tool. An
// edit changes the track or settings objects in place, then calls markDirty, which records an undo
// step, marks the change as pending and refreshes the views. Once edits pause, autoSaveTick calls
// saveThen, which writes the tree to the edit file and runs the tool's apply command. loadState
// goes the other way and replays pending edits and history onto what the tool reports. The shared
// texts are baseline (the tree as last recorded), toolConfig (what the tool last held) and the
// undo and redo snapshots.
constexpr int maxUndo = 50;

// Falls back for a missing value alone: a stored 0 stays 0, so a fade of 0 seconds does not turn
// into the default 2.5.
double numberOr (const juce::var& v, double fallback) { return v.isVoid() || v.isUndefined() ? fallback : (double) v; }

/** A copy with every number cut to 15 decimal places: the JSON writer prints the shortest text
    that reads back as the same double, which can run to 17 digits (0.1 + 0.2). */
juce::var limitDecimals (const juce::var& v)
{
    if (v.isDouble())
    {
        const double d = (double) v;
        // Infinity and NaN have no decimal places to cut, so they pass through unchanged.
        if (!std::isfinite (d))
            return v;
        // The longest finite double has 309 digits before the point; with sign, point, 15 decimals
        // and the terminator that is 327 characters, so 400 cannot truncate.
        char text[400];
        // 0.1 + 0.2 is held as 0.30000000000000004; it prints as 0.300000000000000 and reads back
        // as 0.3, so equal settings give equal text in snapshotOf.
        std::snprintf (text, sizeof (text), "%.15f", d);
        return std::strtod (text, nullptr);
    }
    if (auto* a = v.getArray())
    {
        // Arrays and objects are rebuilt rather than changed, because the argument is often the
        // live configuration.
        juce::Array<juce::var> copy;
        copy.ensureStorageAllocated (a->size());
        for (auto& e : *a)
            copy.add (limitDecimals (e));
        return copy;
    }
    if (auto* o = v.getDynamicObject())
    {
        auto* copy = new juce::DynamicObject();
        for (auto& p : o->getProperties())
            copy->setProperty (p.name, limitDecimals (p.value));
        return juce::var (copy);
    }
    return v;
}

// The wrapper refers to the same reference-counted object as config and does not copy it, so later
// edits of the configuration show through it.
juce::var wrapConfig (const juce::var& config)
{
    auto* o = new juce::DynamicObject();
    o->setProperty ("config", config);
    return juce::var (o);
}

/** The default patterns the tool leaves out of an album, written when the app first writes `exclude`. */
juce::Array<juce::var> defaultExcludes()
{
    return { "*(inst*", "*instrumental*", "*_stem*", "*stems*", "*_old*", "*elvane*", "*crossfade*" };
}

/** New name order after a swap; a first file named like "01 - Title" means the files lead with the title. */
juce::String swappedNameOrder (const juce::String& was, const juce::String& firstFile)
{
    if (was == "artist_first")
        return "title_first";
    if (was == "title_first")
        return "artist_first";
    // With no order stored yet, the first file name decides. "01 - Title" has two digits, a space,
    // then "- ", giving title_first; "01 Artist - Title" meets a letter after the space and gives
    // artist_first.
    auto p = firstFile.trimStart().getCharPointer();
    int digits = 0;
    // Counting goes up to four so that a four-digit start such as "2024 - Song" is told apart from
    // a track number and rejected below.
    while (digits < 4 && juce::CharacterFunctions::isDigit (*p))
        ++digits, ++p;
    if (digits < 1 || digits > 3 || *p != ' ')
        return "artist_first";
    while (*p == ' ')
        ++p;
    return (*p == '-' && *(p + 1) == ' ') ? "title_first" : "artist_first";
}
} // namespace

// ---- views of the track -----------------------------------------------------------------

void MainComponent::buildTrackViews()
{
    trackList = std::make_unique<TrackList>();
    listViewport = std::make_unique<juce::Viewport>();
    // The false keeps ownership with trackList; the viewport must not delete the list as well.
    listViewport->setViewedComponent (trackList.get(), false);
    listViewport->setScrollBarsShown (true, false);
    addAndMakeVisible (*listViewport);

    waveform = std::make_unique<WaveformView> (shared.formats);
    addAndMakeVisible (*waveform);

    trackList->onSelect = [this] (int row) { selectTrack (row); };
    trackList->onToggleSkip = [this] (int row) { toggleSkip (row); };
    trackList->onMove = [this] (int from, int to) { moveTrack (from, to); };
    trackList->onRename = [this] (int row, const juce::String& t, const juce::String& a) { renameTrack (row, t, a); };
    trackList->onMenu = [this] (int row) { showTrackMenu (row); };
    trackList->onDelete = [this] (juce::Array<int> rows) { deleteTracks (rows); };
    trackList->canReorder = [this] { return !isBusy(); };

    waveform->onPick = [this] (int number)
    {
        auto t = model.track (current);
        if (auto* o = t.getDynamicObject())
        {
            // Picking a candidate drops the hand-set start, while dragging a start leaves the pick
            // in place. That is what lets the back button return to the candidate by removing
            // "start" alone.
            o->setProperty ("pick", number);
            o->removeProperty ("start");
            o->setProperty ("auto", false);
            markDirty();
        }
    };
    waveform->onStartDragged = [this] (double seconds)
    {
        auto t = model.track (current);
        if (auto* o = t.getDynamicObject())
        {
            // Kept to hundredths of a second: 12.3456 becomes 1235 / 100 = 12.35.
            o->setProperty ("start", std::round (seconds * 100.0) / 100.0);
            o->setProperty ("auto", false);
            markDirty();
        }
    };
    waveform->onPlayFrom = [this] (double seconds) { playFile (waveform->getFile(), seconds, -1.0); };

    introLabel.setText (U ("인트로(초)"), juce::dontSendNotification);
    styleLabel (introLabel);
    styleEditor (introField);
    // Digits and a point are all that can be typed, so commitIntro never sees a minus sign.
    introField.setInputRestrictions (6, "0123456789.");
    introField.setTextToShowWhenEmpty (U ("없음"), juce::Colour (0xff8c8c8c));
    introField.onReturnKey = [this] { commitIntro(); };
    // Return followed by leaving the field commits twice; commitIntro ignores the second call
    // because the value then equals the stored one.
    introField.onFocusLost = [this] { commitIntro(); };
    // Both start hidden; selectTrack shows them for the one track that takes an intro.
    addChildComponent (introLabel);
    addChildComponent (introField);

    backButton.setButtonText (U ("후보로 되돌리기"));
    backButton.setEnabled (false);
    backButton.onClick = [this]
    {
        auto t = model.track (current);
        if (auto* o = t.getDynamicObject(); o != nullptr && o->hasProperty ("start"))
        {
            o->removeProperty ("start");
            markDirty();
        }
    };
    addAndMakeVisible (backButton);
}

// ---- state load ---------------------------------------------------------------------------

void MainComponent::loadState (const juce::String& lastLine)
{
    const auto parsed = juce::JSON::parse (lastLine);
    // Holds on to the old tree before model.config is replaced; pending edits exist nowhere else.
    const auto edited = model.config;
    // Anything but a JSON object counts as nothing loaded, and the rest of the method then clears
    // instead of filling.
    model.state = parsed.isObject() ? parsed : juce::var();
    model.config = model.state.getProperty ("config", {});
    if (model.config.isObject())
    {
        // The tool's configuration may have moved on meanwhile (an analysis brings candidates and
        // starts). Edits made while its job ran (skips, starts, panels) have not reached it yet, and
        // the steps of the undo history predate its changes: replay both onto what it holds now.
        const auto tools = model.config;
        // The common ancestor for the replay: the difference between this text and the edited tree
        // is what the user changed. It is empty on the first load, and the history is then left
        // alone.
        const auto base = juce::JSON::parse (toolConfig);
        if (dirty && edited.isObject())
        {
            model.config = configrebase::rebase (base, edited, tools);
            // model.config and the state's "config" property must stay the same object, or readers
            // of the state would miss the replayed edits.
            model.state.getDynamicObject()->setProperty ("config", model.config);
            // If the tool already holds everything that was pending, nothing is left to save.
            dirty = !configrebase::same (model.config, tools);
        }
        else
            dirty = false;
        // Without this, undoing a step taken before an analysis would also throw away what the
        // analysis found.
        if (base.isObject())
            for (auto* steps : { &undoList, &redoList })
                for (auto& step : *steps)
                    step = snapshotOf (configrebase::rebase (base, juce::JSON::parse (step), tools));
        // Takes the tool's tree, not the merged one. Replayed edits are still unsaved, and they
        // must remain a difference from toolConfig so that another load before the save replays
        // them again.
        toolConfig = snapshotOf (tools);
        baseline = snapshotOf (model.config);
    }
    else
    {
        dirty = false;
        toolConfig.clear();
        baseline.clear();
    }

    const bool loaded = model.config.isObject();
    if (loaded)
    {
        // Any mode other than "single", including a missing one, is treated as an album.
        mode = model.config.getProperty ("mode", {}).toString() == "single" ? Mode::single : Mode::album;
        if (trackList != nullptr)
        {
            trackList->endEdit (false);
            trackList->setModel (&model);
            trackList->clearSelection();
            trackList->fitToViewport();
        }
        loadPanels();
        if (player != nullptr)
        {
            const auto wav = model.state.getProperty ("outputs", {}).getProperty ("wav", {}).toString();
            // Checked first because juce::File expects an absolute path; with no finished mix the
            // player's source is emptied.
            if (juce::File::isAbsolutePath (wav))
                player->setSource (juce::File (wav), model.state.getProperty ("timestamps", {}).toString());
            else
                player->setSource ({}, {});
        }
    }
    resized();

    if (loaded)
    {
        const int n = model.numTracks();
        // The selection survives a reload while its row still exists: row 7 stays with nine
        // tracks, but falls back to row 0 with five.
        const int keep = current >= 0 && current < n ? current : 0;
        if (n == 0)
        {
            current = -1;
            if (trackList != nullptr)
                trackList->setCurrent (-1);
        }
        // For an empty list this returns at once, since row 0 is out of range; current then stays
        // -1 from the branch above.
        selectTrack (keep);
        if (mode == Mode::single)
            setStatus (U ("후보 칩이나 아래 손잡이로 숏츠 시작점 선택 · 영상 미리보기는 왼쪽 아래"), grey);
        else
            setStatus (juce::String (n) + U ("곡 — 후보 칩으로 고르거나 아래 손잡이를 끌어 시작점 지정"), grey);
    }
    repaint();

    // Reloads of the same source do not ask for the setup pages again; only a different source
    // does.
    if (loaded && mode == Mode::album && source != lastSetupSource)
    {
        lastSetupSource = source;
        if (onSetupPages)
            onSetupPages();
    }
    // Also called when the load brought no configuration, so a listener has to check for itself.
    if (onStateLoaded)
        onStateLoaded();
}

// ---- the single edit path -----------------------------------------------------------------

juce::String MainComponent::snapshotOf (const juce::var& config)
{
    // One compact line per configuration, used both for history and for comparing by text.
    // Properties print in stored order, so two trees with equal values in a different order count
    // as different.
    return juce::JSON::toString (limitDecimals (config), true, 15);
}

juce::File MainComponent::editFile() const { return workDir().getChildFile (".elvanist_app_edit.json"); }

// Returns false after reporting the failure under the given label; callers must then not run
// apply, which would read whatever the file held before.
bool MainComponent::writeEditFile (const juce::var& config, const juce::String& label)
{
    if (writeToolJson (editFile(), wrapConfig (config)))
        return true;
    setStatus (label + U (" 실패: ") + editFile().getFullPathName(), red);
    return false;
}

juce::StringArray MainComponent::applyArgs() const
{
    juce::StringArray args { "apply" };
    args.addArray (common());
    args.add ("--json");
    args.add (editFile().getFullPathName());
    return args;
}

bool MainComponent::writeToolJson (const juce::File& f, const juce::var& wrapper)
{
    if (!f.getParentDirectory().createDirectory())
        return false;
    // Line ends are first brought to a plain newline, so that replaceWithText can write them
    // uniformly as CRLF. It writes UTF-8 without a byte order mark, going through a temporary
    // file, so a failed write leaves the former file in place.
    const auto text = juce::JSON::toString (limitDecimals (wrapper), false, 15).replace ("\r\n", "\n");
    return f.replaceWithText (text, false, false, "\r\n");
}

// Gives the configuration with its pending edits, or a void value when nothing is loaded.
juce::var MainComponent::configForPreview() const
{
    return model.config.isObject() ? wrapConfig (model.config) : juce::var();
}

// Must be called after the tree was changed, not before: it finds the edit by comparing the tree's
// text with baseline, the text from before the change. While restoring is set it records nothing,
// but still marks the tab as unsaved, because a restored configuration has to reach the tool too.
void MainComponent::markDirty()
{
    if (!restoring && model.config.isObject())
    {
        const auto text = snapshotOf (model.config);
        if (baseline.isNotEmpty() && baseline != text)
        {
            const double now = editClock ? editClock() : juce::Time::getMillisecondCounterHiRes();
            // Changes less than a second apart share one undo step, measured from the latest
            // change rather than the first. Edits at 0, 900, 1800 and 3500 ms make two steps: the
            // first three merge, the last follows a gap of 1700 ms.
            if (undoList.isEmpty() || now - lastChange > 1000.0)
            {
                // What is stored is the state before the edit, which is what undo has to bring
                // back.
                undoList.add (baseline);
                if (undoList.size() > maxUndo)
                    undoList.removeRange (0, undoList.size() - maxUndo);
            }
            lastChange = now;
            // A new edit starts another branch, so the undone steps no longer fit onto it.
            redoList.clear();
        }
        baseline = text;
    }

    dirty = true;
    projectModified = true;
    // Restarting the count on every edit holds the save back until the edits stop.
    saveCountdown = 0;
    ensureTimer();

    if (trackList != nullptr)
    {
        trackList->fitToViewport(); // removals and restores change the number of rows
        trackList->repaint();
    }
    // Same index as before, so this refreshes waveform, fields and buttons without calling
    // onSelectionChanged.
    if (current >= 0)
        selectTrack (current);
    if (onEdited)
        onEdited();
}

// The panels write their controls into the model first, then one markDirty records them together
// as a single step. Only the panel belonging to the current mode stores, besides the video panel.
void MainComponent::panelsEdited()
{
    if (!model.config.isObject())
        return;
    if (mode == Mode::single)
    {
        if (highlightPanel != nullptr)
            highlightPanel->store (model);
    }
    else if (audioPanel != nullptr)
        audioPanel->store (model);
    if (videoPanel != nullptr)
        videoPanel->store (model);
    markDirty();
}

void MainComponent::autoSaveTick()
{
    if (!dirty || isBusy())
        return;
    // The old value is compared, so after an edit sets the count to 0, eleven ticks pass and the
    // twelfth saves. While the tab is busy the count stands still.
    if (saveCountdown++ > 10)
        saveThen ({});
}

// Runs a continuation once the tool has the current configuration. With nothing pending it runs at
// once, within this call; after a failed write or a failed job it is dropped.
void MainComponent::saveThen (std::function<void()> then)
{
    if (!dirty || !model.config.isObject())
    {
        if (then)
            then();
        return;
    }
    if (isBusy())
    {
        // Automatic saves pass no continuation and give way silently; a refused command is
        // reported.
        if (then)
            setStatus (currentLabel + U (" 중이라 저장 불가 — 끝난 뒤 다시 시도"), amber);
        return;
    }
    // When nothing reaches the tool, the edits stay pending and the next change tries again.
    if (!writeEditFile (model.config, U ("저장")))
        return;

    // Cleared before the job starts, not after it ends, so that an edit made while apply runs sets
    // it again and is not taken for saved.
    dirty = false;
    juce::Component::SafePointer<MainComponent> self (this);
    runCli (
        applyArgs(),
        U ("저장"),
        [self, then, sent = snapshotOf (model.config)] (bool ok)
        {
            if (self == nullptr)
                return;
            if (ok)
            {
                // The text as it was sent, not the present tree, which may have been edited since.
                self->toolConfig = sent;
                if (then)
                    then();
                return;
            }
            self->dirty = true;
            self->saveCountdown = 0;
            self->ensureTimer();
        },
        false);
}

// Moves the present state to the redo list and restores the newest undo entry. With undo [A, B]
// and C on screen, redo becomes [C], B is restored, and the status shows the one step left.
void MainComponent::undo()
{
    if (!model.config.isObject() || isBusy() || undoList.isEmpty())
        return;
    redoList.add (snapshotOf (model.config));
    const auto previous = undoList[undoList.size() - 1];
    undoList.remove (undoList.size() - 1);
    restoreConfig (previous);
    setStatus (U ("되돌림") + " (" + juce::String (undoList.size()) + ")", grey);
}

void MainComponent::redo()
{
    if (!model.config.isObject() || isBusy() || redoList.isEmpty())
        return;
    // Needs no trim to maxUndo: every entry here was taken off the undo list before, and a new
    // edit empties the redo list, so both together stay within the limit.
    undoList.add (snapshotOf (model.config));
    const auto next = redoList[redoList.size() - 1];
    redoList.remove (redoList.size() - 1);
    restoreConfig (next);
    setStatus (U ("다시 함"), grey);
}

void MainComponent::loadPanels()
{
    if (audioPanel != nullptr)
        audioPanel->load (model);
    if (highlightPanel != nullptr)
        highlightPanel->load (model);
    if (videoPanel != nullptr)
        videoPanel->load (model);
}

void MainComponent::restoreConfig (const juce::String& json)
{
    // Parsed before anything is touched, so text that does not parse leaves the tab as it was.
    const auto parsed = juce::JSON::parse (json);
    if (!parsed.isObject())
        return;
    stopPlayback();

    // Holds until the method returns, so the markDirty below neither adds an undo step nor clears
    // the redo list.
    const juce::ScopedValueSetter<bool> guard (restoring, true);
    model.config = parsed;
    if (auto* st = model.state.getDynamicObject())
        st->setProperty ("config", parsed);
    const int n = model.numTracks();
    // With row 4 selected and three tracks restored, the selection moves to row 2; with no tracks
    // it becomes -1.
    if (current >= n)
        current = n - 1;
    if (trackList != nullptr)
    {
        trackList->endEdit (false);
        trackList->clearSelection();
        trackList->setModel (&model);
        trackList->setCurrent (current);
        trackList->fitToViewport();
    }
    loadPanels();
    // Set by hand because markDirty leaves baseline alone while restoring; the next real edit must
    // be compared with this state.
    baseline = json;
    markDirty();
}

// Sends a project's configuration to the tool first and lets the reload bring it into the model;
// model.config is not changed here directly.
void MainComponent::restoreConfigObject (const juce::var& config)
{
    if (!writeEditFile (config, U ("프로젝트 불러오기")))
        return;
    // The project's configuration replaces whatever was still pending, also in the reload below.
    dirty = false;
    juce::Component::SafePointer<MainComponent> self (this);
    runCli (
        applyArgs(),
        U ("프로젝트 불러오기"),
        [self, sent = snapshotOf (config)] (bool ok)
        {
            if (self == nullptr)
                return;
            if (ok)
                self->toolConfig = sent;
            // Reloads after a failure too, so the tab shows what the tool really holds.
            self->reloadState (
                [self, ok]
                {
                    if (self == nullptr)
                        return;
                    if (ok)
                    {
                        self->projectModified = false;
                        self->setStatus (U ("프로젝트를 불러옴") + ": " + self->projectFile.getFileName(), green);
                    }
                    else if (self->model.state.isObject() && !(bool) self->model.state.getProperty ("exists", false))
                        self->analyze (false);
                });
        },
        false);
}

// ---- tracks -------------------------------------------------------------------------------

void MainComponent::selectTrack (int index)
{
    // Out-of-range rows, including -1, are ignored and leave the selection as it is.
    if (!model.config.isObject() || !juce::isPositiveAndBelow (index, model.numTracks()))
        return;
    const bool changed = index != current;
    current = index;
    if (trackList != nullptr)
        trackList->setCurrent (index);

    const auto t = model.track (index);
    const auto defaults = model.config.getProperty ("defaults", {});
    const double fadeLen = mode == Mode::single ? numberOr (defaults.getProperty ("first_fade_sec", {}), 0.5)
                                                : numberOr (defaults.getProperty ("fade_sec", {}), 2.5);
    const double segLen = numberOr (defaults.getProperty ("seg_sec", {}), 30.0);
    // Worked out again on every refresh, because markDirty comes through here after tracks are
    // moved, skipped or deleted.
    const bool introFlag = mode == Mode::album && model.activeIndexOf (index) == 1;
    if (waveform != nullptr)
        waveform->setTrack (
            browseDir.getChildFile (t.getProperty ("file", "").toString()), t, fadeLen, segLen, introFlag);
    introLabel.setVisible (introFlag);
    introField.setVisible (introFlag);

    // While the user types, a refresh must not overwrite the field.
    if (!introField.hasKeyboardFocus (true))
    {
        const auto intro = t.getProperty ("intro_sec", {});
        introField.setText (intro.isVoid() ? juce::String() : juce::String ((double) intro, 1), false);
    }
    backButton.setEnabled (t.hasProperty ("start"));
    joinsButton.setEnabled (!(bool) t.getProperty ("skip", false) && !isBusy());
    playSectionButton.setEnabled (Model::startOf (t) >= 0);

    if (changed && onSelectionChanged)
        onSelectionChanged();
}

// Counts from 1, as the tool's --track argument is filled from it, with 0 for no selection: row 4
// gives 5. Single mode gives 1 whenever there is a track.
int MainComponent::selectedTrack() const
{
    if (mode == Mode::single)
        return model.numTracks() > 0 ? 1 : 0;
    return juce::isPositiveAndBelow (current, model.numTracks()) ? current + 1 : 0;
}

juce::String MainComponent::selectedTitle() const
{
    const int n = selectedTrack();
    return n > 0 ? model.track (n - 1).getProperty ("title", "").toString() : juce::String();
}

void MainComponent::renameTrack (int index, const juce::String& title, const juce::String& artist)
{
    auto t = model.track (index);
    auto* o = t.getDynamicObject();
    if (o == nullptr || isBusy())
        return;
    if (title.trim().isEmpty())
    {
        setStatus (U ("곡명은 비울 수 없음"), grey);
        return;
    }
    const auto oldTitle = t.getProperty ("title", "").toString(), oldArtist = t.getProperty ("artist", "").toString();
    if (title == oldTitle && artist == oldArtist)
        return;
    // Only the first rename stores the old name. After A, B, C the stored title is still A, which
    // resetTrackName brings back.
    if (!o->hasProperty ("orig_title"))
        o->setProperty ("orig_title", oldTitle);
    if (!o->hasProperty ("orig_artist"))
        o->setProperty ("orig_artist", oldArtist);
    o->setProperty ("title", title);
    o->setProperty ("artist", artist);
    o->setProperty ("auto", false);
    markDirty();
    setStatus (U ("이름 바꿈") + ": " + title, grey);
}

void MainComponent::resetTrackName (int index)
{
    auto t = model.track (index);
    auto* o = t.getDynamicObject();
    if (o == nullptr || isBusy() || !o->hasProperty ("orig_title"))
        return;
    const auto title = o->getProperty ("orig_title");
    o->setProperty ("title", title);
    o->setProperty ("artist",
                    o->getProperty ("orig_artist").isVoid() ? juce::var ("") : o->getProperty ("orig_artist"));
    // Removing both keys marks the track as not renamed and lets the next rename store its
    // starting name afresh.
    o->removeProperty ("orig_title");
    o->removeProperty ("orig_artist");
    markDirty();
    setStatus (U ("파일 이름으로 되돌림") + ": " + title.toString(), grey);
}

// Works while a job runs, unlike renaming or moving; loadState replays the change if the job
// alters the configuration. A missing "skip" reads as false, so the first toggle sets it.
void MainComponent::toggleSkip (int row)
{
    auto t = model.track (row);
    if (auto* o = t.getDynamicObject())
    {
        o->setProperty ("skip", !(bool) o->getProperty ("skip"));
        o->setProperty ("auto", false);
        markDirty();
    }
}

void MainComponent::moveTrack (int from, int to)
{
    // getProperty returns a temporary, but arrays inside a juce::var are reference counted, so
    // this pointer leads to the configuration's own list and the move edits it in place.
    auto* tracks = model.config.getProperty ("tracks", {}).getArray();
    if (tracks == nullptr || tracks->isEmpty() || isBusy())
        return;
    if (!juce::isPositiveAndBelow (from, tracks->size()) || !juce::isPositiveAndBelow (to, tracks->size())
        || from == to)
        return;
    stopPlayback();
    // The second index is the final position: moving 0 to 2 in A B C D gives B C A D.
    tracks->move (from, to);
    current = to;
    if (trackList != nullptr)
        trackList->setCurrent (to);
    markDirty();
    // Needed here because current was already changed above, so the refresh in markDirty sees no
    // new selection.
    if (onSelectionChanged)
        onSelectionChanged();
}

void MainComponent::deleteTracks (juce::Array<int> rows)
{
    auto* tracks = model.config.getProperty ("tracks", {}).getArray();
    if (mode == Mode::single || tracks == nullptr || tracks->isEmpty() || rows.isEmpty())
        return;
    if (isBusy())
    {
        setStatus (U ("작업이 끝난 뒤 다시 시도"), grey);
        return;
    }
    stopPlayback();
    const int given = rows.size();
    // A row named twice must not take a second, different track with it.
    juce::SortedSet<int> unique;
    for (auto r : rows)
        unique.add (r);

    juce::Array<juce::var> excludes;
    // Works on a copy, which is put back after the loop.
    if (auto* ex = model.config.getProperty ("exclude", {}).getArray())
        excludes = *ex;
    else
        excludes = defaultExcludes();

    int smallest = -1;
    // Goes from the highest row down so that removals do not shift rows still to come. Rows 1 and
    // 3 of A B C D E remove D, then B; going upward would remove B and then E.
    for (int k = unique.size() - 1; k >= 0; --k)
    {
        const int r = unique[k];
        if (!juce::isPositiveAndBelow (r, tracks->size()))
            continue;
        // The file name has to be read before the row is removed. The pattern keeps a later
        // analysis from bringing the file back.
        const juce::var pattern (Model::exactPattern ((*tracks)[r].getProperty ("file", "").toString()));
        if (!excludes.contains (pattern))
            excludes.add (pattern);
        tracks->remove (r);
        smallest = r;
    }
    if (auto* o = model.config.getDynamicObject())
        o->setProperty ("exclude", excludes);

    if (trackList != nullptr)
        trackList->clearSelection();
    const int n = tracks->size();
    // Selects the track that moved into the lowest deleted place, or the last one if the tail was
    // cut. If no row was valid, the old selection is kept within range.
    current = n == 0 ? -1 : juce::jmin (smallest < 0 ? current : smallest, n - 1);
    if (trackList != nullptr)
        trackList->setCurrent (current);
    // markDirty refreshes nothing when no track is selected, so the waveform has to be emptied
    // here.
    if (current < 0 && waveform != nullptr)
        waveform->setTrack ({}, {}, 2.5, 30.0, false);
    // Called once after both the list and "exclude" have changed, so a single undo returns both.
    markDirty();
    if (onSelectionChanged)
        onSelectionChanged();
    setStatus (juce::String (given) + U ("곡 삭제함 — ⌘Z 로 되돌리기 (원본 파일은 그대로)"), grey);
}

// Derives the names from the exclude patterns, so no separate list of deletions has to be kept in
// step. Patterns that yield no exact name are passed over.
juce::StringArray MainComponent::deletedFiles() const
{
    juce::StringArray names;
    if (auto* ex = model.config.getProperty ("exclude", {}).getArray())
        for (auto& p : *ex)
        {
            const auto name = Model::nameOfExactPattern (p.toString());
            if (name.isNotEmpty())
                names.add (name);
        }
    return names;
}

// The track's entry is gone from the list, so lifting the pattern is not enough: a new analysis
// has to find the file. analyze saves first, and since markDirty ran before it, the tool gets the
// shortened exclude list before it looks.
void MainComponent::restoreDeleted (const juce::String& name)
{
    auto* ex = model.config.getProperty ("exclude", {}).getArray();
    if (ex == nullptr || isBusy())
        return;
    const int at = ex->indexOf (juce::var (Model::exactPattern (name)));
    if (at < 0)
        return;
    ex->remove (at);
    markDirty();
    analyze (false);
}

void MainComponent::showTrackMenu (int index)
{
    const auto t = model.track (index);
    if (!t.isObject())
        return;
    auto rows = trackList != nullptr ? trackList->effectiveSelection() : juce::Array<int> { index };
    if (rows.isEmpty())
        rows.add (index);
    const bool one = rows.size() <= 1, busy = isBusy();
    const bool skipped = (bool) t.getProperty ("skip", false);

    juce::PopupMenu m;
    m.addItem (1, U ("이름 바꾸기…"), one && !busy);
    m.addItem (2, U ("파일 이름으로 되돌리기"), one && !busy && t.hasProperty ("orig_title"));
    m.addItem (3, skipped ? U ("건너뛰기 해제") : U ("이번 Elvane 에서 건너뛰기"), one && !busy);
    m.addItem (4,
               one ? U ("목록에서 삭제") : juce::String (rows.size()) + U ("곡 목록에서 삭제"),
               !busy && mode == Mode::album);
    m.addSeparator();
    m.addItem (5, U ("Finder 에서 보기"), one);

    const auto file = browseDir.getChildFile (t.getProperty ("file", "").toString());
    juce::Component::SafePointer<MainComponent> self (this);
    // The menu returns later, when the tab may be gone or busy. Rows and file are therefore
    // copied, and resetTrackName and deleteTracks check isBusy again. Closing the menu without a
    // choice gives 0, which falls to the default case.
    m.showMenuAsync (juce::PopupMenu::Options().withTargetComponent (trackList.get()),
                     [self, index, rows, file] (int id)
                     {
                         if (self == nullptr)
                             return;
                         switch (id)
                         {
                             case 1:
                                 if (self->trackList != nullptr)
                                     self->trackList->beginEdit (index);
                                 break;
                             case 2:
                                 self->resetTrackName (index);
                                 break;
                             case 3:
                                 self->toggleSkip (index);
                                 break;
                             case 4:
                                 self->deleteTracks (rows);
                                 break;
                             case 5:
                                 file.revealToUser();
                                 break;
                             default:
                                 break;
                         }
                     });
}

void MainComponent::swapNames()
{
    auto* tracks = model.config.getProperty ("tracks", {}).getArray();
    if (!model.config.isObject() || isBusy())
        return;
    if (mode == Mode::single && model.track (0).getProperty ("artist", "").toString().isEmpty())
    {
        setStatus (U ("바꿀 아티스트가 없음"), grey);
        return;
    }
    if (tracks != nullptr)
        for (auto& t : *tracks)
            if (auto* o = t.getDynamicObject())
            {
                const auto artist = o->getProperty ("artist");
                // A track without an artist keeps its title; swapping would leave the title empty.
                if (artist.toString().isEmpty())
                    continue;
                o->setProperty ("artist", o->getProperty ("title"));
                o->setProperty ("title", artist);
            }

    auto defaults = model.config.getProperty ("defaults", {});
    if (!defaults.isObject())
    {
        defaults = juce::var (new juce::DynamicObject());
        model.config.getDynamicObject()->setProperty ("defaults", defaults);
    }
    // Recorded along with the swapped names so that the next analysis reads the file names in the
    // new direction too.
    defaults.getDynamicObject()->setProperty ("name_order",
                                              swappedNameOrder (defaults.getProperty ("name_order", {}).toString(),
                                                                model.track (0).getProperty ("file", "").toString()));
    if (videoPanel != nullptr)
        videoPanel->load (model); // it shows the names
    if (trackList != nullptr)
        trackList->repaint();
    markDirty();
    setStatus (U ("곡명과 아티스트를 뒤집음 — 다시 분석해도 이 방향으로 읽음"), grey);
}

void MainComponent::commitIntro()
{
    auto t = model.track (current);
    auto* o = t.getDynamicObject();
    if (o == nullptr)
        return;
    const auto text = introField.getText().trim();
    // Empty text reads as 0, and 0 means no intro: with 12.5 stored, clearing the field removes
    // the value, while entering 12.5 again changes nothing.
    const double v = text.getDoubleValue();
    const auto old = o->getProperty ("intro_sec");
    // Losing the focus without a change must not count as an edit.
    if (v > 0 ? (!old.isVoid() && (double) old == v) : old.isVoid())
        return;
    if (v > 0)
        o->setProperty ("intro_sec", v);
    else
        o->removeProperty ("intro_sec");
    o->setProperty ("auto", false);
    markDirty();
}
} // namespace elvane
