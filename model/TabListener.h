#pragma once

namespace elvane
{
/** What a view that shows something the tool makes from a tab's configuration (a description) is told,
    so that it can ask again: the configuration changed, or the tool's state was loaded again. Message
    thread only. */
struct TabListener
{
    virtual ~TabListener() = default;
    /** Any change of the configuration: an edit, an undo or redo, a restore, a preset. */
    virtual void tabEdited() { }
    /** A new state from the tool: after an analysis, a render, a video, a restored project. */
    virtual void tabStateLoaded() { }
};
} // namespace elvane
