#include "video/Cover.h"

#include "audio/Decoder.h"
#include "core/AtomicFile.h"
#include "core/Messages.h"
#include "protocol/StateMembers.h"
#include "video/CoverCheck.h"

#include <algorithm>
#include <cctype>
#include <system_error>

namespace elvane::video
{
namespace fs = std::filesystem;

namespace
{
std::string lower (std::string s)
{
    std::transform (s.begin(), s.end(), s.begin(), [] (unsigned char c) { return (char) std::tolower (c); });
    return s;
}

bool isImageName (const std::string& name)
{
    const auto l = lower (name);
    for (const char* ext : { ".png", ".jpg", ".jpeg", ".webp" })
        if (l.size() > std::string (ext).size()
            && l.compare (l.size() - std::string (ext).size(), std::string::npos, ext) == 0)
            return true;
    return false;
}

/** The cover image lying in the source's folder. An album folder belongs to the album, so any image
    there will do; a single file may sit among unrelated files, so only an image named like a cover or
    like the audio file itself counts. */
std::string folderImage (const fs::path& folder, bool anyImage, const std::string& ownStem)
{
    std::vector<std::string> images;
    std::error_code ec;
    for (fs::directory_iterator it (folder, ec), end; !ec && it != end; it.increment (ec))
    {
        const auto name = it->path().filename().string();
        std::error_code e2;
        if (!name.empty() && name[0] != '.' && it->is_regular_file (e2) && isImageName (name))
            images.push_back (name);
    }
    if (images.empty())
        return {};
    std::sort (images.begin(), images.end(), naturalLess);
    // the usual cover names first, then any image
    if (!ownStem.empty())
        for (const auto& n : images)
            if (lower (fs::path (n).stem().string()) == lower (ownStem))
                return (folder / n).string();
    for (const char* stem : { "cover", "folder", "front", "album", "artwork", "jacket" })
        for (const auto& n : images)
            if (lower (fs::path (n).stem().string()) == stem)
                return (folder / n).string();
    return anyImage ? (folder / images.front()).string() : std::string();
}
} // namespace

Json findCover (const Source& source, const WorkDir& work, const Settings& settings)
{
    namespace member = protocol::state;
    using protocol::CoverKind;
    Json cover = { { member::coverKind, protocol::toName (CoverKind::none) },
                   { member::coverPath, "" },
                   { member::coverPreview, "" },
                   { member::coverProblem, "" } };
    std::error_code ec;
    const CoverCheck check (work);
    // A cover that can't be drawn keeps its kind and path, so the user sees which file it is; the problem says why.
    const auto use = [&] (CoverKind kind, const fs::path& file, const std::string& preview)
    {
        cover[member::coverKind] = protocol::toName (kind);
        cover[member::coverPath] = file.string();
        if (const auto why = check.unusableReason (file); !why.empty())
            cover[member::coverProblem] = tr ("The cover {0} can't be used ({1}); the video shows a blank tile",
                                              { file.filename().string(), why });
        else
            cover[member::coverPreview] = preview;
        return cover;
    };

    const std::string& chosen = settings.video.cover;
    if (!chosen.empty())
    {
        if (fs::is_regular_file (chosen, ec))
            return use (CoverKind::config, chosen, chosen);
        // Not a file: gone, or a folder (which is said as such, its kind staying "missing").
        if (fs::exists (chosen, ec))
            return use (CoverKind::missing, chosen, "");
        cover[member::coverKind] = protocol::toName (CoverKind::missing);
        cover[member::coverPath] = chosen;
        cover[member::coverProblem] = tr ("The chosen cover is missing: {0}", { chosen });
        return cover;
    }

    const std::string ownStem = source.isSingle() ? source.path().stem().string() : std::string();
    if (const auto img = folderImage (source.browseFolder(), !source.isSingle(), ownStem); !img.empty())
        return use (CoverKind::folder, img, img);

    // artwork inside the first track
    // (only from a file of the source: a track naming a path elsewhere is never opened)
    const std::string first = settings.tracks.empty() ? std::string() : settings.tracks.front().file;
    if (first.empty() || !source.holds (first))
        return cover;
    Decoder dec;
    std::string why;
    Artwork art;
    if (!dec.open (source.resolve (first), why) || !dec.artwork (art))
        return cover;

    const auto target = work.file ("embedded_cover" + art.extension);
    bool have = false;
    if (fs::is_regular_file (target, ec) && fs::file_size (target, ec) == art.data.size())
        have = true;
    else if (work.ensure (why))
        have = writeFileAtomic (target, std::string (art.data.begin(), art.data.end()), why);
    return have ? use (CoverKind::embedded, target, target.string())
                : use (CoverKind::embedded, source.resolve (first), "");
}
} // namespace elvane::video
