#pragma once

#include "base/Juce.h"

namespace elvane
{
class MainComponent;

/** The make-all batch: every analysed, idle tab starts its whole production, with one answer for the
    outputs that already exist. The batch keeps nothing once its jobs are queued: each tab runs its own
    chain and reports its own result, the job queue puts the heavy steps one after another, and a tab
    that fails or is stopped leaves the others going. */
struct MakeAll
{
    /** The answers of the question, in the order of its buttons (the last one cancels). */
    static juce::StringArray answers();
    /** The question for `count` tabs. */
    static juce::String question (int count);
    /** The existing-output policy an answer stands for: 1 "overwrite", 2 "keep", 3 "skip"; empty
        for "Cancel" or anything else. */
    static juce::String policyFor (int answer);

    /** A tab that can be made now: its analysis state is loaded and no job of it runs or waits. */
    static bool eligible (const MainComponent& t);
    static int countEligible (const juce::Array<MainComponent*>& tabs);
    /** Starts every tab, in strip order, with `policy`; returns how many started (a tab that became
        busy meanwhile is left out). */
    static int start (const juce::Array<MainComponent*>& tabs, const juce::String& policy);
};
} // namespace elvane
