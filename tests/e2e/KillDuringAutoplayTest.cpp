// End to end: the real executable is SIGKILLed at random moments of an autoplay on a data folder that
// already holds a saved record. Every reopen must hold a whole record, and the stored level counter
// must be at least the last level the run logged as completed before the kill.
// ZEFA_KILLS sets the number of kills (the suite's default is short; `make killtest` runs 1000) and
// ZEFA_KILL_SEED the moments; the figures are printed on one "kill test:" line.
#include "engine/PreferenceStore.h"
#include "game/boot/GameDatas.h"
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace fs = std::filesystem;

namespace
{
constexpr int kSuiteKills = 50;
constexpr const char* kCompleted = "GameManager: level ";

int EnvInt(const char* name, int fallback)
{
    const char* v = std::getenv(name);
    return v && *v ? std::atoi(v) : fallback;
}

/// Starts zefa with `args` (output to /dev/null); returns its pid.
pid_t Start(const std::vector<std::string>& args)
{
    const pid_t pid = fork();
    if (pid != 0) return pid;
    const int null = open("/dev/null", O_WRONLY);
    dup2(null, STDOUT_FILENO);
    dup2(null, STDERR_FILENO);
    std::vector<char*> argv{const_cast<char*>(ZEFA_BINARY)};
    for (const auto& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execv(ZEFA_BINARY, argv.data());
    _exit(127);
}

std::vector<std::string> AutoplayArgs(const fs::path& data)
{
    // Four levels cover every end-screen path (a win, a retry, a continue, the level after the plan)
    // and keep the run short as the level order grows.
    return {"--headless",  "--autoplay", "--autoplay-levels",        "3", "--data-dir",
            data.string(), "--log",      (data / "run.log").string()};
}

/// The last level the run's log reports completed, 0 when none.
/// The highest level the run reported completed: the random play after the order reports the level it
/// drew, while the stored counter stays at the end of the order.
int LastCompletedLevel(const fs::path& log)
{
    std::ifstream in(log);
    std::string line;
    int last = 0;
    while (std::getline(in, line))
        if (line.starts_with(kCompleted) && line.ends_with(" completed"))
            last = std::max(last, std::atoi(line.c_str() + std::char_traits<char>::length(kCompleted)));
    return last;
}

struct Reopened
{
    bool whole = false;
    std::string why; // what is wrong when not whole
    int levelInd = 0;
};

/// Opens the folder as the game does and reads its record strictly: every member present and typed.
Reopened Reopen(const fs::path& data)
{
    Reopened r;
    std::string warned, error;
    auto store = engine::SqlitePreferenceStore::Open(
        data, [&](std::string_view w) { warned += std::string(w) + "; "; }, &error);
    if (!store) return {false, "cannot open: " + error};
    if (!warned.empty()) return {false, "store warned: " + warned};
    if (!store->HasKey("GameDatas")) return {false, "no record"};
    game::GameDatas record;
    std::string skipped;
    if (!record.OverwriteFromJson(store->GetString("GameDatas"), &skipped) || !skipped.empty())
        return {false, "record not whole: " + skipped};
    return {true, "", record.levelInd};
}

struct Figures
{
    int kills = 0, reopened = 0, torn = 0, lost = 0, endedFirst = 0;
    std::string firstTorn, firstLost; // "kill N: what was wrong"
    std::string Line() const
    {
        return "kill test: " + std::to_string(kills) + " kills, " + std::to_string(reopened) +
               " reopens checked, " + std::to_string(torn) + " torn, " + std::to_string(lost) +
               " lost levels (" + std::to_string(endedFirst) + " runs ended before their kill moment)";
    }
};

class KillDuringAutoplay : public ::testing::Test
{
  protected:
    fs::path dir = fs::temp_directory_path() / ("zefa-kill-" + std::to_string(::getpid()));
    void SetUp() override
    {
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
};
} // namespace

TEST_F(KillDuringAutoplay, EveryReopenHoldsAWholeRecordThatKeepsTheCompletedLevels)
{
    // The first save: a short session leaves a player's record at level 1, as after a first start.
    const fs::path saved = dir / "saved";
    {
        const pid_t pid = Start({"--headless", "--frames", "300", "--data-dir", saved.string()});
        int status = 0;
        waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        const Reopened first = Reopen(saved);
        ASSERT_TRUE(first.whole) << first.why;
    }
    // Whole runs set the span the kill moments are drawn from: the shortest of three, so that on a busy
    // machine most moments still fall inside a run.
    const fs::path data = dir / "data";
    std::chrono::steady_clock::duration span = std::chrono::hours(1);
    int status = 0;
    for (int run = 0; run < 3; ++run)
    {
        fs::remove_all(data);
        fs::copy(saved, data, fs::copy_options::recursive);
        const auto start = std::chrono::steady_clock::now();
        waitpid(Start(AutoplayArgs(data)), &status, 0);
        span = std::min(span, std::chrono::steady_clock::now() - start);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the autoplay itself fails";
        ASSERT_GT(LastCompletedLevel(data / "run.log"), 1);
    }

    const int kills = EnvInt("ZEFA_KILLS", kSuiteKills);
    std::mt19937_64 random(static_cast<uint64_t>(EnvInt("ZEFA_KILL_SEED", 1)));
    std::uniform_int_distribution<int64_t> moment(
        0, std::chrono::duration_cast<std::chrono::microseconds>(span).count());
    Figures f;
    while (f.kills < kills && f.endedFirst < kills)
    {
        fs::remove_all(data);
        fs::copy(saved, data, fs::copy_options::recursive);
        const pid_t pid = Start(AutoplayArgs(data));
        std::this_thread::sleep_for(std::chrono::microseconds(moment(random)));
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
        if (!WIFSIGNALED(status))
        {
            ++f.endedFirst; // it finished (and saved on quit) before the moment came
            continue;
        }
        ++f.kills;
        const int completed = LastCompletedLevel(data / "run.log");
        const Reopened r = Reopen(data);
        ++f.reopened;
        const std::string at = "kill " + std::to_string(f.kills) + ": ";
        if (!r.whole)
        {
            if (!f.torn++) f.firstTorn = at + r.why;
        }
        else if (r.levelInd < completed)
        {
            if (!f.lost++)
                f.firstLost = at + "stored level " + std::to_string(r.levelInd) +
                              " after the run completed level " + std::to_string(completed);
        }
    }
    std::printf("%s\n", f.Line().c_str());
    RecordProperty("kills", f.kills);
    RecordProperty("torn", f.torn);
    RecordProperty("lost", f.lost);
    EXPECT_EQ(f.kills, kills) << "most runs ended before their kill moment";
    EXPECT_EQ(f.torn, 0) << f.firstTorn;
    EXPECT_EQ(f.lost, 0) << f.firstLost;
}
