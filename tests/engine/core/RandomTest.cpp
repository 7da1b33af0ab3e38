// The random source's range rules and seeding.
#include "engine/Random.h"
#include <gtest/gtest.h>
#include <set>

TEST(Random, IntegerRangesExcludeTheMaximumFloatRangesIncludeBoth)
{
    // A fixed seed makes the draws the same on each run, so the test cannot pass or fail by luck.
    engine::Random r(42);
    std::set<int> seen;
    for (int i = 0; i < 5000; ++i)
    {
        const int v = r.Range(1, 4);
        ASSERT_GE(v, 1);
        ASSERT_LT(v, 4);
        seen.insert(v);
        const float f = r.Range(-1.0f, 1.0f);
        ASSERT_GE(f, -1.0f);
        ASSERT_LE(f, 1.0f);
    }
    // Bounds alone would accept a source stuck on one value; the set shows that 1, 2 and 3 all
    // turn up.
    EXPECT_EQ(seen, (std::set<int>{1, 2, 3}));
    EXPECT_EQ(r.Range(5, 5), 5); // empty range gives its minimum
    // A reversed range gives back its first argument.
    EXPECT_EQ(r.Range(7, 3), 7);
    EXPECT_EQ(r.Range(0.5f, 0.5f), 0.5f);
}

TEST(Random, SameSeedSameSequence)
{
    engine::Random a(7), b(7), c(8);
    bool differs = false;
    for (int i = 0; i < 100; ++i)
    {
        const int va = a.Range(0, 1000);
        EXPECT_EQ(va, b.Range(0, 1000));
        // One differing draw is enough, as two seeds may agree on some.
        differs |= va != c.Range(0, 1000);
    }
    EXPECT_TRUE(differs);
}
