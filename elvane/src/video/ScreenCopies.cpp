#include "video/ScreenCopies.h"

#include "core/AtomicFile.h"
#include "core/FileStamp.h"
#include "video/ImageFile.h"
#include "video/SceneAssets.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <system_error>

namespace elvane::video
{
namespace
{
/** What a copy starts with: what it was made from and its size; the path follows, then the rows. */
struct Header
{
    char magic[8];
    int64_t size, mtimeNs;
    int32_t maxSide, width, height, pathBytes;
    int32_t sourceWidth, sourceHeight; // the picture's own size in its file
};
static_assert (sizeof (Header) == 48, "the header is written as it lies in memory");
constexpr char copyMagic[8] = { 'E', 'L', 'V', 'S', 'C', 'R', 'N', '2' };
/** A copy's pictures are never larger than this on a side (the largest any scene asks for, with room). */
constexpr int largestSide = 4096;

Header headerFor (const FileStamp& stamp,
                  int maxSide,
                  int width,
                  int height,
                  int sourceWidth,
                  int sourceHeight,
                  const std::string& path)
{
    Header h {};
    std::memcpy (h.magic, copyMagic, sizeof copyMagic);
    h.size = stamp.size;
    h.mtimeNs = stamp.mtimeNs;
    h.maxSide = maxSide;
    h.width = width;
    h.height = height;
    h.sourceWidth = sourceWidth;
    h.sourceHeight = sourceHeight;
    h.pathBytes = (int32_t) path.size();
    return h;
}

/** The copy, when it was made from this very file at this size; empty otherwise (none, another, damaged). */
Surface readCopy (const std::filesystem::path& file,
                  const FileStamp& stamp,
                  int maxSide,
                  const std::string& path,
                  int& sourceWidth,
                  int& sourceHeight)
{
    FILE* f = std::fopen (file.c_str(), "rb");
    if (f == nullptr)
        return {};
    Surface result;
    Header h {};
    std::string named (path.size(), '\0');
    if (std::fread (&h, sizeof h, 1, f) == 1 && std::memcmp (h.magic, copyMagic, sizeof copyMagic) == 0
        && h.size == stamp.size && h.mtimeNs == stamp.mtimeNs && h.maxSide == maxSide
        && h.pathBytes == (int32_t) path.size() && h.width > 0 && h.height > 0 && h.width <= largestSide
        && h.height <= largestSide && std::fread (named.data(), 1, named.size(), f) == named.size() && named == path)
    {
        Surface s = makeImageSurface (h.width, h.height);
        bool whole = (bool) s;
        const size_t row = (size_t) h.width * 4;
        unsigned char* data = s ? cairo_image_surface_get_data (s.get()) : nullptr;
        const int stride = s ? cairo_image_surface_get_stride (s.get()) : 0;
        for (int y = 0; whole && y < h.height; ++y)
            whole = std::fread (data + (size_t) y * stride, 1, row, f) == row;
        // Nothing may follow: a copy cut short or run on is not the one that was written.
        if (whole && std::fgetc (f) == EOF)
        {
            cairo_surface_mark_dirty (s.get());
            result = std::move (s);
            sourceWidth = h.sourceWidth;
            sourceHeight = h.sourceHeight;
        }
    }
    std::fclose (f);
    return result;
}

void writeCopy (const std::filesystem::path& file,
                const FileStamp& stamp,
                int maxSide,
                const std::string& path,
                int sourceWidth,
                int sourceHeight,
                cairo_surface_t* s)
{
    cairo_surface_flush (s);
    const int w = cairo_image_surface_get_width (s), h = cairo_image_surface_get_height (s);
    const int stride = cairo_image_surface_get_stride (s);
    if (w > largestSide || h > largestSide)
        return;
    const Header header = headerFor (stamp, maxSide, w, h, sourceWidth, sourceHeight, path);
    const size_t row = (size_t) w * 4;
    std::string data;
    data.reserve (sizeof header + path.size() + row * h);
    data.append (reinterpret_cast<const char*> (&header), sizeof header);
    data.append (path);
    const unsigned char* pixels = cairo_image_surface_get_data (s);
    for (int y = 0; y < h; ++y)
        data.append (reinterpret_cast<const char*> (pixels + (size_t) y * stride), row);
    std::error_code ec;
    std::filesystem::create_directories (file.parent_path(), ec);
    std::string ignored;
    writeFileAtomic (file, data, ignored);
}
} // namespace

ScreenCopies::ScreenCopies (std::filesystem::path f) : folder (std::move (f)) { }

Surface ScreenCopies::load (const std::string& path,
                            int maxSide,
                            const std::string& name,
                            std::string& err,
                            int* fullWidth,
                            int* fullHeight) const
{
    int sw = 0, sh = 0;
    const auto tell = [&]
    {
        if (fullWidth != nullptr)
            *fullWidth = sw;
        if (fullHeight != nullptr)
            *fullHeight = sh;
    };
    const FileStamp stamp = stampOf (path);
    const bool keep = !folder.empty() && stamp.known() && !name.empty();
    const auto file = folder / (name + ".bgra");
    if (keep)
        if (Surface s = readCopy (file, stamp, maxSide, path, sw, sh))
        {
            tell();
            return s;
        }
    Surface s = shrinkTo (imagefile::load (path, err, maxSide, sw, sh), maxSide);
    tell();
    // A file replaced while it was read would leave a copy of one picture under the other's stamp.
    if (s && keep && stampOf (path) == stamp)
        writeCopy (file, stamp, maxSide, path, sw, sh, s.get());
    return s;
}
} // namespace elvane::video
