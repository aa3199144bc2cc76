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

/** Pango family list for a font, with Pretendard for Korean and Zen Kaku Gothic New for Japanese after it. */
std::string familiesFor (protocol::VideoFont font);

/** Whether the font's own family has a bold face (Instrument Serif has only one weight). */
bool hasBold (protocol::VideoFont font);
} // namespace fonts
} // namespace elvane::video
