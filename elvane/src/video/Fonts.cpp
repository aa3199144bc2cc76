/*
 * Makes the bundled fonts known to fontconfig and builds the family lists that text is drawn with.
 * Registration runs once per process: it walks the search folders in order and stops at the first
 * that yields a font. The emoji lookup registers first and then asks fontconfig, while
 * familiesFor() only composes names, so registering is left to its caller.
 */
#include "video/Fonts.h"

#include <filesystem>
#include <fontconfig/fontconfig.h>
#include <mutex>
#include <unistd.h>

namespace fs = std::filesystem;

namespace elvane::video::fonts
{
namespace
{
// Resolves the running program through Linux's /proc; on failure the result is empty and
// searchFolders() leaves out the places relative to it.
std::string exeDir()
{
    std::error_code ec;
    const auto p = fs::read_symlink ("/proc/self/exe", ec);
    return ec ? std::string() : p.parent_path().string();
}

// Asks fontconfig which family stands behind "sans-serif" and keeps the preset name when there is
// no match.
std::string systemSans()
{
    std::string name = "DejaVu Sans";
    FcPattern* pat = FcNameParse ((const FcChar8*) "sans-serif");
    FcConfigSubstitute (nullptr, pat, FcMatchPattern);
    FcDefaultSubstitute (pat);
    FcResult res;
    if (FcPattern* m = FcFontMatch (nullptr, pat, &res))
    {
        FcChar8* fam = nullptr;
        // The string belongs to the matched pattern, so it is copied before that pattern is
        // destroyed.
        if (FcPatternGetString (m, FC_FAMILY, 0, &fam) == FcResultMatch && fam != nullptr)
            name = (const char*) fam;
        FcPatternDestroy (m);
    }
    FcPatternDestroy (pat);
    return name;
}

std::string& firstFolder()
{
    static std::string folder;
    return folder;
}
} // namespace

// Must run before the first ensureRegistered(): the folder list is read there once, and a later
// change registers nothing.
void searchFirst (const std::string& folder) { firstFolder() = folder; }

std::vector<std::string> searchFolders()
{
    std::vector<std::string> out;
    if (!firstFolder().empty())
        out.push_back (firstFolder());
    const auto exe = exeDir();
    if (!exe.empty())
    {
        out.push_back (exe + "/fonts");
        out.push_back (exe + "/resources/fonts");
        out.push_back (exe + "/../resources/fonts");
        out.push_back (exe + "/../share/elvane/fonts");
    }
    return out;
}

const std::string& ensureRegistered()
{
    static std::once_flag once;
    static std::string used;
    std::call_once (once,
                    []
                    {
                        FcInit();
                        FcConfig* cfg = FcConfigGetCurrent();
                        for (const auto& dir : searchFolders())
                        {
                            // A folder counts only if it has a "video" subfolder; "ui" beside it
                            // is optional, as the error code turns a missing one into an empty
                            // loop.
                            std::error_code ec;
                            if (!fs::is_directory (fs::path (dir) / "video", ec))
                                continue;
                            int added = 0;
                            for (const char* sub : { "video", "ui" })
                                for (const auto& e : fs::directory_iterator (fs::path (dir) / sub, ec))
                                {
                                    const auto ext = e.path().extension().string();
                                    if (ext == ".ttf" || ext == ".otf")
                                        added +=
                                            FcConfigAppFontAddFile (cfg, (const FcChar8*) e.path().c_str()) ? 1 : 0;
                                }
                            // A folder whose files were all refused adds nothing, so the search
                            // moves on to the next one.
                            if (added > 0)
                            {
                                used = dir;
                                break;
                            }
                        }
                    });
    return used;
}

std::string emojiFace()
{
    ensureRegistered();
    std::string file;
    FcPattern* pat = FcPatternCreate();
    FcPatternAddString (pat, FC_FAMILY, (const FcChar8*) emojiFamily);
    FcPatternAddBool (pat, FC_COLOR, FcTrue);
    FcConfigSubstitute (nullptr, pat, FcMatchPattern);
    FcDefaultSubstitute (pat);
    FcResult res;
    if (FcPattern* m = FcFontMatch (nullptr, pat, &res))
    {
        // A match by another family is fontconfig's nearest face, not the emoji one.
        FcChar8* fam = nullptr;
        FcChar8* path = nullptr;
        FcBool colour = FcFalse;
        // FcFontMatch nearly always returns something, so family, file and colour are all checked
        // before the path is accepted.
        if (FcPatternGetString (m, FC_FAMILY, 0, &fam) == FcResultMatch && fam != nullptr
            && std::string ((const char*) fam) == emojiFamily
            && FcPatternGetString (m, FC_FILE, 0, &path) == FcResultMatch && path != nullptr
            && FcPatternGetBool (m, FC_COLOR, 0, &colour) == FcResultMatch && colour)
            file = (const char*) path;
        FcPatternDestroy (m);
    }
    FcPatternDestroy (pat);
    return file;
}

std::string familiesFor (protocol::VideoFont font)
{
    // Emoji come from the generic family, whose fontconfig rules put the colour emoji face first for them.
    // Naming that face here would not do: it covers digits and spaces too, and Pango then takes it for those.
    static const std::string cjk = "Pretendard, Zen Kaku Gothic New";
    switch (font)
    {
        case protocol::VideoFont::grotesk:
            return "Space Grotesk, " + cjk + ", sans-serif";
        case protocol::VideoFont::serif:
            return "Instrument Serif, " + cjk + ", serif";
        case protocol::VideoFont::system:
        {
            // Looked up on first use and kept, so later calls skip the fontconfig match.
            static const std::string sans = systemSans();
            return sans + ", " + cjk + ", sans-serif";
        }
        case protocol::VideoFont::outfit:
            // Leaves the switch for the return below, which also serves a value outside the listed
            // cases.
            break;
    }
    return "Outfit, " + cjk + ", sans-serif";
}

bool hasBold (protocol::VideoFont font) { return font != protocol::VideoFont::serif; }
} // namespace elvane::video::fonts
