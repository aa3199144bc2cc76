#pragma once

#include "base/Juce.h"

#include <functional>

/** The application's rules over the desktop notifications. */
namespace elvane::notify
{
/** Asks for permission unless ELVANE_NO_NOTIFY is set. */
void request();
/** Posts title and body, only when ELVANE_NO_NOTIFY is empty and the application is in the background. */
void send (const juce::String& title, const juce::String& body, juce::Component* unused);

/** Replaces the desktop behind send() (tests); an empty function restores it. */
void setBackend (std::function<void (const juce::String&, const juce::String&)> backend);
/** Replaces the question whether the application is in the foreground; empty restores it. */
void setForegroundCheck (std::function<bool()> check);
} // namespace elvane::notify
