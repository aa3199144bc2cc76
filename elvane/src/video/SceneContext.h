#pragma once

#include "settings/Settings.h"
#include "video/Layout.h"
#include "video/Palette.h"
#include "video/SceneAssets.h"
#include "video/TextRenderer.h"
#include "video/Timeline.h"

namespace elvane::video
{
/** Everything layers need while they build their caches. */
struct SceneContext
{
    Format format = Format::landscape;
    Layout layout;
    Palette palette;
    VideoSettings settings;
    const SceneAssets& assets;
    TextRenderer& text;
    std::string families; // Pango family list of the chosen font

    TextStyle style (double size, bool bold, const Colour& c, double maxWidth = 0, int maxLines = 1) const
    {
        TextStyle s;
        s.families = families;
        s.size = size;
        s.bold = bold && fonts_hasBold;
        s.colour = c;
        s.maxWidth = maxWidth;
        s.maxLines = maxLines;
        return s;
    }
    bool fonts_hasBold = true;
};
} // namespace elvane::video
