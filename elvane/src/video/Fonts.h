#pragma once

#include <string>
#include <vector>

namespace elvane::video
{
/** The bundled fonts, registered with fontconfig so Pango finds them by family name. */
namespace fonts
{
/** Registers the bundled font files once per process; returns the folder used (empty when none was found). */
const std::string& ensureRegistered();

/** Folders searched for the bundled fonts, in order: ELVANE_FONT_DIR env, then places relative to the
    executable, the installed one (../share/elvane/fonts) among them; the build tree has the same layout. */
std::vector<std::string> searchFolders();

/** Pango family list for a `font` key, with Pretendard for Korean and Zen Kaku Gothic New for Japanese after it. */
std::string familiesFor (const std::string& fontKey);

/** Whether the font key's own family has a bold face (Instrument Serif has only one weight). */
bool hasBold (const std::string& fontKey);
} // namespace fonts
} // namespace elvane::video
