// Kills a process at random moments while it flushes, then checks that the store on disk always holds one
// whole record (every key from the same flush) and never goes back to an older one.
#include "engine/PreferenceStore.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace
{

namespace fs = std::filesystem;
using engine::SqlitePreferenceStore;

constexpr int kIntKeys = 9;
constexpr int kKills = 250;
constexpr std::size_t kBlobSize = 1024;

std::string IntKey(int i)
{
    return "slot." + std::to_string(i);
}

std::string Blob(int generation)
{
    std::string blob = std::to_string(generation) + ":";
    blob.resize(kBlobSize, static_cast<char>('a' + generation % 26));
    return blob;
}

// Child side: flushes generation after generation until killed. Never returns.
[[noreturn]] void FlushForever(const fs::path& folder, int readyFd)
{
    auto store = SqlitePreferenceStore::Open(folder, nullptr);
    if (!store) _exit(3);
    int generation = store->GetInt(IntKey(0));
    const char ready = 'r';
    if (write(readyFd, &ready, 1) != 1) _exit(4);
    bool first = true;
    for (;;)
    {
        ++generation;
        // A delete-everything flush now and then: a kill in it must not leave an empty or half store.
        if (generation % 5 == 0) store->DeleteAll();
        for (int i = 0; i < kIntKeys; ++i)
            store->SetInt(IntKey(i), generation);
        store->SetFloat("ratio", static_cast<float>(generation));
        store->SetString("blob", Blob(generation));
        if (!store->Flush()) _exit(5);
        const char flushed = 'f';
        if (first && write(readyFd, &flushed, 1) != 1) _exit(4);
        first = false;
    }
}

// The generation every key agrees on, 0 for a store never flushed, or -1 after reporting a torn record.
int ReadGeneration(const SqlitePreferenceStore& store)
{
    if (!store.HasKey(IntKey(0)))
    {
        for (const std::string& key : {IntKey(kIntKeys - 1), std::string("ratio"), std::string("blob")})
        {
            if (store.HasKey(key))
            {
                ADD_FAILURE() << "slot.0 missing but " << key << " present";
                return -1;
            }
        }
        return 0;
    }
    const int generation = store.GetInt(IntKey(0), -1);
    bool whole = true;
    for (int i = 1; i < kIntKeys; ++i)
        whole = whole && store.GetInt(IntKey(i), -1) == generation;
    whole = whole && store.GetFloat("ratio", -1.0f) == static_cast<float>(generation);
    whole = whole && store.GetString("blob") == Blob(generation);
    if (!whole)
    {
        ADD_FAILURE() << "torn record around generation " << generation;
        return -1;
    }
    return generation;
}

class SqlitePreferenceStoreCrashTest : public testing::Test
{
  protected:
    void SetUp() override
    {
        std::string pattern = (fs::path(testing::TempDir()) / "prefs-crash-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root = pattern;
        folder = root / "data";
    }
    void TearDown() override { fs::remove_all(root); }

    fs::path root;
    fs::path folder;
};

TEST_F(SqlitePreferenceStoreCrashTest, KillDuringFlushLeavesOldOrNewRecordNeverAMix)
{
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> sleepMicros(0, 3000);

    const auto start = std::chrono::steady_clock::now();
    int lastGeneration = 0;
    int advanced = 0;
    for (int round = 0; round < kKills; ++round)
    {
        int ready[2];
        ASSERT_EQ(pipe(ready), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0)
        {
            close(ready[0]);
            FlushForever(folder, ready[1]);
        }
        close(ready[1]);
        // Mostly kill once the child is flushing; every fourth time anywhere, opening included. Every
        // fourth time after a first commit, so a slow disk (a loaded machine) still shows progress.
        char byte = 0;
        if (round % 4 != 0) (void)!read(ready[0], &byte, 1);
        if (round % 4 == 2) (void)!read(ready[0], &byte, 1);
        usleep(static_cast<useconds_t>(sleepMicros(random)));
        kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        close(ready[0]);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "child stopped on its own, exit code " << (WIFEXITED(status) ? WEXITSTATUS(status) : -1);

        std::vector<std::string> warnings;
        std::string error;
        auto store = SqlitePreferenceStore::Open(
            folder, [&](std::string_view warning) { warnings.emplace_back(warning); }, &error);
        ASSERT_NE(store, nullptr) << "after kill " << round << ": " << error;
        ASSERT_TRUE(warnings.empty()) << "after kill " << round << ": " << warnings.front();
        const int generation = ReadGeneration(*store);
        ASSERT_GE(generation, 0) << "after kill " << round;
        ASSERT_GE(generation, lastGeneration) << "went back after kill " << round;
        advanced += generation > lastGeneration ? 1 : 0;
        lastGeneration = generation;
    }
    const auto seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    RecordProperty("final_generation", lastGeneration);
    RecordProperty("kills_after_progress", advanced);
    std::printf("[ info     ] %d kills in %.1f s, %d generations, progress before %d kills\n", kKills,
                seconds, lastGeneration, advanced);
    // Without progress the kills would only ever have hit an idle store and proved nothing.
    EXPECT_GT(advanced, kKills / 10);
}

} // namespace
