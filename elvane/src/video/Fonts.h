#pragma once

#include "protocol/Options.h"

#include <string>
#include <vector>

namespace elvane::video
{
/** The bundled fonts, registered with fontconfig so Pango finds them by family name. */
namespace fonts
{
/** Registers the bundled font files once per process; returns the folder used (empty when none was found). */
const std::string& ensureRegistered();

/** A folder to search before all others (the run's ELVANE_FONT_DIR); takes effect before the first
    registration. */
void searchFirst (const std::string& folder);

/** Folders searched for the bundled fonts, in order: the one searched first, then places relative to the
    executable, the installed one (../share/elvane/fonts) among them; the build tree has the same layout. */
std::vector<std::string> searchFolders();

/** The colour emoji face the pictures draw emoji with (a system font: fonts-noto-color-emoji), reached through
    the generic family that ends every list. */
inline constexpr const char* emojiFamily = "Noto Color Emoji";

/** The file of the colour emoji face fontconfig finds, empty when none is installed. */
std::string emojiFace();

/** Pango family list for a font, with Pretendard for Korean and Zen Kaku Gothic New for Japanese after it, and
    a generic family last (which brings the colour emoji). */
std::string familiesFor (protocol::VideoFont font);

/** Whether the font's own family has a bold face (Instrument Serif has only one weight). */
bool hasBold (protocol::VideoFont font);
} // namespace fonts
} // namespace elvane::video
