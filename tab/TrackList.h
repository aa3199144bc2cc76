#pragma once

#include "base/Juce.h"
#include "model/Model.h"

#include <functional>

namespace elvane
{
/** The album's tracks in demo order: skip boxes, names, used section, start and fade.
    Paints the typed entries of the tab's model (and the durations its state gives) and reports every
    gesture through callbacks; the tab makes the changes. Message thread only. */
class TrackList : public juce::Component, public juce::SettableTooltipClient
{
public:
    static constexpr int headerHeight = 36;
    static constexpr int rowHeight = 44;

    /** Horizontal spans of the columns for a list of a given width. */
    struct Columns
    {
        juce::Range<int> check, number, title, artist, bar, start, fade;
    };
    static Columns columnsFor (int width);
    /** Row under a y position, or -1 over the header or below the last of n rows. */
    static int rowAt (int y, int n);
    /** Insertion index (0..n) for a drag at y. */
    static int dropIndexAt (int y, int n);
    /** Final position of the pressed row when dropped at insertion index `drop`. */
    static int moveTarget (int pressed, int drop) { return drop > pressed ? drop - 1 : drop; }

    TrackList();
    ~TrackList() override;

    void setModel (const Model* m);
    void setCurrent (int row);
    int getCurrent() const noexcept { return current; }
    const juce::SortedSet<int>& getSelection() const noexcept { return selection; }
    void clearSelection();
    /** The multi-selection, or the current row alone when the set is empty. */
    juce::Array<int> effectiveSelection() const;

    /** Height for n tracks in a viewport of the given height. */
    static int preferredHeight (int n, int viewportHeight);
    /** Sizes the list to its enclosing viewport, when it has one. */
    void fitToViewport();

    void beginEdit (int row);
    void endEdit (bool commit);
    int editedRow() const noexcept { return editRow; }
    juce::TextEditor& titleEditor() noexcept { return titleEd; }
    juce::TextEditor& artistEditor() noexcept { return artistEd; }

    bool isDragging() const noexcept { return dragging; }
    /** Where a row's menu opens, in screen coordinates: at the press that asked for it when it was on
        that row, else at the row's left end. */
    juce::Rectangle<int> menuAnchor (int row) const;
    int dropIndex() const noexcept { return drop; }

    std::function<void (int)> onSelect, onToggleSkip, onMenu;
    std::function<void (int, int)> onMove;
    std::function<void (int, const juce::String&, const juce::String&)> onRename;
    std::function<void (juce::Array<int>)> onDelete;
    std::function<bool()> canReorder;

    void paint (juce::Graphics&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void mouseDoubleClick (const juce::MouseEvent&) override;
    bool keyPressed (const juce::KeyPress&) override;

private:
    int numRows() const;
    bool usable() const;
    bool inCheckZone (int x) const;
    void paintRow (juce::Graphics&, int i, const Columns&, double segSec, double firstFade, double fade);
    void paintRowBackground (juce::Graphics&, int i, int top) const;
    void paintCheck (juce::Graphics&, const Columns&, int top, bool skipped) const;
    void paintNames (juce::Graphics&,
                     const TrackEntry& track,
                     const Columns&,
                     int top,
                     bool current,
                     bool skipped,
                     float alpha) const;
    void paintSectionBar (juce::Graphics&,
                          const TrackEntry& track,
                          const Columns&,
                          int top,
                          double start,
                          double segSec,
                          bool current,
                          float alpha) const;
    void paintStartAndFade (juce::Graphics&,
                            const TrackEntry& track,
                            const Columns&,
                            int top,
                            double start,
                            double fadeSec,
                            float alpha) const;
    void editorFocusLost();

    const Model* model = nullptr;
    int current = -1;
    juce::SortedSet<int> selection;

    int editRow = -1;
    juce::TextEditor titleEd, artistEd;

    int pressedRow = -1, drop = -1;
    bool dragging = false;
    juce::Point<int> pressPos;

    JUCE_DECLARE_WEAK_REFERENCEABLE (TrackList)
    JUCE_DECLARE_NON_COPYABLE (TrackList)
};
} // namespace elvane
