#pragma once

namespace elvane
{
/** The course of an in-app restart: idle, pending (waiting for jobs to end and edits to be written,
    checked on every shell tick), relaunching (the quit is under way). Only a failed save goes back
    from pending to idle. */
class RestartGate
{
public:
    enum class Step
    {
        none,    // nothing pending, or still waiting for a job
        cancel,  // jobs are over but edits are still unwritten: the save failed
        relaunch // all idle and written
    };

    /** A restart asked for; refused (false) while a job runs or waits. */
    bool request (bool busy) noexcept;
    /** The tick's check; a cancel or a relaunch ends the pending state. */
    Step check (bool busy, bool dirty) noexcept;
    /** Marks the quit as part of a relaunch, so that nothing more is asked before it. */
    void startRelaunch() noexcept { isRelaunching = true; }

    bool pending() const noexcept { return isPending; }
    bool relaunching() const noexcept { return isRelaunching; }

private:
    bool isPending = false, isRelaunching = false;
};
} // namespace elvane
