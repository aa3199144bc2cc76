#pragma once

#include "video/Surface.h"

#include <filesystem>
#include <string>

namespace elvane::video
{
/** The pictures a scene draws (the cover, the logos) at the size it draws them, kept in the work folder. A cover
    straight from a camera or a print file can be 8000 pixels square, and decoding it whole for every still the
    app asks for takes most of a second; the copy is read in a few milliseconds. A copy holds the picture as the
    scene draws it (premultiplied, shrunk), and lasts while its source keeps its path, size and modification
    time; any other copy, a damaged one or none at all is made again from the source. A folder that can't be
    written only costs the time. */
class ScreenCopies
{
public:
    /** Copies in that folder (made when first needed); an empty path keeps none. */
    explicit ScreenCopies (std::filesystem::path folder);

    /** The picture at path, shrunk so its longer side is at most maxSide (never enlarged), as shrinkTo() makes
        it; name is the copy's file in the folder, one per role ("cover"), replaced when the role's picture
        changes. Empty with the loader's reason when the picture can't be used. fullWidth and fullHeight get the
        picture's own size in its file (0 when unknown), which a kept copy remembers. */
    Surface load (const std::string& path,
                  int maxSide,
                  const std::string& name,
                  std::string& err,
                  int* fullWidth = nullptr,
                  int* fullHeight = nullptr) const;

private:
    std::filesystem::path folder;
};
} // namespace elvane::video
