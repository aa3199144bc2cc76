// The daily log file, its clean-up and the problem-report archive.
#include "base/applog/AppLog.h"
#include "tests/support/TempHome.h"

#include <gtest/gtest.h>

using namespace elvane;

// The folder is three missing levels deep, so the first write has to create the whole path.
TEST (AppLog, WritesTheFileOfTheDayIntoAMissingFolder)
{
    test::TempHome home;
    const auto logs = home.folder().getChildFile ("not/yet/there");
    home.setEnv ("ELVANE_LOG_DIR", logs.getFullPathName());
    ASSERT_FALSE (logs.exists());

    applog::write (juce::String::fromUTF8 ("[1] ▶ render /a b"));
    applog::write ("second");
    const auto file = logs.getChildFile ("elvanist-" + juce::Time::getCurrentTime().formatted ("%Y-%m-%d") + ".log");
    EXPECT_EQ (applog::today(), file);
    juce::StringArray lines;
    lines.addLines (file.loadFileAsString());
    lines.removeEmptyStrings();
    ASSERT_EQ (lines.size(), 2);
    // The eight characters of the time are matched by shape, and the * takes the place of the
    // arrow.
    EXPECT_TRUE (lines[0].matchesWildcard ("??:??:?? [1] * render /a b", false)) << lines[0];
    // Dropping the eight characters of the time leaves the separating space and the message.
    EXPECT_EQ (lines[1].substring (8), " second");
    EXPECT_TRUE (file.loadFileAsString().endsWith ("second\n"));

    applog::setEnabled (false);
    applog::write ("dropped");
    // The switch is global to the process, so it has to be turned on again for the tests that
    // follow.
    applog::setEnabled (true);
    EXPECT_FALSE (file.loadFileAsString().contains ("dropped"));
}

// The last check shows that XDG_STATE_HOME replaces only the .local/state part of the path, while
// Elvanist/logs stays below it.
TEST (AppLog, FolderFromTheEnvironment)
{
    test::TempHome home;
    home.setEnv ("ELVANE_LOG_DIR", {});
    EXPECT_EQ (applog::dir(), home.folder().getChildFile (".local/state/Elvanist/logs"));
    home.setEnv ("XDG_STATE_HOME", {});
    EXPECT_EQ (applog::dir(), home.folder().getChildFile (".local/state/Elvanist/logs"));
    home.setEnv ("XDG_STATE_HOME", "/srv/state");
    EXPECT_EQ (applog::dir(), juce::File ("/srv/state/Elvanist/logs"));
}

// The two logs lie one day either side of the 14-day limit. The text file is far past it but must
// survive, as cleanup may only touch the log's own files.
TEST (AppLog, CleanupKeepsTwoWeeks)
{
    test::TempHome home;
    const auto logs = home.folder().getChildFile ("logs");
    home.setEnv ("ELVANE_LOG_DIR", logs.getFullPathName());
    logs.createDirectory();
    const auto now = juce::Time::getCurrentTime();
    auto make = [&] (const char* name, int daysOld)
    {
        auto f = logs.getChildFile (name);
        f.replaceWithText ("x\n");
        // Set after the text is written, because writing would make the file new again.
        f.setLastModificationTime (now - juce::RelativeTime::days (daysOld));
        return f;
    };
    const auto old = make ("elvanist-2026-12-16.log", 15);
    const auto recent = make ("elvanist-2026-12-18.log", 13);
    const auto other = make ("notes.txt", 30);
    applog::cleanup (14);
    EXPECT_FALSE (old.exists());
    EXPECT_TRUE (recent.exists());
    EXPECT_TRUE (other.exists());
}

TEST (AppLog, ReportArchiveEntries)
{
    test::TempHome home;
    const auto logs = home.folder().getChildFile ("logs");
    const auto crashes = home.folder().getChildFile ("crash");
    const auto dest = home.folder().getChildFile ("reports/new");
    home.setEnv ("ELVANE_LOG_DIR", logs.getFullPathName());
    applog::write ("hello");
    auto oldLog = logs.getChildFile ("elvanist-2026-11-01.log");
    oldLog.replaceWithText ("old\n");
    // Eight days is old enough to be left out of a report, so the log count below stays at 1.
    oldLog.setLastModificationTime (juce::Time::getCurrentTime() - juce::RelativeTime::days (8));

    // Returns sorted entry names, so the checks do not depend on the order inside the archive. The
    // text of info.txt goes into the reference argument, which keeps its earlier content if there
    // is no such entry.
    auto entriesOf = [] (const juce::File& zipFile, juce::String& info)
    {
        juce::ZipFile zip (zipFile);
        juce::StringArray names;
        for (int i = 0; i < zip.getNumEntries(); ++i)
        {
            names.add (zip.getEntry (i)->filename);
            if (zip.getEntry (i)->filename == "info.txt")
            {
                std::unique_ptr<juce::InputStream> in (zip.createStreamForEntry (i));
                info = in->readEntireStreamAsString();
            }
        }
        names.sort (false);
        return names;
    };

    // No crash folder at all: the report is still made, counting none.
    juce::String info;
    auto archive = applog::makeReportIn (dest, logs, crashes, "1.4.0", "Mode: elvane\n");
    ASSERT_TRUE (archive.existsAsFile());
    EXPECT_TRUE (archive.getFileName().matchesWildcard ("Elvanist-report-????????"
                                                        "-??????.zip",
                                                        false));
    // An exact comparison, which also proves that the old log and any crash entry are absent.
    EXPECT_EQ (entriesOf (archive, info),
               juce::StringArray (juce::String ("info.txt"), "logs/" + applog::today().getFileName()));
    EXPECT_TRUE (info.startsWith ("Elvanist 1.4.0\nOS: "));
    EXPECT_TRUE (info.contains ("\nLogs: 1, crash reports: 0\n"));
    // The caller's extra text follows the counts unchanged and ends the file.
    EXPECT_TRUE (info.endsWith ("crash reports: 0\nMode: elvane\n"));

    // create() also makes the missing parent folders, so the crash folder first exists from here
    // on. The report has to find this file one level down and store it directly under crash/,
    // while the other program's file must not be counted.
    crashes.getChildFile ("2026/_usr_bin_elvanist.1000.crash").create();
    crashes.getChildFile ("_usr_bin_other.1000.crash").create();
    // The first archive is removed so that the checks below can only read the new one, even if
    // both get the same name.
    archive.deleteFile();
    archive = applog::makeReportIn (dest, logs, crashes, "1.4.0", {});
    EXPECT_TRUE (entriesOf (archive, info).contains ("crash/_usr_bin_elvanist.1000.crash"));
    EXPECT_TRUE (info.contains ("Logs: 1, crash reports: 1\n"));

    // A destination that cannot be made gives no archive.
    const auto blocker = home.folder().getChildFile ("file");
    // A plain file standing where a parent folder is needed makes it impossible to create the
    // destination.
    blocker.replaceWithText ("x");
    EXPECT_EQ (applog::makeReportIn (blocker.getChildFile ("sub"), logs, crashes, "1.4.0", {}), juce::File());
}
