#pragma once

#include "video/Layer.h"
#include "video/SceneContext.h"
#include "video/Surface.h"

#include <memory>
#include <string>
#include <vector>

namespace elvane::video
{
/** Small helpers the templates share. */
namespace kit
{
/** Width / height of the background logo's shape (the default mark's without a chosen logo). */
double logoAspect (const SceneContext& ctx);

/** Whether the background logo window is on for this template ("glass" or "reveal"). */
inline bool windowOn (const SceneContext& ctx) { return ctx.settings.logoBg != protocol::LogoWindow::none; }

/** The scene's context with another layout (and palette): the shared layers read their places from it. */
SceneContext with (const SceneContext& ctx, const Layout& layout);
SceneContext with (const SceneContext& ctx, const Layout& layout, const Palette& palette);

/** A still layer of sprites (words, mostly), drawn once into one sprite as large as they cover together. */
std::unique_ptr<Layer> spritesLayer (const std::string& name, const std::vector<Sprite>& sprites);

/** The box the sprites cover together (empty when there are none). */
Rect bounds (const std::vector<Sprite>& sprites);

/** The text rendered with its first baseline at y (so words of any script line up on a row). */
Sprite onBaseline (const SceneContext& ctx, const std::string& text, const TextStyle& style, double x, double y);

/** A soft shadow of a sprite: its shape in the colour, blurred by about radius px, moved by (dx, dy). */
Sprite shadowOf (const Sprite& s, const Colour& colour, int radius, double dx, double dy);

/** A track number as shown: two digits at least. */
std::string number (int n);
} // namespace kit
} // namespace elvane::video
