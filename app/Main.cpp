/*
 * Hands ElvanistApp to JUCE's startup macro, which supplies the program's entry point.
 */
#include "app/ElvanistApp.h"

START_JUCE_APPLICATION (ElvanistApp)
