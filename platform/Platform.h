#pragma once

// Thin glue over the desktop: notifications and the "work in progress" activity of the system.
// Every call is safe without a desktop session and fails silently.

void elvaneRequestNotifications();
void elvaneSendNotification (const char* titleUtf8, const char* bodyUtf8);
void* elvaneBeginUserActivity();
void elvaneEndUserActivity (void* token);
