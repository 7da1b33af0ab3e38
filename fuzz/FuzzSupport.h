// What the fuzz targets share: a scratch folder per process, file helpers, and the seed corpus each
// target writes from the shipped content when ZEFA_FUZZ_SEEDS names a folder.
#pragma once
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <unistd.h>

namespace fuzzing
{
namespace fs = std::filesystem;

inline fs::path ShippedContent()
{
    return ZEFA_CONTENT_DIR;
}

/// A fresh folder of this process under the temp folder, removed by nobody: the OS cleans /tmp.
inline fs::path ScratchFolder(std::string_view name)
{
    fs::path dir = fs::temp_directory_path() / ("zefa-" + std::string(name) + "-" + std::to_string(getpid()));
    std::error_code ec;
    fs::remove_all(dir, ec);
    fs::create_directories(dir);
    return dir;
}

inline std::string ReadText(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

inline void WriteText(const fs::path& file, std::string_view text)
{
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        .write(text.data(), static_cast<std::streamsize>(text.size()));
}

/// The seed folder asked for by `make fuzz`, empty when none.
inline fs::path SeedFolder()
{
    const char* dir = std::getenv("ZEFA_FUZZ_SEEDS");
    if (!dir || !*dir) return {};
    fs::create_directories(dir);
    return dir;
}

/// Every shipped file under content/<sub> with the given extension, as (name, text) to `emit`.
template <class F> void ForShippedFiles(std::string_view sub, std::string_view extension, F&& emit)
{
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(ShippedContent() / sub, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec))
        if (it->is_regular_file(ec) && it->path().extension() == extension)
            emit(fs::relative(it->path(), ShippedContent()).generic_string(), ReadText(it->path()));
}

/// A seed file name from a content path ("templates/Levels/Lv1.json" -> "templates_Levels_Lv1.json").
inline std::string SeedName(std::string name)
{
    for (char& c : name)
        if (c == '/') c = '_';
    return name;
}

[[noreturn]] inline void Fault(const std::string& what)
{
    std::fprintf(stderr, "fuzz: %s\n", what.c_str());
    std::abort();
}
} // namespace fuzzing
