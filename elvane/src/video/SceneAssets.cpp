/*
 * Turns the cover and logo paths into surfaces, and scales a surface down to a size limit. A
 * picture that fails to load leaves an empty surface and a translated warning, so loading itself
 * reports no failure to its caller. An empty path is skipped without a warning.
 */
#include "video/SceneAssets.h"

#include "core/Messages.h"
#include "video/ImageFile.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

namespace elvane::video
{
Surface shrinkTo (Surface s, int maxSide)
{
    const int w = surfaceWidth (s), h = surfaceHeight (s);
    if (!s || std::max (w, h) <= maxSide)
        return s;
    const double k = (double) maxSide / std::max (w, h);
    // A thin picture could round to a zero side, so each is kept to at least 1: 4000 x 1 with
    // maxSide 1000 gives k = 0.25 and a result of 1000 x 1.
    const int nw = std::max (1, (int) std::lround (w * k)), nh = std::max (1, (int) std::lround (h * k));
    auto out = makeImageSurface (nw, nh);
    // If the smaller surface can't be made, the original is handed back, so the result may still
    // exceed maxSide.
    if (!out)
        return s;
    cairo_t* cr = cairo_create (out.get());
    cairo_scale (cr, k, k);
    cairo_set_source_surface (cr, s.get(), 0, 0);
    // The filter belongs to the source pattern, which cairo_set_source_surface replaces, so it has
    // to be set after that call.
    cairo_pattern_set_filter (cairo_get_source (cr), CAIRO_FILTER_GOOD);
    cairo_paint (cr);
    cairo_destroy (cr);
    cairo_surface_flush (out.get());
    return out;
}

SceneAssets SceneAssets::load (const VideoSettings& s,
                               const std::string& coverPath,
                               const ScreenCopies& copies,
                               std::vector<std::string>& warnings)
{
    SceneAssets a;
    const auto fileName = [] (const std::string& p) { return std::filesystem::path (p).filename().string(); };
    if (!coverPath.empty())
    {
        std::string err;
        a.cover = copies.load (coverPath, 2048, "cover", err, &a.coverWidth, &a.coverHeight);
        if (!a.cover)
            warnings.push_back (
                tr ("The cover {0} can't be used ({1}); the video shows a blank tile", { fileName (coverPath), err }));
    }
    const auto logo = [&] (const std::string& path, const char* name, const char* unusable) -> Surface
    {
        if (path.empty())
            return {};
        std::string err;
        Surface img = copies.load (path, 1600, name, err);
        if (!img)
        {
            warnings.push_back (tr (unusable, { fileName (path), err }));
            return {};
        }
        if (!imagefile::isPng (path))
            warnings.push_back (
                tr ("{0} is not a PNG, so it has no transparency; it is used as it is", { fileName (path) }));
        return img;
    };
    a.bgLogo = logo (s.bgLogo, "window_logo", "The background logo {0} can't be used ({1}); the default mark is used");
    a.cornerLogo = logo (s.logo, "corner_logo", "The corner logo {0} can't be used ({1}); the default mark is used");
    return a;
}
} // namespace elvane::video
