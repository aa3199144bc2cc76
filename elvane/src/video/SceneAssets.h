#pragma once

#include "settings/Settings.h"
#include "video/ScreenCopies.h"
#include "video/Surface.h"

#include <string>
#include <vector>

namespace elvane::video
{
/** The images of one video: the cover and the two logos, each optional. */
struct SceneAssets
{
    Surface cover;                       // empty: a blank tile and the monochrome look
    Surface bgLogo;                      // empty: the default mark shapes the window
    Surface cornerLogo;                  // empty: the default mark in the corner
    int coverWidth = 0, coverHeight = 0; // the cover file's own pixels, before it is shrunk for drawing

    /** Loads what the settings name, through the copies kept at the size they are drawn; every image that cannot be
        used adds a warning and is left out. */
    static SceneAssets load (const VideoSettings& s,
                             const std::string& coverPath,
                             const ScreenCopies& copies,
                             std::vector<std::string>& warnings);
};

/** Scales an image down so its longer side is at most maxSide (images are never scaled up). */
Surface shrinkTo (Surface s, int maxSide);
} // namespace elvane::video
