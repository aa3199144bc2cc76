/*
 * Tells whether an image can be drawn, decoding it only when no stored answer fits. Answers live
 * in one JSON file in the work folder, keyed by path and valid while size and modification time
 * match. A missing, damaged or unwritable file just leads to a new check.
 */
#include "video/CoverCheck.h"

#include "core/AtomicFile.h"
#include "core/FileStamp.h"
#include "core/Json.h"
#include "video/ImageFile.h"

#include <system_error>

namespace elvane::video
{
namespace
{
constexpr const char* memoName = "cover_checks.json";
} // namespace

CoverCheck::CoverCheck (const WorkDir& w) : work (w) { }

std::string CoverCheck::unusableReason (const std::filesystem::path& image) const
{
    std::error_code ec;
    if (std::filesystem::is_directory (image, ec))
        return "a folder, not an image";
    const FileStamp stamp = stampOf (image);
    if (!stamp.known())
        return "file not found";

    const auto memo = work.file (memoName);
    Json known;
    std::string why;
    if (!readJsonFile (memo, known, why) || !known.is_object())
        known = Json::object();
    const std::string key = image.string();
    // A missing or non-integer member counts as a mismatch, so a malformed entry is checked again,
    // not trusted.
    const auto same = [] (const Json& entry, const char* member, long long value)
    {
        const auto m = entry.find (member);
        return m != entry.end() && m->is_number_integer() && m->get<long long>() == value;
    };
    if (auto it = known.find (key); it != known.end() && it->is_object() && same (*it, "size", stamp.size)
                                    && same (*it, "mtime_ns", stamp.mtimeNs) && it->contains ("reason")
                                    && (*it)["reason"].is_string())
        return (*it)["reason"].get<std::string>();

    std::string reason;
    if (imagefile::check (image.string(), reason))
        reason.clear();
    // The image's own old entry goes first, so replacing it pushes no other image out when eight
    // are stored.
    known.erase (key);
    while (known.size() >= remembered)
        known.erase (known.begin());
    // An empty reason is stored too, which spares usable images the next decoding.
    known[key] = { { "size", stamp.size }, { "mtime_ns", stamp.mtimeNs }, { "reason", reason } };
    if (std::filesystem::is_directory (work.dir(), ec))
        writeFileAtomic (memo, dumpLine (known) + "\n", why);
    return reason;
}
} // namespace elvane::video
