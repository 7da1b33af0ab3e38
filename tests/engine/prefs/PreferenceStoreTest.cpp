// Behaviour every PreferenceStore shares, run against the in-memory and the SQLite store, so the test store
// cannot drift from the one the game ships with.
#include "engine/PreferenceStore.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace
{

using engine::MemoryPreferenceStore;
using engine::PreferenceStore;
using engine::SqlitePreferenceStore;

// Runs one set of typed tests against an in-memory and an SQLite preference store, so both must
// show the same behaviour. Each backend supplies the live store and a Reopened store that stands
// for the state after a restart: the in-memory one is rebuilt from the flushed maps, the SQLite
// one is opened again on the same folder. The tests write through the live store, flush or
// deliberately do not, and compare the two views. Separate tests at the end cover simulated flush
// failures and the flushed maps, which they reach through the in-memory store directly.
struct MemoryBackend
{
    std::unique_ptr<MemoryPreferenceStore> store = std::make_unique<MemoryPreferenceStore>();

    PreferenceStore* Store() { return store.get(); }
    // What a restart would see: a fresh store holding only the flushed maps.
    std::unique_ptr<PreferenceStore> Reopened()
    {
        auto copy = std::make_unique<MemoryPreferenceStore>();
        for (const auto& [key, value] : store->FlushedStrings())
            copy->SetString(key, value);
        // The order of these loops matters only if a key sits in more than one flushed map; the
        // later loop would then win. RetypedKeyLeavesItsOldFlushedMap checks that a retyped key
        // leaves its old map.
        for (const auto& [key, value] : store->FlushedInts())
            copy->SetInt(key, value);
        for (const auto& [key, value] : store->FlushedFloats())
            copy->SetFloat(key, value);
        return copy;
    }
};

// Owns a temporary folder and the live store opened in it. If either step of the setup fails,
// store stays null and the fixture's SetUp stops the test.
struct SqliteBackend
{
    std::filesystem::path folder;
    std::unique_ptr<SqlitePreferenceStore> store;

    SqliteBackend()
    {
        std::string pattern = (std::filesystem::path(testing::TempDir()) / "prefs-contract-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr)
        {
            // The ASSERT macros cannot be used in a constructor, so the failure is recorded and
            // the constructor returns with folder empty and store null.
            ADD_FAILURE() << "mkdtemp failed";
            return;
        }
        folder = pattern;
        store = Open();
    }
    ~SqliteBackend()
    {
        // The store is closed before its folder is deleted; as a member it would otherwise outlive
        // the removal.
        store.reset();
        // An empty folder means mkdtemp failed and there is nothing to remove.
        if (!folder.empty()) std::filesystem::remove_all(folder);
    }
    // Returns null after recording a failure, so callers check the result before using it. A
    // warning from the store also fails the test, since no test here expects one.
    std::unique_ptr<SqlitePreferenceStore> Open()
    {
        std::string error;
        auto opened = SqlitePreferenceStore::Open(
            folder, [](std::string_view warning) { ADD_FAILURE() << "unexpected warning: " << warning; },
            &error);
        if (!opened) ADD_FAILURE() << "open failed: " << error;
        return opened;
    }
    PreferenceStore* Store() { return store.get(); }
    // Opens a second store on the folder while the live one is still open, so held writes in the
    // live store stay out of its view.
    std::unique_ptr<PreferenceStore> Reopened() { return Open(); }
};

template <typename Backend> class PreferenceStoreContract : public testing::Test
{
  protected:
    // A fatal failure here makes googletest skip the test body, so the tests can use store without
    // checking it.
    void SetUp() override { ASSERT_NE(store, nullptr); }

    // Must be declared before store, whose initialiser calls backend.Store(); members are
    // initialised in declaration order.
    Backend backend;
    PreferenceStore* store = backend.Store();
};

using Backends = testing::Types<MemoryBackend, SqliteBackend>;
// Each TYPED_TEST below runs once per backend. The fixture is a template base there, so its
// members have to be reached through this->.
TYPED_TEST_SUITE(PreferenceStoreContract, Backends);

// Checks that `key` holds exactly one type: the typed get of that type sees it, the others fall back.
void ExpectOnly(const PreferenceStore& store, const std::string& key, const engine::PreferenceValue& expected)
{
    SCOPED_TRACE("key " + key);
    EXPECT_TRUE(store.HasKey(key));
    const bool isString = std::holds_alternative<std::string>(expected);
    const bool isInt = std::holds_alternative<int32_t>(expected);
    // The conditional calls std::get only for the type that is held; for another type it would
    // throw. The fallbacks differ from every value the callers pass, so a fallback cannot be
    // mistaken for a stored value.
    EXPECT_EQ(store.GetString(key, "fallback"), isString ? std::get<std::string>(expected) : "fallback");
    EXPECT_EQ(store.GetInt(key, -77), isInt ? std::get<int32_t>(expected) : -77);
    EXPECT_EQ(store.GetFloat(key, -7.5f), !isString && !isInt ? std::get<float>(expected) : -7.5f);
}

TYPED_TEST(PreferenceStoreContract, GetOfAnotherTypeReturnsTheFallbackBeforeAndAfterReopen)
{
    // The text looks like a number on purpose: GetInt must still return its fallback and not
    // convert "42".
    this->store->SetString("text", "42");
    this->store->SetInt("count", 42);
    this->store->SetFloat("ratio", 42.0f);
    // A later write of another type replaces the value and its type.
    this->store->SetString("changed", "was a string");
    this->store->SetInt("changed", 7);
    ASSERT_TRUE(this->store->Flush());

    auto reopened = this->backend.Reopened();
    ASSERT_NE(reopened, nullptr);
    // The same checks run on the live store and the reopened one, so a type lost in saving shows
    // up as a difference between them.
    for (const PreferenceStore* view : {static_cast<const PreferenceStore*>(this->store),
                                        static_cast<const PreferenceStore*>(reopened.get())})
    {
        ExpectOnly(*view, "text", std::string("42"));
        ExpectOnly(*view, "count", int32_t{42});
        ExpectOnly(*view, "ratio", 42.0f);
        ExpectOnly(*view, "changed", int32_t{7});
        EXPECT_FALSE(view->HasKey("missing"));
        EXPECT_EQ(view->GetString("missing", "none"), "none");
        EXPECT_EQ(view->GetInt("missing", 5), 5);
        EXPECT_EQ(view->GetFloat("missing", 2.5f), 2.5f);
    }
}

TYPED_TEST(PreferenceStoreContract, OnlyFlushedWritesSurviveReopen)
{
    this->store->SetInt("level", 3);
    this->store->SetString("name", "ada");
    ASSERT_TRUE(this->store->Flush());

    // Three kinds of held write, none of them flushed: an overwrite, a new key and a delete. The
    // live store shows them, while the reopened one still has level 3 and the name, and no volume.
    this->store->SetInt("level", 4);
    this->store->SetFloat("volume", 0.5f);
    this->store->DeleteKey("name");
    EXPECT_EQ(this->store->GetInt("level"), 4) << "gets see held writes at once";
    EXPECT_FALSE(this->store->HasKey("name"));

    auto reopened = this->backend.Reopened();
    ASSERT_NE(reopened, nullptr);
    EXPECT_EQ(reopened->GetInt("level"), 3);
    EXPECT_EQ(reopened->GetString("name"), "ada");
    EXPECT_FALSE(reopened->HasKey("volume"));
}

TYPED_TEST(PreferenceStoreContract, DeletesArePersistedByFlush)
{
    this->store->SetInt("a", 1);
    this->store->SetInt("b", 2);
    this->store->SetInt("c", 3);
    ASSERT_TRUE(this->store->Flush());
    this->store->DeleteKey("a");
    // Deleting a key that never existed must not make the next flush fail.
    this->store->DeleteKey("never-set");
    ASSERT_TRUE(this->store->Flush());
    {
        // The inner scope closes the reopened store before the live one is written and flushed
        // again.
        auto reopened = this->backend.Reopened();
        ASSERT_NE(reopened, nullptr);
        EXPECT_FALSE(reopened->HasKey("a"));
        EXPECT_EQ(reopened->GetInt("b"), 2);
        EXPECT_EQ(reopened->GetInt("c"), 3);
    }

    // Writes after DeleteAll survive it; a key set and deleted again after it does not.
    this->store->DeleteAll();
    // b held the integer 2 before DeleteAll, so this also checks that a key can come back with
    // another type.
    this->store->SetString("b", "new");
    this->store->SetInt("d", 4);
    this->store->DeleteKey("d");
    // The delete is visible to reads at once, before the flush.
    EXPECT_FALSE(this->store->HasKey("c"));
    ASSERT_TRUE(this->store->Flush());
    {
        auto reopened = this->backend.Reopened();
        ASSERT_NE(reopened, nullptr);
        EXPECT_EQ(reopened->GetString("b"), "new");
        EXPECT_FALSE(reopened->HasKey("c"));
        EXPECT_FALSE(reopened->HasKey("d"));
    }

    // DeleteAll belongs to the flush it was held for; later flushes must not clear again.
    this->store->SetInt("e", 5);
    ASSERT_TRUE(this->store->Flush());
    auto reopened = this->backend.Reopened();
    ASSERT_NE(reopened, nullptr);
    EXPECT_EQ(reopened->GetString("b"), "new");
    EXPECT_EQ(reopened->GetInt("e"), 5);
}

TYPED_TEST(PreferenceStoreContract, FlushCountCountsSuccessfulFlushes)
{
    EXPECT_EQ(this->store->FlushCount(), 0);
    ASSERT_TRUE(this->store->Flush()) << "nothing to write still succeeds";
    this->store->SetInt("x", 1);
    ASSERT_TRUE(this->store->Flush());
    // Both flushes count, including the first one, which had nothing to write.
    EXPECT_EQ(this->store->FlushCount(), 2);
}

TEST(MemoryPreferenceStore, FailedFlushKeepsWritesForTheNextOne)
{
    MemoryPreferenceStore store;
    store.SetInt("coins", 10);
    ASSERT_TRUE(store.Flush());
    store.SetInt("coins", 20);
    store.SetString("coins-note", "after a bonus");
    // Only the next flush fails; the one after it works again.
    store.FailNextFlushes(1);

    EXPECT_FALSE(store.Flush());
    // Still 1, from the flush of 10 coins: a failed flush is not counted.
    EXPECT_EQ(store.FlushCount(), 1);
    EXPECT_TRUE(store.HasPendingWrites());
    // A failed flush changes nothing that was saved: neither the new amount nor the note has
    // reached the flushed maps.
    EXPECT_EQ(store.FlushedInts().at("coins"), 10);
    EXPECT_TRUE(store.FlushedStrings().empty());

    // Neither value is set again, so this flush can only be writing what the failed one kept.
    EXPECT_TRUE(store.Flush());
    EXPECT_FALSE(store.HasPendingWrites());
    EXPECT_EQ(store.FlushedInts().at("coins"), 20);
    EXPECT_EQ(store.FlushedStrings().at("coins-note"), "after a bonus");
    store.DeleteAll();
    // DeleteAll counts as a pending write even with no set after it.
    EXPECT_TRUE(store.HasPendingWrites());
}

TEST(MemoryPreferenceStore, RetypedKeyLeavesItsOldFlushedMap)
{
    MemoryPreferenceStore store;
    store.SetFloat("speed", 1.5f);
    ASSERT_TRUE(store.Flush());
    store.SetString("speed", "fast");
    ASSERT_TRUE(store.Flush());
    // If the old float stayed here, MemoryBackend::Reopened would copy it after the string and
    // bring back 1.5.
    EXPECT_TRUE(store.FlushedFloats().empty());
    EXPECT_EQ(store.FlushedStrings().at("speed"), "fast");
}

} // namespace
