#pragma once

#include "video/Scene.h"
#include "video/VideoPlan.h"

#include <filesystem>
#include <string>

namespace elvane::video
{
/** Writes an After Effects export folder: every layer as a PNG (background, cover, window mask, texts, logo,
    each track's text block; for an Elvane video with cards, their background and each card as it has
    settled), the sound as WAV, the track changes and the cards' slots as JSON and a .jsx script that
    builds the composition from them. */
bool writeAeExport (const Scene& scene,
                    const VideoPlan& plan,
                    int fps,
                    const std::filesystem::path& folder,
                    std::string& err);
} // namespace elvane::video
