// Every registered component type is found by its name: a header named after it under engine/ or game/,
// and a source of the same name that holds its registration, so changing a field means opening one pair.
#include "engine/Registry.h"
#include "game/GameTypes.h"
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace
{
/// File stem -> paths of every .h and .cpp below the engine and game folders.
std::multimap<std::string, fs::path> SourcesByStem()
{
    std::multimap<std::string, fs::path> files;
    for (const char* top : {"engine", "game"})
        for (const auto& e : fs::recursive_directory_iterator(fs::path(ZEFA_SOURCE_DIR) / top))
            if (e.is_regular_file() && (e.path().extension() == ".h" || e.path().extension() == ".cpp"))
                files.emplace(e.path().stem().string(), e.path());
    return files;
}

std::string ReadAll(const fs::path& p)
{
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}
std::string Joined(const std::vector<std::string>& names)
{
    std::string out;
    for (const std::string& n : names)
        out += (out.empty() ? "" : ", ") + n;
    return out;
}
} // namespace

TEST(ComponentFiles, EveryComponentTypeHasAHeaderAndASourceWithItsRegistrationNamedAfterIt)
{
    engine::TypeRegistry registry; // what ships, without the probe types other tests register
    game::RegisterGameTypes(registry);
    const auto files = SourcesByStem();
    std::vector<std::string> missingHeader, missingRegistration;
    for (const auto& type : registry.types())
    {
        if (type->category != engine::TypeCategory::Component) continue;
        bool header = false, registration = false;
        const auto [first, last] = files.equal_range(type->name);
        for (auto it = first; it != last; ++it)
        {
            if (it->second.extension() == ".h") header = true;
            if (it->second.extension() == ".cpp" &&
                ReadAll(it->second).find(type->name + "::Register(") != std::string::npos)
                registration = true;
        }
        if (!header) missingHeader.push_back(type->name);
        if (!registration) missingRegistration.push_back(type->name);
    }
    EXPECT_EQ(Joined(missingHeader), "") << "component types without a header named after them";
    EXPECT_EQ(Joined(missingRegistration), "")
        << "component types without a source named after them that defines Register";
}
