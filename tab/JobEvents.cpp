/*
 * Turns the tool's JSON lines and its exit code into texts, colours and kinds for the status line.
 * ofEvent reads one line while a job runs; ofExit judges the end from the code, the last line and
 * the warning collected on the way. The note functions make text to be added to such a status, and
 * existingList the names for a question. Nothing is kept between calls, so the caller has to
 * gather warnings and skipped names itself.
 */
#include "tab/JobEvents.h"

#include "base/i18n/Lang.h"
#include "protocol/Events.h"
#include "protocol/ExitCodes.h"
#include "tab/StatusColours.h"

namespace elvane::jobevents
{
namespace event = protocol::event;
namespace member = protocol::member;

namespace
{
/** How many existing outputs the question names. */
constexpr int listedFiles = 5;

// Cuts at both kinds of separator, whatever the platform: "D:\out\a.mp4" and "out/a.mp4" both give
// "a.mp4". A bare name comes back whole.
juce::String fileNameOf (const juce::String& path)
{
    return path.fromLastOccurrenceOf ("/", false, false).fromLastOccurrenceOf ("\\", false, false);
}
} // namespace

// An event with another name leaves the effect at its defaults, kind none and fraction -1.
Effect ofEvent (const juce::String& label, const juce::var& v)
{
    Effect e;
    const auto name = v[protocol::eventKey].toString();
    if (name == event::progress)
    {
        e.kind = Effect::Kind::progress;
        const int i = (int) v[member::step], n = (int) v[member::steps];
        e.status = label + "  ";
        if (n > 0)
        {
            // Step 3 of 12 gives 0.25 and a status of the label, "(3/12)" and the message. Without
            // a step count the fraction stays at -1 and the brackets are left out.
            e.fraction = juce::jlimit (0.0, 1.0, (double) i / (double) n);
            e.status << "(" << i << "/" << n << ")  ";
        }
        e.status << v[member::msg].toString();
    }
    else if (name == event::warning)
    {
        e.kind = Effect::Kind::warning;
        e.warning = v[member::msg].toString();
    }
    else if (name == event::skipped)
    {
        // A skip counts as a warning, so that the end of the job still mentions it. The names come
        // on top, each once.
        e.kind = Effect::Kind::warning;
        e.warning = U ("결과물이 이미 있어서 건너뜀");
        if (const auto* files = v[member::files].getArray())
            for (const auto& f : *files)
                e.skipped.addIfNotAlreadyThere (fileNameOf (f.toString()));
    }
    else if (name == event::error)
    {
        e.kind = Effect::Kind::error;
        e.status = v[member::msg].toString();
    }
    return e;
}

Outcome ofExit (const juce::String& label,
                int code,
                const juce::String& lastLine,
                const juce::String& warning,
                bool writesOutputs)
{
    // Text that is not JSON parses to an empty value, whose members read as empty strings, so a
    // plain last line needs no check.
    const auto last = juce::JSON::parse (lastLine);
    const auto name = last[protocol::eventKey].toString();
    // Both the code and the event are needed; the code alone ends up as a failure below.
    if (code == protocol::exitcode::exists && name == event::exists)
        return { Outcome::Kind::exists, label + U (" — 이미 있는 결과물을 어떻게 할지 고르기"), status::attention };
    if (code == protocol::exitcode::ok)
    {
        // A run that succeeded with a warning is still done, but in the attention colour and with
        // the warning's text.
        if (warning.isNotEmpty())
            return { Outcome::Kind::done, label + U (" 끝 — 경고: ") + warning, status::attention };
        return { Outcome::Kind::done, label + U (" 끝"), status::info };
    }
    if (code == stoppedCode)
    {
        // The tool keeps what it was writing under ".part." names and leaves the clean-up to the next
        // job in the folder, so the user is not left wondering about the half-made files.
        return { Outcome::Kind::stopped,
                 label + U (" 중지됨")
                     + (writesOutputs ? U (" — 만들다 만 파일은 다음 작업 때 지워짐") : juce::String()),
                 status::attention };
    }
    return { Outcome::Kind::failed, label + U (" 실패: ") + reasonOf (code, lastLine), status::failure };
}

// Trusts the message only if the last line is an `error` event; a last line of another kind, or an
// error without text, gives the exit code instead.
juce::String reasonOf (int code, const juce::String& lastLine)
{
    const auto last = juce::JSON::parse (lastLine);
    const auto msg =
        last[protocol::eventKey].toString() == event::error ? last[member::msg].toString() : juce::String();
    return msg.isNotEmpty() ? msg : U ("코드 ") + juce::String (code);
}

juce::String skippedNote (const juce::StringArray& names)
{
    if (names.isEmpty())
        return {};
    // Three names "a.mp4", "b.mp4" and "c.mp4" are shown as "a.mp4 +2", which keeps the status
    // line short.
    return "  " + juce::String::fromUTF8 ("·") + "  " + U ("결과물이 이미 있어서 건너뜀") + ": " + names[0]
           + (names.size() > 1 ? " +" + juce::String (names.size() - 1) : juce::String());
}

juce::String reportNote (const juce::var& state)
{
    const auto* warnings = state[member::report][member::reportWarnings].getArray();
    if (warnings == nullptr || warnings->isEmpty())
        return {};
    return "  " + juce::String::fromUTF8 ("·") + "  " + U ("경고 ") + juce::String (warnings->size())
           + U ("건 — 출력 폴더의 렌더 보고서 참고");
}

// Each name begins with a line break, so the result can be put straight after a sentence. Seven
// files give five names and a line with "…"; a value that is no array gives nothing.
juce::String existingList (const juce::var& files)
{
    juce::String out;
    const auto* list = files.getArray();
    if (list == nullptr)
        return out;
    for (int i = 0; i < juce::jmin (listedFiles, list->size()); ++i)
    {
        const auto path = (*list)[i].toString();
        out << "\n  " << fileNameOf (path);
    }
    if (list->size() > listedFiles)
        out << "\n  " << juce::String::fromUTF8 ("…");
    return out;
}
} // namespace elvane::jobevents
