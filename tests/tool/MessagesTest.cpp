// Every message the tool shows a user is in its table in all three languages.
#include "core/Messages.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <regex>
#include <sstream>

using namespace elvane;
namespace fs = std::filesystem;

namespace
{
/** The English texts given to tr (...) in the tool's sources (literals only, joined when split over lines). */
std::vector<std::pair<std::string, std::string>> messagesInSources()
{
    std::vector<std::pair<std::string, std::string>> out;
    const std::regex call (R"re(\btr\s*\(\s*((?:"(?:[^"\\]|\\.)*"\s*)+))re");
    const std::regex piece (R"re("((?:[^"\\]|\\.)*)")re");
    for (const auto& e : fs::recursive_directory_iterator (ELVANE_SRC_DIR))
    {
        if (e.path().extension() != ".cpp")
            continue;
        std::ifstream in (e.path());
        std::stringstream text;
        text << in.rdbuf();
        const std::string s = text.str();
        for (std::sregex_iterator it (s.begin(), s.end(), call), end; it != end; ++it)
        {
            std::string joined;
            const std::string literals = (*it)[1];
            for (std::sregex_iterator p (literals.begin(), literals.end(), piece); p != end; ++p)
                joined += (*p)[1];
            // The sources escape quotes and backslashes; the table holds the texts themselves.
            joined = std::regex_replace (joined, std::regex (R"re(\\(["\\]))re"), "$1");
            out.push_back ({ joined, e.path().filename().string() });
        }
    }
    return out;
}
} // namespace

TEST (Messages, EveryMessageOfTheSourcesIsTranslated)
{
    const auto messages = messagesInSources();
    ASSERT_GT (messages.size(), 50u) << "the sources were found";
    for (const auto& [english, file] : messages)
        for (const Lang lang : { Lang::ko, Lang::ja })
            EXPECT_NE (trIn (lang, english), english)
                << "no " << langCode (lang) << " text in the table for \"" << english << "\" (" << file << ")";
}
