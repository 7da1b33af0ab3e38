// Flag parsing with clear errors; every flag is listed in the help text.
#include "Options.h"
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>

namespace app
{
// Turns the command line into an Options value in one pass over the words, then checks the
// combinations that a single flag cannot judge by itself. Parsing stops at the first fault with a
// message in `error`, and the words after it are not looked at. Subcommands are plain words
// matched in the same chain as the flags. The help text is kept by hand, apart from that chain, so
// a new flag or a changed default has to be entered in both places. The default data folder comes
// from the environment alone.
const char* HelpText()
{
    return "usage: zefa [options]\n"
           "       zefa check-content [--content DIR]\n"
           "       zefa rehash-replay [--content DIR] FILE...\n"
           "       zefa rehash-states [--content DIR] FILE...\n"
           "       zefa render-audio [--content DIR] FOLDER\n"
           "\n"
           "  --headless          run without a window at a fixed frame time (tests, replays, benchmarks)\n"
           "  --frames N          frames to run headless before quitting (default 600; a replay runs to its "
           "end)\n"
           "  --autoplay          headless: play the level order from the splash with the shipped replays\n"
           "  --autoplay-levels N with --autoplay: plan only the first N levels of the order, then the one "
           "after\n"
           "  --replay FILE       play recorded input (text replay: seed, frame time, events per frame)\n"
           "  --seed N            seed of the random source (default 1)\n"
           "  --frame-time S      seconds per headless frame (default 1/60)\n"
           "  --data-dir DIR      folder of the stored player record (default $XDG_DATA_HOME/zefa)\n"
           "  --content DIR       content root (default: the source tree's content/)\n"
           "  --log FILE          write the debug log (developer traces) to FILE\n"
           "  --record FILE       window: record this session's input as a replay (runs at the fixed frame "
           "time)\n"
           "  --screenshot FILE   render one frame into a PNG (headless: the GL renderer through EGL, no\n"
           "                      display; the window, with --replay or --frames: the window's own picture)\n"
           "  --at FRAME          the frame --screenshot renders (1-based, default 1)\n"
           "  --screenshots DIR   headless: write a PNG at every level start and end into DIR\n"
           "  --size WxH          window and screenshot size in pixels (default 540x960)\n"
           "  --help              show this text\n"
           "\n"
           "Without --headless, zefa opens a window: the mouse is a finger, keys are keys, losing focus "
           "pauses,\n"
           "closing quits (the record is saved). With --replay it plays the replay in the window.\n"
           "\n"
           "check-content validates every content file (naming the first fault of each) and checks every\n"
           "level against the level content contract; it exits non-zero on any fault.\n"
           "rehash-replay rewrites the \"content\" hash lines of replays with the hashes of today's "
           "content,\n"
           "then their \"state\" lines with the state hashes that playing them gives (printing each "
           "outcome);\n"
           "rehash-states rewrites only the \"state\" lines.\n"
           "render-audio synthesizes every sound of content/assets/Audio into FOLDER as 16-bit WAV files,\n"
           "printing each one's length and synthesis time.\n";
}

namespace
{
// Accepts the text only if all of it is one decimal number within 64 bits, and leaves `out`
// untouched otherwise. A sign is allowed, so each caller has to check its own range.
bool ParseInt(const char* s, int64_t& out)
{
    char* end = nullptr;
    // strtoll reports overflow through errno but does not clear it on success, so a value left by
    // an earlier call would make a good number look bad.
    errno = 0;
    const long long v = std::strtoll(s, &end, 10);
    // Each test catches a different input: errno a number too large for the type, *end a tail as
    // in "12x", and end == s a text without any digits, such as an empty one.
    if (errno || !end || *end || end == s) return false;
    out = v;
    return true;
}
} // namespace

std::optional<Options> ParseOptions(int argc, char** argv, std::string& error)
{
    Options o;
    bool rehash = false;
    for (int i = 1; i < argc; ++i)
    {
        const std::string_view a = argv[i];
        // Takes the following word and moves the loop index past it, so that word is not parsed as
        // an option as well. A leading dash makes no difference, which lets "--seed -5" reach the
        // range check of --seed and get its message.
        auto value = [&](const char* flag) -> const char*
        {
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
        else if (a == "rehash-replay" || a == "rehash-states")
        {
            // From here on plain words are collected as files, while words with a dash still reach
            // the flag branches below. The flag is separate from the list so that a subcommand
            // without files can be told from no subcommand at all.
            rehash = true;
            o.rehashContent = a == "rehash-replay";
        }
        else if (a == "render-audio")
        {
            const char* v = value("render-audio");
            if (!v) return std::nullopt;
            o.renderAudioDir = v;
        }
        else if (rehash && !a.empty() && a[0] != '-')
            o.rehashReplays.emplace_back(a); // after rehash-replay, every word that is not a flag is a file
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
            // Kept apart from the count because "--frames 600" equals the default, and the
            // screenshot check below has to know whether the user asked for an end.
            o.framesGiven = true;
        }
        else if (a == "--autoplay-levels")
        {
            const char* v = value("--autoplay-levels");
            if (!v) return std::nullopt;
            // The upper bound also keeps the number well within int for the cast below.
            if (!ParseInt(v, n) || n < 1 || n > 10000)
            {
                error = "--autoplay-levels expects a count of levels from 1";
                return std::nullopt;
            }
            o.autoplayLevels = static_cast<int>(n);
        }
        else if (a == "--seed")
        {
            const char* v = value("--seed");
            if (!v) return std::nullopt;
            // Negative numbers must be refused before the cast, which would turn -1 into
            // 18446744073709551615. As ParseInt is signed, the largest seed is
            // 9223372036854775807.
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
            // The range is written as a negated test so that "nan" fails too, since every
            // comparison with it is false. An empty value converts to 0 and is refused by the same
            // range.
            if (!end || *end || !(f > 0.0f && f <= 1.0f))
            {
                error = "--frame-time expects seconds in (0, 1]";
                return std::nullopt;
            }
            o.frameTime = f;
        }
        else if (a == "--data-dir" || a == "--content" || a == "--log" || a == "--replay" ||
                 a == "--record" || a == "--screenshot" || a == "--screenshots")
        {
            // The argument is read before the lambda advances i, so a missing value is reported
            // under the flag's own name. `a` still views the flag afterwards, which the selection
            // below depends on.
            const char* v = value(argv[i]);
            if (!v) return std::nullopt;
            // In Options an empty string stands for "not given", so an empty value would pass the
            // checks after the loop as if the flag were absent.
            if (!*v)
            {
                error = std::string(a) + " needs a non-empty value";
                return std::nullopt;
            }
            (a == "--data-dir"     ? o.dataDir
             : a == "--content"    ? o.contentDir
             : a == "--log"        ? o.logFile
             : a == "--replay"     ? o.replayFile
             : a == "--record"     ? o.recordFile
             : a == "--screenshot" ? o.screenshotFile
                                   : o.screenshotsDir) = v;
        }
        else if (a == "--at")
        {
            const char* v = value("--at");
            if (!v) return std::nullopt;
            if (!ParseInt(v, n) || n < 1)
            {
                error = "--at expects a frame number from 1";
                return std::nullopt;
            }
            o.screenshotAt = n;
        }
        else if (a == "--size")
        {
            const char* v = value("--size");
            if (!v) return std::nullopt;
            int w = 0, h = 0;
            char tail = 0;
            // The extra %c detects a tail: "540x960" fills two fields and passes, "540x960p" fills
            // three and "540" only one, and both are refused. The bounds apply to each side
            // separately.
            if (std::sscanf(v, "%dx%d%c", &w, &h, &tail) != 2 || w < 64 || h < 64 || w > 4096 || h > 4096)
            {
                error = "--size expects WIDTHxHEIGHT in pixels, each 64..4096";
                return std::nullopt;
            }
            o.width = w;
            o.height = h;
        }
        else
        {
            error = "unknown option '" + std::string(a) + "' (see --help)";
            return std::nullopt;
        }
    }
    // This and the checks below wait until all words are read, so the order of the flags on the
    // command line does not matter to them.
    if (rehash && o.rehashReplays.empty())
    {
        error = std::string(o.rehashContent ? "rehash-replay" : "rehash-states") +
                " needs the replay files to rewrite";
        return std::nullopt;
    }
    if (!o.recordFile.empty() && o.headless)
    {
        error = "--record records a window session; it cannot be combined with --headless";
        return std::nullopt;
    }
    // Recording while a replay plays is allowed; what is refused is the same path given for both,
    // where the output would replace the input.
    if (!o.recordFile.empty() && !o.replayFile.empty() && o.recordFile == o.replayFile)
    {
        error = "--record would overwrite the replay being played";
        return std::nullopt;
    }
    // 0 can only mean that the flag was not given, because the parser accepts counts from 1.
    if (o.autoplayLevels > 0 && !o.autoplay)
    {
        error = "--autoplay-levels limits an --autoplay run";
        return std::nullopt;
    }
    if (!o.screenshotsDir.empty() && !o.headless)
    {
        error = "--screenshots is for --headless runs";
        return std::nullopt;
    }
    // The window takes its picture at a frame of a run that ends by itself, as headless runs do.
    if (!o.screenshotFile.empty() && !o.headless && o.replayFile.empty() && !o.framesGiven)
    {
        error = "--screenshot in the window needs a run that ends: --replay FILE or --frames N";
        return std::nullopt;
    }
    return o;
}

std::string DefaultDataDir()
{
    // A variable that is set but empty counts as unset. XDG_DATA_HOME=/data gives "/data/zefa";
    // with only HOME=/home/me the result is "/home/me/.local/share/zefa". --data-dir is not looked
    // at here, so the caller has to prefer it.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/zefa";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::string(home) + "/.local/share/zefa";
    // With neither variable the folder is relative, so the record is tied to the directory the
    // program is started from.
    return ".zefa-data";
}
} // namespace app
