/*
 * Turns the exit of a CliJob run into one Result for onResult. cancel() abandons a running job,
 * parks it in ending and puts a fresh one in its place, so restart() can begin at once without
 * waiting for the old tool.
 */
#include "tool/OneShotCall.h"

#include "base/JsonText.h"
#include "base/i18n/Lang.h"
#include "protocol/Events.h"

#include <algorithm>

namespace elvane
{
namespace
{
constexpr int stoppedCode = -2;
} // namespace

OneShotCall::OneShotCall() : job (makeJob()) { }

OneShotCall::~OneShotCall() = default;

std::unique_ptr<CliJob> OneShotCall::makeJob()
{
    auto j = std::make_unique<CliJob>();
    j->onExit = [this] (int code, const juce::String& last)
    {
        if (onResult)
            onResult (resultOf (code, last, needsDoneEvent, codeWord));
    };
    return j;
}

void OneShotCall::bury()
{
    // Destroying a job waits for its thread, so only those that have ended are dropped.
    ending.erase (std::remove_if (ending.begin(), ending.end(), [] (auto& j) { return j->hasEnded(); }), ending.end());
}

void OneShotCall::stop()
{
    if (job->isThreadRunning())
        job->stop();
}

void OneShotCall::cancel()
{
    bury();
    if (!job->isThreadRunning())
        return;
    job->abandon();
    ending.push_back (std::move (job));
    job = makeJob();
}

bool OneShotCall::restart (const juce::StringArray& args)
{
    cancel();
    return job->start (args);
}

OneShotCall::Result OneShotCall::resultOf (int code, const juce::String& lastJson, bool needsDone, bool codeWord)
{
    Result r;
    r.last = jsontext::parse (lastJson);
    // A stop is neither success nor failure, so kind keeps its initial value.
    if (code == stoppedCode)
        return r;
    const auto event = r.last.getProperty (protocol::eventKey, {}).toString();
    // With needsDone, exit code 0 alone is not enough: the last JSON line must be the done event.
    if (code == 0 && (!needsDone || event == protocol::event::done))
    {
        r.kind = Result::Kind::succeeded;
        return r;
    }
    r.kind = Result::Kind::failed;
    const auto msg = r.last.getProperty (protocol::member::msg, {}).toString();
    if (event == protocol::event::error && msg.isNotEmpty())
        r.detail = msg;
    else
        r.detail = (codeWord ? U ("코드 ") : juce::String()) + juce::String (code);
    return r;
}
} // namespace elvane
