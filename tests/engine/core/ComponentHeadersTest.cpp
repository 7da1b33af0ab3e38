// Every engine component type has a public header named after it, so a newcomer finds it by name.
#include "engine/Registry.h"
#include <filesystem>
#include <gtest/gtest.h>
#include <set>
#include <string>

namespace fs = std::filesystem;

TEST(ComponentHeaders, EveryEngineComponentHasAHeaderNamedAfterIt)
{
    engine::TypeRegistry registry; // the engine's types only, whatever else this process registered
    engine::RegisterEngineTypes(registry);
    const fs::path include = fs::path(ZEFA_CONTENT_DIR).parent_path() / "engine" / "include";
    ASSERT_TRUE(fs::is_directory(include)) << include;
    std::set<std::string> headers;
    for (const auto& entry : fs::recursive_directory_iterator(include))
        if (entry.path().extension() == ".h") headers.insert(entry.path().stem().string());

    int components = 0;
    for (const auto& type : registry.types())
    {
        if (type->category != engine::TypeCategory::Component) continue;
        ++components;
        EXPECT_TRUE(headers.count(type->name))
            << type->name << " has no " << type->name << ".h under " << include;
    }
    EXPECT_GT(components, 0);
}
