// Runs the real zefa executable with arguments and collects its exit code and output.
#pragma once
#include <array>
#include <cstdio>
#include <string>
#include <sys/wait.h>

namespace testing_support
{
struct ZefaRun
{
    int code = -1;
    std::string out;
};

/// Standard output and error together; code is -1 when the process did not exit normally.
inline ZefaRun RunZefa(const std::string& args)
{
    ZefaRun r;
    FILE* p = popen((std::string(ZEFA_BINARY) + " " + args + " 2>&1").c_str(), "r");
    if (!p) return r;
    std::array<char, 4096> buf{};
    while (size_t n = fread(buf.data(), 1, buf.size(), p)) r.out.append(buf.data(), n);
    const int status = pclose(p);
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}
} // namespace testing_support
