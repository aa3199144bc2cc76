/*
 * Writes the daily log and packs it into a report archive. The path is worked out from the
 * environment and the date on each write, so a new day starts a new file without any state to
 * reset. One process-wide flag turns writing on or off, and one lock keeps lines from different
 * threads apart. makeReport picks the folders and leaves the work to makeReportIn, which gathers
 * recent files and removes the archive if writing it fails.
 */
#include "base/applog/AppLog.h"

#include "base/Environment.h"

#include <atomic>

namespace elvane::applog
{
namespace
{
std::atomic<bool> enabled { true };

juce::CriticalSection& lock()
{
    static juce::CriticalSection cs; // thread-safe one-time initialisation
    return cs;
}

// Keeps readable files modified at or after `since`; a missing folder gives an empty list, so a
// report can be made without logs or crash files.
juce::Array<juce::File>
filesIn (const juce::File& folder, const juce::String& pattern, bool recursive, juce::Time since)
{
    juce::Array<juce::File> result;
    if (!folder.isDirectory())
        return result;
    for (auto& f : folder.findChildFiles (juce::File::findFiles, recursive, pattern))
        if (f.getLastModificationTime() >= since && f.hasReadAccess())
            result.add (f);
    return result;
}
} // namespace

juce::File dir()
{
    const auto env = Environment::read();
    // getChildFile returns an absolute path as it is, so only a relative ELVANE_LOG_DIR depends on
    // the working directory.
    if (env.logDir.isNotEmpty())
        return juce::File::getCurrentWorkingDirectory().getChildFile (env.logDir);
    const auto& state = env.stateHome;
    if (juce::File::isAbsolutePath (state))
        return juce::File (state).getChildFile ("Elvanist/logs");
    return juce::File::getSpecialLocation (juce::File::userHomeDirectory).getChildFile (".local/state/Elvanist/logs");
}

juce::File today()
{
    return dir().getChildFile ("elvanist-" + juce::Time::getCurrentTime().formatted ("%Y-%m-%d") + ".log");
}

void setEnabled (bool on) { enabled = on; }
bool isEnabled() { return enabled; }

void write (const juce::String& message)
{
    if (!enabled)
        return;
    const juce::ScopedLock sl (lock());
    const auto file = today();
    if (!file.getParentDirectory().createDirectory())
        return;
    // FileOutputStream opens an existing file at its end, so this appends. It closes on return,
    // before the lock is released.
    juce::FileOutputStream out (file);
    if (!out.openedOk())
        return;
    out << juce::Time::getCurrentTime().formatted ("%H:%M:%S ") << message << "\n";
}

void cleanup (int days)
{
    // Age comes from the modification time, not from the date in the file name.
    const auto limit = juce::Time::getCurrentTime() - juce::RelativeTime::days (days);
    for (auto& f : dir().findChildFiles (juce::File::findFiles, false, "elvanist-*.log"))
        if (f.getLastModificationTime() < limit)
            f.deleteFile();
}

juce::String clip (const juce::String& line)
{
    // A line of exactly 500 characters stays whole; one of 501 becomes 502, counting the space and
    // the ellipsis.
    return line.length() > 500 ? line.substring (0, 500) + juce::String::fromUTF8 (" \xe2\x80\xa6") : line;
}

juce::File crashDir()
{
    // Crash reports the user may read are left in /var/crash by the crash reporter of the desktop,
    // one file per crashed program, named after its path.
    return juce::File ("/var/crash");
}

juce::File makeReport (const juce::String& version, const juce::String& extra)
{
    const auto custom = Environment::read().reportDir;
    const auto dest = custom.isNotEmpty() ? juce::File::getCurrentWorkingDirectory().getChildFile (custom)
                                          : juce::File::getSpecialLocation (juce::File::userDesktopDirectory);
    return makeReportIn (dest, dir(), crashDir(), version, extra);
}

juce::File makeReportIn (const juce::File& destDir,
                         const juce::File& logDir,
                         const juce::File& crashes,
                         const juce::String& version,
                         const juce::String& extra)
{
    // Taken once, so the archive name, both age limits and the time in info.txt agree.
    const auto now = juce::Time::getCurrentTime();
    const auto archive = destDir.getChildFile ("Elvanist-report-" + now.formatted ("%Y%m%d-%H%M%S") + ".zip");

    juce::ZipFile::Builder zip;
    const auto logs = filesIn (logDir, "elvanist-*.log", false, now - juce::RelativeTime::days (7));
    for (auto& f : logs)
        zip.addFile (f, 9, "logs/" + f.getFileName());
    const auto crashReports = filesIn (crashes, "*elvanist*", true, now - juce::RelativeTime::days (30));
    for (auto& f : crashReports)
        zip.addFile (f, 9, "crash/" + f.getFileName());

    juce::String info;
    info << "Elvanist " << version << "\n"
         << "OS: " << juce::SystemStats::getOperatingSystemName()
         << (juce::SystemStats::isOperatingSystem64Bit() ? " (64-bit)" : "") << "\n"
         << "CPU: " << juce::SystemStats::getCpuModel() << " / " << juce::SystemStats::getNumCpus() << " cores\n"
         << "Memory: " << juce::SystemStats::getMemorySizeInMegabytes() << " MB\n"
         << "Created: " << now.toISO8601 (true) << "\n"
         << "Logs: " << logs.size() << ", crash reports: " << crashReports.size() << "\n"
         << extra;
    const auto infoBytes = info.toStdString();
    // The builder takes ownership of the stream, and true makes the stream copy the bytes, so it
    // does not depend on infoBytes.
    zip.addEntry (new juce::MemoryInputStream (infoBytes.data(), infoBytes.size(), true), 9, "info.txt", now);

    if (!destDir.createDirectory())
        return {};

    bool ok = false;
    {
        // An existing file would be opened at its end, so the position is reset and the file
        // truncated first. The inner scope closes the stream before a failed archive is deleted.
        juce::FileOutputStream out (archive, 16384);
        if (out.openedOk() && out.setPosition (0) && out.truncate().wasOk())
        {
            ok = zip.writeToStream (out, nullptr);
            // Buffered data may fail to reach the disk only at the flush, so the status is read
            // after it.
            out.flush();
            ok = ok && out.getStatus().wasOk();
        }
    }
    if (!ok)
    {
        archive.deleteFile();
        return {};
    }
    return archive;
}
} // namespace elvane::applog
