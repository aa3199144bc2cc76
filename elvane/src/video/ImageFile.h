#pragma once

#include "video/Surface.h"

#include <string>

namespace elvane::video
{
/** Reading and writing still images (PNG, JPEG, WebP and whatever else FFmpeg decodes). */
namespace imagefile
{
/** Decodes an image into a premultiplied ARGB surface; on failure returns empty and sets err. With atLeast, a
    picture larger than that on its longer side may come out smaller, though never below it: a codec that
    decodes at a fraction of the size (JPEG: a half, a quarter, an eighth) does so at the smallest such
    fraction, far quicker than decoding it whole to shrink it afterwards. */
Surface load (const std::string& path, std::string& err, int atLeast = 0);
/** The same, and the picture's own size in the file (known whenever its header could be read), whatever size
    it was decoded at. */
Surface load (const std::string& path, std::string& err, int atLeast, int& fullWidth, int& fullHeight);

/** Whether load() can use the file, found without drawing it: the whole picture is decoded, so a file cut short
    or damaged is found, but at the smallest scale its codec offers and without converting it (a 3000 px JPEG in
    about 10 ms). False with the reason, as load() would give it. */
bool check (const std::string& path, std::string& err);

/** True when the file starts with the PNG signature. */
bool isPng (const std::string& path);

/** Writes a surface as PNG. */
bool savePng (cairo_surface_t* s, const std::string& path, std::string& err);

/** Writes an opaque picture as PNG quickly (light compression, no alpha): for stills the app redraws often. */
bool saveOpaquePngFast (cairo_surface_t* s, const std::string& path, std::string& err);

/** Writes a surface as JPEG at the given quality scale (2 = best ... 31 = worst). */
bool saveJpeg (cairo_surface_t* s, const std::string& path, int qscale, std::string& err);
} // namespace imagefile
} // namespace elvane::video
