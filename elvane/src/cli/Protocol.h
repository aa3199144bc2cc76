#pragma once

#include "core/Json.h"

#include <cstdio>
#include <mutex>
#include <string>
#include <vector>

namespace elvane::cli
{
/** The tool's output-line protocol: one JSON object per line with an `event` key, other lines
    free text. Every line is written whole and flushed at once; safe to call from any thread. */
class Protocol
{
public:
    explicit Protocol (std::FILE* out = stdout);

    /** {"event":"pid","pid":N}: the process group the caller may kill. */
    void pid();
    /** {"event":"progress","i":i,"n":n,"msg":msg}. */
    void progress (int i, int n, const std::string& msg);
    /** {"event":"warning","msg":msg} (+ "file" when given). */
    void warning (const std::string& msg, const std::string& file = {});
    /** {"event":"skipped","files":[...]}: outputs left as they were under "skip". */
    void skipped (const std::vector<std::string>& files);
    /** {"event":"error","msg":msg}. */
    void error (const std::string& msg);
    /** {"event":"exists","files":[...]}: outputs already there under policy "ask" (exit 3). */
    void exists (const std::vector<std::string>& files);
    /** {"event":"done", ...extra members}. */
    void done (const Json& extra = Json::object());
    /** Any JSON object as one line (the state object, for instance). */
    void json (const Json& object);
    /** A free text line (for the log). */
    void text (const std::string& line);

    /** Whether an `error` event has been written (run() adds one to failures without). */
    bool errorSent() const;

private:
    void writeLine (const std::string& line);
    void event (const char* name, Json members);

    std::FILE* out;
    mutable std::mutex lock;
    bool hadError = false;
};
} // namespace elvane::cli
