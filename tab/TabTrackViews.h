#pragma once

#include "base/Juce.h"

#include <functional>
#include <memory>

namespace elvane
{
class TabDocument;
class TrackList;
class WaveformView;

/** The views of a tab's tracks: the track list in its viewport, the waveform of the current track, the
    intro field beside it and the buttons under it. Their gestures become the document's edits; the row
    menu and the intro's commit are here too (the buttons' actions are the tab's). The views are children
    of the tab; this owns them. Message thread only. */
class TabTrackViews
{
public:
    TabTrackViews (juce::Component& tab, juce::AudioFormatManager& formats, TabDocument& document);
    ~TabTrackViews();

    /** A row was pressed: the tab makes it current. */
    std::function<void (int)> onSelect;
    /** The waveform was pressed at a time: the tab plays from there. */
    std::function<void (const juce::File&, double)> onPlayFrom;
    /** Whether the rows may be dragged (no job of the tab runs or waits). */
    std::function<bool()> canReorder;
    /** Whether the menu's entries that would race a job are offered. */
    std::function<bool()> busy;

    TrackList& list() noexcept { return *trackList; }
    WaveformView& waveform() noexcept { return *wave; }
    juce::Viewport& viewport() noexcept { return *listViewport; }
    juce::Label& introLabel() noexcept { return label; }
    juce::TextEditor& introField() noexcept { return field; }
    /** The intro field's text becomes the current track's intro. */
    void commitIntro();

    /** Under the waveform: the current track's section, stop, the joins around it, back to the picked
        candidate, and a single file's whole song. */
    juce::TextButton playSection, stop, joins, back, fromStart;

    /** The waveform, the intro field and the list's current row follow the document's current track. */
    void show();
    /** A new model or configuration: open editors close without committing, the selection clears. */
    void reset();
    /** Tracks moved or went: the selection clears, the current row follows. */
    void tracksChanged();
    /** The menu of a right-clicked row, acting on the multi-selection or that row. */
    void showMenu (int row);

private:
    TabDocument& doc;
    std::unique_ptr<juce::Viewport> listViewport;
    std::unique_ptr<TrackList> trackList;
    std::unique_ptr<WaveformView> wave;
    juce::Label label;
    juce::TextEditor field;
    /** Expires with this object: callbacks that may outlive it hold it weakly and then do nothing. */
    std::shared_ptr<bool> alive = std::make_shared<bool> (true);

    JUCE_DECLARE_NON_COPYABLE (TabTrackViews)
};
} // namespace elvane
