#include "video/Mp4ChapterTrack.h"

#include <cstdint>
#include <cstdio>
#include <memory>
#include <set>
#include <vector>

namespace elvane::video::mp4
{
namespace
{
/** A box inside a buffer: where it starts, where its content starts and ends, its four-letter type. */
struct Box
{
    size_t at = 0, content = 0, end = 0;
    std::string type;
};

uint32_t be32 (const std::string& b, size_t at)
{
    return (uint32_t) (unsigned char) b[at] << 24 | (uint32_t) (unsigned char) b[at + 1] << 16
           | (uint32_t) (unsigned char) b[at + 2] << 8 | (uint32_t) (unsigned char) b[at + 3];
}

uint64_t be64 (const std::string& b, size_t at) { return (uint64_t) be32 (b, at) << 32 | be32 (b, at + 4); }

/** The boxes between begin and end, in order; false when one doesn't fit (a box we don't understand). */
bool children (const std::string& b, size_t begin, size_t end, std::vector<Box>& out)
{
    out.clear();
    for (size_t at = begin; at < end;)
    {
        if (end - at < 8)
            return false;
        uint64_t size = be32 (b, at);
        size_t header = 8;
        if (size == 1)
        {
            if (end - at < 16)
                return false;
            size = be64 (b, at + 8);
            header = 16;
        }
        else if (size == 0)
            size = end - at; // to the end of its parent
        if (size < header || size > end - at)
            return false;
        out.push_back ({ at, at + header, at + (size_t) size, b.substr (at + 4, 4) });
        at += (size_t) size;
    }
    return true;
}

const Box* find (const std::vector<Box>& boxes, const char* type)
{
    for (const auto& x : boxes)
        if (x.type == type)
            return &x;
    return nullptr;
}

void makeFree (std::string& b, const Box& x) { b.replace (x.at + 4, 4, "free"); }

/** A track of the movie: its box, number, handler type ("vide", "soun", "text") and track references. */
struct Track
{
    Box trak;
    uint32_t id = 0;
    std::string handler;
    bool hasTref = false;
    Box tref;
    std::vector<Box> refs; // the reference boxes inside tref
};
} // namespace

int hideChapterTracks (std::string& moov)
{
    std::vector<Box> top;
    if (!children (moov, 0, moov.size(), top) || top.size() != 1 || top[0].type != "moov")
        return 0;
    std::vector<Box> inMoov;
    if (!children (moov, top[0].content, top[0].end, inMoov))
        return 0;

    std::vector<Track> tracks;
    std::set<uint32_t> chapters;
    for (const auto& box : inMoov)
    {
        if (box.type != "trak")
            continue;
        Track t;
        t.trak = box;
        std::vector<Box> inTrak;
        if (!children (moov, box.content, box.end, inTrak))
            return 0;
        const Box* tkhd = find (inTrak, "tkhd");
        if (tkhd == nullptr || tkhd->end - tkhd->content < 24)
            return 0;
        // The track's number follows the version and flags and its two times, 32 or 64 bits each.
        const bool wide = moov[tkhd->content] == 1;
        t.id = be32 (moov, tkhd->content + (wide ? 20 : 12));
        if (const Box* mdia = find (inTrak, "mdia"))
        {
            std::vector<Box> inMdia;
            if (children (moov, mdia->content, mdia->end, inMdia))
                if (const Box* hdlr = find (inMdia, "hdlr"); hdlr != nullptr && hdlr->end - hdlr->content >= 12)
                    t.handler = moov.substr (hdlr->content + 8, 4);
        }
        if (const Box* tref = find (inTrak, "tref"))
        {
            if (!children (moov, tref->content, tref->end, t.refs))
                return 0;
            t.tref = *tref;
            t.hasTref = true;
            for (const auto& r : t.refs)
                if (r.type == "chap")
                    for (size_t at = r.content; at + 4 <= r.end; at += 4)
                        chapters.insert (be32 (moov, at));
        }
        tracks.push_back (std::move (t));
    }
    if (chapters.empty())
        return 0;

    int hidden = 0;
    for (const auto& t : tracks)
    {
        // Only ever a text track: a reference to a picture or a sound is left for the players that use it.
        if (chapters.count (t.id) == 0 || t.handler != "text")
            continue;
        makeFree (moov, t.trak);
        ++hidden;
    }
    if (hidden == 0)
        return 0;
    for (const auto& t : tracks)
    {
        if (!t.hasTref)
            continue;
        size_t others = 0;
        for (const auto& r : t.refs)
            others += r.type != "chap" ? 1 : 0;
        if (others == 0)
            makeFree (moov, t.tref);
        else
            for (const auto& r : t.refs)
                if (r.type == "chap")
                    makeFree (moov, r);
    }
    return hidden;
}

bool hideChapterTracks (const std::string& path, std::string& err)
{
    const auto closer = [] (std::FILE* f)
    {
        if (f != nullptr)
            std::fclose (f);
    };
    std::unique_ptr<std::FILE, decltype (closer)> f (std::fopen (path.c_str(), "r+b"), closer);
    if (!f)
    {
        err = "cannot open " + path + " to finish its chapters";
        return false;
    }
    // The top-level boxes, by their headers, to the movie box (at the front of a file made for streaming).
    for (int64_t at = 0;;)
    {
        unsigned char h[16];
        if (fseeko (f.get(), at, SEEK_SET) != 0 || std::fread (h, 1, 8, f.get()) != 8)
            return true; // no movie box: nothing to do
        const std::string head ((const char*) h, 8);
        uint64_t size = be32 (head, 0);
        if (size == 1)
        {
            if (std::fread (h + 8, 1, 8, f.get()) != 8)
                return true;
            size = be64 (std::string ((const char*) h, 16), 8);
        }
        if (head.compare (4, 4, "moov") == 0)
        {
            // A movie box of the size a video's index has (a few MB for hours); beyond that, leave it.
            if (size < 8 || size > ((uint64_t) 1 << 30))
                return true;
            std::string moov ((size_t) size, '\0');
            if (fseeko (f.get(), at, SEEK_SET) != 0 || std::fread (moov.data(), 1, moov.size(), f.get()) != moov.size())
                return true;
            if (hideChapterTracks (moov) == 0)
                return true;
            if (fseeko (f.get(), at, SEEK_SET) != 0
                || std::fwrite (moov.data(), 1, moov.size(), f.get()) != moov.size())
            {
                err = "cannot write the chapters of " + path;
                return false;
            }
            const auto file = f.release();
            if (std::fclose (file) != 0)
            {
                err = "cannot write the chapters of " + path;
                return false;
            }
            return true;
        }
        if (size == 0 || size < 8)
            return true; // the last box, running to the end of the file
        at += (int64_t) size;
    }
}
} // namespace elvane::video::mp4
