/*
 * Builds a tab's track list, waveform, intro field and playback buttons and ties them to the
 * TabDocument. Gestures run from a view's callback into a document operation or out through a
 * callback such as onSelect; the views catch up when show, reset or tracksChanged is called. show
 * presents the current row, reset starts the list over, and tracksChanged adjusts it to altered
 * tracks. The list keeps a pointer to the document's model, so the document must outlive these
 * views.
 */
#include "tab/TabTrackViews.h"

#include "base/brand/Brand.h"
#include "base/brand/Palette.h"
#include "base/i18n/Lang.h"
#include "platform/Platform.h"
#include "protocol/ConfigSchema.h"
#include "tab/TabDocument.h"
#include "tab/TrackList.h"
#include "tab/TrackMenu.h"
#include "tab/WaveformView.h"

namespace elvane
{
namespace
{
/** What the intro field takes: seconds, at most six characters. */
constexpr int introChars = 6;
} // namespace

// The viewport is told not to delete the list, which is owned here. The label, the field and the
// buttons are added as hidden children and stay so until something shows them.
TabTrackViews::TabTrackViews (juce::Component& tab, juce::AudioFormatManager& formats, TabDocument& d) : doc (d)
{
    trackList = std::make_unique<TrackList>();
    listViewport = std::make_unique<juce::Viewport>();
    listViewport->setViewedComponent (trackList.get(), false);
    listViewport->setScrollBarsShown (true, false);
    tab.addAndMakeVisible (*listViewport);

    wave = std::make_unique<WaveformView> (formats);
    tab.addAndMakeVisible (*wave);

    trackList->onSelect = [this] (int row)
    {
        if (onSelect)
            onSelect (row);
    };
    trackList->onToggleSkip = [this] (int row) { doc.toggleSkip (row); };
    trackList->onMove = [this] (int from, int to) { doc.moveTrack (from, to); };
    trackList->onRename = [this] (int row, const juce::String& t, const juce::String& a)
    { doc.renameTrack (row, t, a); };
    trackList->onMenu = [this] (int row) { showMenu (row); };
    trackList->onDelete = [this] (juce::Array<int> rows) { doc.deleteTracks (rows); };
    // Without a canReorder callback, reordering is allowed.
    trackList->canReorder = [this] { return !canReorder || canReorder(); };

    wave->onPick = [this] (int number) { doc.pickCandidate (number); };
    wave->onStartDragged = [this] (double seconds) { doc.setStart (seconds); };
    wave->onPlayFrom = [this] (double seconds)
    {
        if (onPlayFrom)
            onPlayFrom (wave->getFile(), seconds);
    };

    label.setText (U ("인트로(초)"), juce::dontSendNotification);
    styleLabel (label);
    styleEditor (field);
    // The filter looks at characters, not at numbers: 12.5 fits, but so does 1.2.3, so making
    // sense of the text is left to setIntro.
    field.setInputRestrictions (introChars, "0123456789.");
    field.setTextToShowWhenEmpty (U ("없음"), brand::colours::dimmed);
    // Return and the loss of focus both commit, so pressing Return and then leaving the field
    // hands setIntro the same text twice.
    field.onReturnKey = [this] { commitIntro(); };
    field.onFocusLost = [this] { commitIntro(); };
    tab.addChildComponent (label);
    tab.addChildComponent (field);

    playSection.setTooltip (U ("페이드 들어오는 지점부터 구간 끝까지 원곡 재생"));
    stop.setButtonText (U ("■ 정지"));
    joins.setButtonText (U ("이음매 듣기"));
    joins.setTooltip (U ("이 곡 앞뒤 이음매를 실제 렌더해서 재생"));
    fromStart.setButtonText (U ("처음부터 듣기"));
    fromStart.setTooltip (U ("곡을 처음부터 재생"));
    back.setButtonText (U ("후보로 되돌리기"));
    back.onClick = [this] { doc.backToCandidate(); };
    for (auto* b : { &playSection, &stop, &joins, &fromStart, &back })
        tab.addChildComponent (*b);

    trackList->setModel (&doc.model());
}

// Defined here, where TrackList and WaveformView are complete types, as deleting them requires.
TabTrackViews::~TabTrackViews() = default;

// The list's current row is set even when there is no track; the waveform and the field then keep
// what they had, and clearing the waveform is up to reset and tracksChanged.
void TabTrackViews::show()
{
    const int row = doc.current();
    trackList->setCurrent (row);
    const auto t = doc.currentTrack();
    if (!t.isObject())
        return;
    const auto& config = doc.model().config;
    const auto& entry = doc.model().entry (row);
    wave->setTrack (doc.source().trackFile (t),
                    entry,
                    Model::sectionFade (config),
                    Model::sectionLength (config),
                    doc.currentHasIntro());
    // While the user is typing, the field is left alone, or a refresh would overwrite the
    // unfinished entry.
    if (!field.hasKeyboardFocus (true))
    {
        // An intro of 3 seconds reads 3.0; an unset one leaves the field empty, so its placeholder
        // shows.
        field.setText (entry.introSec ? juce::String (*entry.introSec, 1) : juce::String(), false);
    }
}

void TabTrackViews::commitIntro() { doc.setIntro (field.getText()); }

// An open row edit is ended first, before the selection and the model it belongs to are replaced.
// The list is fitted to the viewport last, once it has the model.
void TabTrackViews::reset()
{
    trackList->endEdit (false);
    trackList->clearSelection();
    trackList->setModel (&doc.model());
    trackList->setCurrent (doc.current());
    trackList->fitToViewport();
    // With no current row the waveform gets an empty file and entry, and the lengths that an empty
    // configuration yields.
    if (doc.current() < 0)
        wave->setTrack ({}, {}, Model::crossfade ({}), Model::sectionLength ({}), false);
}

// The selection is dropped because its row numbers may now mean other tracks. Unlike reset, this
// leaves the model pointer and an open edit alone.
void TabTrackViews::tracksChanged()
{
    trackList->clearSelection();
    trackList->setCurrent (doc.current());
    if (doc.current() < 0)
        wave->setTrack ({}, {}, Model::crossfade ({}), Model::sectionLength ({}), false);
}

// The menu acts on two things: removal takes all of `rows`, the other commands only the pressed
// row. With 2, 4 and 5 as the effective selection and the menu opened on 4, skip toggles 4 while
// remove deletes all three.
void TabTrackViews::showMenu (int row)
{
    const auto t = doc.model().track (row);
    if (!t.isObject())
        return;
    auto rows = trackList->effectiveSelection();
    if (rows.isEmpty())
        rows.add (row);

    TrackMenu::State state;
    state.rows = rows.size();
    state.busy = busy && busy();
    state.album = doc.mode() == TabMode::album;
    const auto& entry = doc.model().entry (row);
    state.renamed = entry.renamed;
    state.skipped = entry.skip;

    const auto file = doc.source().trackFile (t);
    // The menu answers later, when these views may be gone; the weak pointer tells the callback so
    // before it touches a member.
    std::weak_ptr<bool> weak = alive;
    // The menu opens where the row was pressed, not at the edge of the list.
    const auto options = juce::PopupMenu::Options().withTargetScreenArea (trackList->menuAnchor (row));
    TrackMenu::build (state).showMenuAsync (options,
                                            [this, weak, row, rows, file] (int id)
                                            {
                                                if (weak.expired())
                                                    return;
                                                switch ((TrackMenuId) id)
                                                {
                                                    case TrackMenuId::rename:
                                                        trackList->beginEdit (row);
                                                        break;
                                                    case TrackMenuId::resetName:
                                                        doc.resetTrackName (row);
                                                        break;
                                                    case TrackMenuId::skip:
                                                        doc.toggleSkip (row);
                                                        break;
                                                    case TrackMenuId::remove:
                                                        doc.deleteTracks (rows);
                                                        break;
                                                    case TrackMenuId::reveal:
                                                        // The file was looked up when the menu opened, so
                                                        // this reveals the track that was pressed then.
                                                        elvaneReveal (file.getFullPathName().toRawUTF8());
                                                        break;
                                                }
                                            });
}
} // namespace elvane
