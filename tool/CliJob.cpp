/*
 * Drives one child process from a worker thread and reports through callbacks queued on the
 * message thread. run() reads the output, handle() sorts its lines, and post() stamps each
 * delivery with the generation of its run, so a later start() or abandon() voids whatever is still
 * queued. The Proc lives on the stack of run(); childLock guards the pointer through which the
 * message thread may kill it.
 */
#include "tool/CliJob.h"

#include "base/JsonText.h"
#include "base/applog/AppLog.h"
#include "base/i18n/Lang.h"
#include "protocol/Events.h"
#include "tool/CliProcess.h"
#include "tool/LineSplitter.h"

#include <juce_events/juce_events.h>

#include <csignal>
#include <unistd.h>

namespace elvane
{
namespace
{
std::atomic<int> runCounter { 0 };

juce::String tag (int n) { return "[" + juce::String (n) + "] "; }
} // namespace

int CliJob::lastRunNumber() noexcept { return runCounter.load(); }

CliJob::CliJob() : juce::Thread ("elvane-cli") { }

CliJob::~CliJob()
{
    // Queued callbacks share this flag and test it before touching any member, so they stay
    // harmless after destruction. The unlimited wait below is needed because run() uses members
    // until it returns.
    alive->store (false);
    stop();
    stopThread (-1);
}

bool CliJob::start (const juce::StringArray& args)
{
    if (isThreadRunning())
        return false;
    auto prefix = cliPrefix();
    if (prefix.isEmpty())
        return false;
    prefix.addArray (args);
    argv = prefix;
    // Set before the thread starts, since post() reads the copy there. abandon() raises only
    // generation: after a first start both are 1, then generation is 2 while late posts still
    // carry 1 and are dropped.
    postedGeneration = ++generation;
    exitPending = startThread();
    return exitPending;
}

void CliJob::kill()
{
    // Raised before the kill, so run() sees the end of the output as a stop and reports -2.
    signalThreadShouldExit();
    const std::lock_guard<std::mutex> l (childLock);
    if (const int g = group.load(); g > 0)
        ::killpg (g, SIGKILL);
    if (child != nullptr)
        child->killGroup(); // also when the tool never named its group
}

void CliJob::stop()
{
    kill();
    waitForThreadToExit (3000);
    exitPending = false; // the stopped run's exit still arrives unless a new start() replaces it
}

void CliJob::abandon()
{
    ++generation; // what the run still posts finds another generation and is dropped
    exitPending = false;
    kill();
}

void CliJob::post (std::function<void (CliJob&)> fn)
{
    auto flag = alive;
    const int gen = postedGeneration.load();
    juce::MessageManager::callAsync (
        [this, flag, gen, fn = std::move (fn)]
        {
            if (flag->load() && gen == generation)
                fn (*this);
        });
}

void CliJob::handle (const juce::StringArray& lines, int n, const Proc& proc, juce::String& lastJson)
{
    for (auto& line : lines)
    {
        applog::write (tag (n) + "  " + applog::clip (line));
        if (line.startsWithChar ('{'))
        {
            const auto value = jsontext::parse (line);
            if (value[protocol::eventKey].toString() == protocol::event::pid)
            {
                // Only a group that holds our child, and never our own, may be killed on stop.
                const int g = (int) value[protocol::member::pid];
                if (g > 1 && g != (int) ::getpgrp() && ::getpgid (proc.getPid()) == g)
                    group = g;
                // The pid event is used up here: it reaches neither onJson nor lastJson.
                continue;
            }
            lastJson = line;
            post (
                [value] (CliJob& self)
                {
                    // Calling a copy keeps the function alive even if the callback replaces onJson
                    // or destroys the runner.
                    if (auto cb = self.onJson)
                        cb (value);
                });
        }
        else
        {
            post (
                [line] (CliJob& self)
                {
                    if (auto cb = self.onLine)
                        cb (line);
                });
        }
    }
}

void CliJob::run()
{
    const int n = ++runCounter;
    const auto started = juce::Time::getMillisecondCounterHiRes();
    Proc proc;
    group = 0;
    {
        const std::lock_guard<std::mutex> l (childLock);
        child = &proc;
    }
    // Must run on each way out of run(), before proc is destroyed; otherwise kill() could follow a
    // dangling pointer or signal a stale group.
    auto withdraw = [this]
    {
        const std::lock_guard<std::mutex> l (childLock);
        child = nullptr;
        group = 0;
    };
    auto postExit = [this] (int code, juce::String last)
    {
        post (
            [code, last] (CliJob& self)
            {
                // The exit is posted while run() is still finishing. Waiting here lets onExit call
                // start() again without being refused for a running thread.
                self.waitForThreadToExit (5000);
                self.exitPending = false;
                if (auto cb = self.onExit)
                    cb (code, last);
            });
    };

    applog::write (tag (n) + juce::String::fromUTF8 ("\xe2\x96\xb6 ") + argv.joinIntoString (" ", 1));

    const bool launched = !threadShouldExit() && proc.start (argv);
    if (!launched && threadShouldExit())
    {
        // Stopped before the tool got going: that is a stop, not a failure.
        applog::write (tag (n) + juce::String::fromUTF8 ("\xe2\x97\x80 stopped (0.0s)"));
        withdraw();
        postExit (-2, {});
        return;
    }
    if (!launched)
    {
        applog::write (tag (n) + "failed to start: " + argv[0]);
        withdraw();
        // A failed launch is dressed as an error event, so onExit receives the same JSON shape as
        // for an error the tool reports itself.
        auto error = std::make_unique<juce::DynamicObject>();
        error->setProperty (protocol::eventKey, protocol::event::error);
        error->setProperty (protocol::member::msg, U ("CLI 실행 못 함"));
        postExit (-1, juce::JSON::toString (juce::var (error.release()), true));
        return;
    }

    LineSplitter splitter;
    juce::String lastJson;
    char buffer[4096];
    while (!threadShouldExit())
    {
        // The 50 ms limit bounds how long a silent tool can delay noticing a stop.
        const int got = proc.read (buffer, (int) sizeof (buffer), 50);
        if (got < 0)
            break;
        if (got > 0)
        {
            splitter.feed (buffer, got);
            handle (splitter.take (false), n, proc, lastJson);
        }
    }
    handle (splitter.take (true), n, proc, lastJson);

    int code;
    // A stop that came while the child was being spawned found no process id to signal, so the
    // kill is repeated here. exitCode() is then called only to reap the child.
    if (threadShouldExit())
    {
        {
            const std::lock_guard<std::mutex> l (childLock);
            if (const int g = group.load(); g > 0)
                ::killpg (g, SIGKILL);
            proc.killGroup();
        }
        proc.exitCode();
        code = -2;
    }
    else
    {
        code = proc.exitCode();
    }

    const auto seconds = (juce::Time::getMillisecondCounterHiRes() - started) / 1000.0;
    applog::write (tag (n) + juce::String::fromUTF8 ("\xe2\x97\x80 ")
                   + (code == -2 ? juce::String ("stopped") : "exit " + juce::String (code)) + " ("
                   + juce::String (seconds, 1) + "s)");

    withdraw();
    postExit (code, lastJson);
}
} // namespace elvane
