// A whole template with the files it references: the input is a bundle of content files, each after a
// line "== <kind>/<path>.json", written over a copy of the shipped content; the first one, a template,
// is instantiated. Shipped files the bundle replaced are put back after each input.
#include "ContentRoot.h"
#include <map>
#include <vector>

namespace
{
struct BundleFile
{
    std::string name; // "templates/Levels/Lv1.json"
    std::string text;
};

std::vector<BundleFile> ReadBundle(std::string_view input)
{
    std::vector<BundleFile> files;
    std::size_t pos = 0;
    while (pos < input.size())
    {
        std::size_t nl = input.find('\n', pos);
        if (nl == std::string_view::npos) nl = input.size();
        const std::string_view line = input.substr(pos, nl - pos);
        if (line.starts_with("== "))
            files.push_back({std::string(line.substr(3)), ""});
        else if (!files.empty())
            files.back().text.append(line).append("\n");
        pos = nl + 1;
    }
    return files;
}

// Only names the content library itself would read: a kind folder and a plain relative path.
bool Writable(const std::string& name, std::string& kind, std::string& path)
{
    const std::size_t slash = name.find('/');
    if (slash == std::string::npos || !name.ends_with(".json")) return false;
    kind = name.substr(0, slash);
    path = name.substr(slash + 1, name.size() - slash - 6);
    return (kind == "templates" || kind == "scenes" || kind == "assets") && !path.empty() &&
           engine::ContentLibrary::IsSafeRelativePath(path);
}

std::string Bundle(const std::vector<std::string>& names, const std::string& first = "")
{
    std::string out = first;
    for (const auto& n : names)
        out += "== " + n + "\n" + fuzzing::ReadText(fuzzing::ShippedContent() / n);
    return out;
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzzing::ContentCopy();
    const auto seeds = fuzzing::SeedFolder();
    if (seeds.empty()) return 0;
    fuzzing::ForShippedFiles("templates", ".json",
                             [&](const std::string& name, const std::string&)
                             { fuzzing::WriteText(seeds / fuzzing::SeedName(name), Bundle({name})); });
    // A level with the player and an asset it uses, nested by "template" under one root.
    const std::string outer =
        "== templates/FuzzOuter.json\n"
        R"({"root": {"name": "Outer", "children": [)"
        R"({"name": "Level", "template": "Levels/Lv1"}, {"name": "Player", "template": "ZefaPlayer"}]}})"
        "\n";
    fuzzing::WriteText(
        seeds / "nested-level.bundle",
        Bundle({"templates/Levels/Lv1.json", "templates/ZefaPlayer.json", "assets/Materials/LevelBlink.json"},
               outer));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    const auto files = ReadBundle(std::string_view(reinterpret_cast<const char*>(data), size));
    if (files.empty()) return 0;
    const auto& root = fuzzing::ContentCopy();
    std::map<fuzzing::fs::path, bool> written; // file -> whether it is a shipped one to put back
    std::string firstKind, firstPath;
    for (std::size_t i = 0; i < files.size(); ++i)
    {
        std::string kind, path;
        if (!Writable(files[i].name, kind, path)) continue;
        const auto file = root / files[i].name;
        if (!written.count(file))
            written[file] = fuzzing::fs::exists(fuzzing::ShippedContent() / files[i].name);
        fuzzing::WriteText(file, files[i].text);
        if (i == 0 && kind == "templates") firstPath = path;
    }
    if (!firstPath.empty())
    {
        auto world = fuzzing::FreshWorld();
        engine::ContentError error;
        if (!world->content().Instantiate(firstPath, nullptr, &error) && error.message.empty())
            fuzzing::Fault("a template refused without a reason");
    }
    std::error_code ec;
    for (const auto& [file, shipped] : written)
    {
        if (shipped)
            fuzzing::WriteText(
                file, fuzzing::ReadText(fuzzing::ShippedContent() / fuzzing::fs::relative(file, root)));
        else
            fuzzing::fs::remove(file, ec);
    }
    return 0;
}
