// The program's --help names the file the work is kept in.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <string>

namespace {

std::string outputOf(const std::string& command)
{
    std::string out;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe)
        return out;
    std::array<char, 4096> buffer{};
    while (const size_t n = std::fread(buffer.data(), 1, buffer.size(), pipe))
        out.append(buffer.data(), n);
    ::pclose(pipe);
    return out;
}

TEST(Help, SaysWhereTheWorkIsKeptAndWhatFreshDoes)
{
    const std::string out =
        outputOf("env XDG_STATE_HOME=/srv/state HOME=/home/someone '" VANTOREL_PROGRAM "' --help");
    EXPECT_NE(out.find("Your work is kept from one run to the next in /srv/state/vantorel/work.json"), std::string::npos)
        << out;
    EXPECT_NE(out.find("--fresh"), std::string::npos) << out;
    const std::string home = outputOf("env -u XDG_STATE_HOME HOME=/home/someone '" VANTOREL_PROGRAM "' --help");
    EXPECT_NE(home.find("/home/someone/.local/state/vantorel/work.json"), std::string::npos) << home;
}

}  // namespace
