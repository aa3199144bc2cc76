/*
 * Runs the built program through a shell and checks its exit code and its answer to --version.
 */
#include <array>
#include <cstdio>
#include <gtest/gtest.h>
#include <string>

namespace
{
std::string runTool (const std::string& args, int& code)
{
    std::string out;
    const std::string cmd = std::string (ELVANE_BIN) + " " + args + " 2>&1";
    FILE* p = popen (cmd.c_str(), "r");
    std::array<char, 4096> buf {};
    // Reads until the pipe is closed, so the output is complete before pclose waits for the exit
    // status.
    while (auto n = fread (buf.data(), 1, buf.size(), p))
        out.append (buf.data(), n);
    const int status = pclose (p);
    code = WIFEXITED (status) ? WEXITSTATUS (status) : -1;
    return out;
}
} // namespace

TEST (ToolBinary, AnswersVersion)
{
    int code = -1;
    const auto out = runTool ("--version", code);
    EXPECT_EQ (code, 0);
    EXPECT_NE (out.find ("elvane 1.4.0"), std::string::npos);
}
