// What the companion tool inherits from the application's environment.
#include "platform/Platform.h"

#include <cstdlib>

void elvaneSetHardwareEncoding (bool on) { ::setenv ("ELVANE_HW", on ? "auto" : "off", 1); }
