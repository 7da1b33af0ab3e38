// Flag parsing with clear errors; every flag is listed in the help text.
#include "Options.h"
#include <cstdlib>
#include <cstring>
#include <string_view>

namespace app
{
const char* HelpText()
{
    return "usage: zefa [options]\n"
           "       zefa check-content [--content DIR]\n"
           "\n"
           "  --headless          run without a window at a fixed frame time (tests, replays, benchmarks)\n"
           "  --frames N          frames to run headless before quitting (default 600; a replay runs to its end)\n"
           "  --autoplay          headless: play the level order from the splash with the shipped replays\n"
           "  --replay FILE       play recorded input (text replay: seed, frame time, events per frame)\n"
           "  --seed N            seed of the random source (default 1)\n"
           "  --frame-time S      seconds per headless frame (default 1/60)\n"
           "  --data-dir DIR      folder of the stored player record (default $XDG_DATA_HOME/zefa)\n"
           "  --content DIR       content root (default: the source tree's content/)\n"
           "  --log FILE          write the debug log (developer traces) to FILE\n"
           "  --help              show this text\n"
           "\n"
           "check-content validates every content file and exits non-zero on the first fault of each file.\n";
}

namespace
{
bool ParseInt(const char* s, int64_t& out)
{
    char* end = nullptr;
    errno = 0;
    const long long v = std::strtoll(s, &end, 10);
    if (errno || !end || *end || end == s) return false;
    out = v;
    return true;
}
} // namespace

std::optional<Options> ParseOptions(int argc, char** argv, std::string& error)
{
    Options o;
    for (int i = 1; i < argc; ++i)
    {
        const std::string_view a = argv[i];
        auto value = [&](const char* flag) -> const char* {
            if (i + 1 >= argc)
            {
                error = std::string(flag) + " needs a value";
                return nullptr;
            }
            return argv[++i];
        };
        int64_t n = 0;
        if (a == "--help" || a == "-h")
            o.help = true;
        else if (a == "--headless")
            o.headless = true;
        else if (a == "--autoplay")
            o.autoplay = true;
        else if (a == "check-content")
            o.checkContent = true;
        else if (a == "--frames")
        {
            const char* v = value("--frames");
            if (!v) return std::nullopt;
            if (!ParseInt(v, n) || n < 0)
            {
                error = "--frames expects a count of frames";
                return std::nullopt;
            }
            o.frames = n;
            o.framesGiven = true;
        }
        else if (a == "--seed")
        {
            const char* v = value("--seed");
            if (!v) return std::nullopt;
            if (!ParseInt(v, n) || n < 0)
            {
                error = "--seed expects a non-negative number";
                return std::nullopt;
            }
            o.seed = static_cast<uint64_t>(n);
        }
        else if (a == "--frame-time")
        {
            const char* v = value("--frame-time");
            if (!v) return std::nullopt;
            char* end = nullptr;
            const float f = std::strtof(v, &end);
            if (!end || *end || !(f > 0.0f && f <= 1.0f))
            {
                error = "--frame-time expects seconds in (0, 1]";
                return std::nullopt;
            }
            o.frameTime = f;
        }
        else if (a == "--data-dir" || a == "--content" || a == "--log" || a == "--replay")
        {
            const char* v = value(argv[i]);
            if (!v) return std::nullopt;
            (a == "--data-dir" ? o.dataDir : a == "--content" ? o.contentDir : a == "--log" ? o.logFile : o.replayFile) = v;
        }
        else
        {
            error = "unknown option '" + std::string(a) + "' (see --help)";
            return std::nullopt;
        }
    }
    return o;
}

std::string DefaultDataDir()
{
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/zefa";
    if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/zefa";
    return ".zefa-data";
}
} // namespace app
