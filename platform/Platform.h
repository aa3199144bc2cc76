#pragma once

// Thin glue over the desktop: notifications and the "work in progress" activity of the system.
// Every call is safe without a desktop session and fails silently.

void elvaneRequestNotifications();
void elvaneSendNotification (const char* titleUtf8, const char* bodyUtf8);
void* elvaneBeginUserActivity();
void elvaneEndUserActivity (void* token);

/** Starts `executableUtf8` again about a second from now, from a detached shell in a session of its
    own, so that it outlives this process and finds the single-instance socket given up. The
    environment is inherited. False when the shell could not be started; what the new instance does
    is not followed. */
bool elvaneRelaunch (const char* executableUtf8);

/** Opens a web address in the desktop's browser. The address is handed over as one argument and
    never read by a shell, whatever characters it holds. False when no opener could be started. */
bool elvaneOpenInBrowser (const char* urlUtf8);
/** Shows a folder in the file manager, or the folder of a file; handed over like an address. False
    when neither exists or no opener could be started. */
bool elvaneReveal (const char* pathUtf8);

/** Tells the window manager that `dialogWindow` is a modal dialog of `ownerWindow` (native window
    handles, as JUCE's peers give them), so that it stays above that window and goes with it. Best set
    before the dialog shows. False without a display. */
bool elvaneKeepAbove (void* dialogWindow, void* ownerWindow);
