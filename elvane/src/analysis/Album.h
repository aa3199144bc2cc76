#pragma once

#include "audio/Decoder.h"
#include "core/Json.h"
#include "core/Source.h"
#include "protocol/Options.h"

#include <string>
#include <vector>

namespace elvane
{
/** What the tool knows of one track file before analysing its audio. */
struct TrackInfo
{
    std::string file; // name inside the browse folder
    AudioTags tags;
    double duration = 0;
    bool readable = false;
    std::string error; // why it could not be opened
};

/** The album's track list: which files become tracks, in which order, under which names. */
namespace album
{
/** True when a pattern of `exclude` matches the name (album mode only). */
bool isExcluded (const std::string& fileName, const std::vector<std::string>& patterns);

/** Audio files of the source that may become tracks, names matching the exclusion patterns in force (the
    settings' `exclude`) left out. */
std::vector<std::string> discover (const Source& source, const std::vector<std::string>& excludePatterns);

/** Opens the file for its tags and length (cheap: no audio is decoded). */
TrackInfo probe (const Source& source, const std::string& fileName);

/** Album order: by tag disc and track number when every track has one, else natural order. */
void sortTracks (std::vector<TrackInfo>& tracks);

/** A fresh track entry: file, names (tags, else the file name read in `nameOrder`), no candidates yet, auto. */
Json newTrackEntry (const TrackInfo& info, protocol::NameOrder nameOrder);

/** Updates `config`.`tracks` to the readable files found: entries of files still present
    keep their place and every member; new files are appended in album order, named in the settings'
    `nameOrder`; entries of files gone or now excluded are dropped. A config without tracks gets them in
    album order. */
void mergeTracks (Json& config, const std::vector<TrackInfo>& found, protocol::NameOrder nameOrder);

/** Drops from `config`.`tracks` every entry that names a file an earlier entry already names (a demo plays each
    file of the album once; the first entry keeps its place and choices). Gives each such file once. */
std::vector<std::string> dropRepeatedTracks (Json& config);
} // namespace album
} // namespace elvane
