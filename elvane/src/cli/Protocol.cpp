/*
 * Turns the calls of a run into output lines and sends them all through one writer. The event
 * methods build their members, event() puts the name in front, and writeLine() writes the result
 * under the lock; json() and text() go to writeLine() directly. The same lock guards the error
 * flag that run() reads at the end.
 */
#include "cli/Protocol.h"

#include "protocol/Events.h"

#include <unistd.h>

namespace elvane::cli
{
// The stream is borrowed: nothing here closes it.
Protocol::Protocol (std::FILE* o) : out (o) { }

void Protocol::writeLine (const std::string& line)
{
    std::lock_guard<std::mutex> g (lock);
    std::fwrite (line.data(), 1, line.size(), out);
    std::fputc ('\n', out);
    std::fflush (out);
}

void Protocol::event (const char* name, Json members)
{
    Json e = Json::object();
    e[protocol::eventKey] = name;
    // Members are set after the name, so one with the same key as the event would replace it.
    for (auto it = members.begin(); it != members.end(); ++it)
        e[it.key()] = it.value();
    writeLine (dumpLine (e));
}

// After the setpgid (0, 0) in run(), the group's number is this process's own id.
void Protocol::pid() { event (protocol::event::pid, { { protocol::member::pid, (long) ::getpgrp() } }); }

void Protocol::progress (int i, int n, const std::string& msg)
{
    event (protocol::event::progress,
           { { protocol::member::step, i }, { protocol::member::steps, n }, { protocol::member::msg, msg } });
}

void Protocol::warning (const std::string& msg, const std::string& file)
{
    Json m = { { protocol::member::msg, msg } };
    if (!file.empty())
        m[protocol::member::file] = file;
    event (protocol::event::warning, std::move (m));
}

void Protocol::skipped (const std::vector<std::string>& files)
{
    event (protocol::event::skipped, { { protocol::member::files, files } });
}

void Protocol::error (const std::string& msg)
{
    {
        // The lock is let go before event() is called, because writeLine() takes it again and a
        // std::mutex can't be locked twice by one thread.
        std::lock_guard<std::mutex> g (lock);
        hadError = true;
    }
    event (protocol::event::error, { { protocol::member::msg, msg } });
}

void Protocol::exists (const std::vector<std::string>& files)
{
    event (protocol::event::exists, { { protocol::member::files, files } });
}

void Protocol::done (const Json& extra) { event (protocol::event::done, extra.is_object() ? extra : Json::object()); }

void Protocol::json (const Json& object) { writeLine (dumpLine (object)); }

void Protocol::text (const std::string& line)
{
    // a free text line must never be taken for a JSON event
    writeLine (!line.empty() && line[0] == '{' ? " " + line : line);
}

bool Protocol::errorSent() const
{
    std::lock_guard<std::mutex> g (lock);
    return hadError;
}
} // namespace elvane::cli
