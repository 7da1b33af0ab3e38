// One content file of any kind: the input is checked as a template, a scene and an asset on a copy of
// the shipped content (so its references resolve), and a template that checks is instantiated.
#include "ContentRoot.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzzing::ContentCopy();
    if (const auto seeds = fuzzing::SeedFolder(); !seeds.empty())
        for (const char* kind : {"templates", "scenes", "assets"})
            fuzzing::ForShippedFiles(kind, ".json",
                                     [&](const std::string& name, const std::string& text)
                                     { fuzzing::WriteText(seeds / fuzzing::SeedName(name), text); });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto& root = fuzzing::ContentCopy();
    auto world = fuzzing::FreshWorld();
    for (const char* kind : {"templates", "scenes", "assets"})
    {
        const auto file = root / kind / "Fuzz.json";
        fuzzing::WriteText(file, text);
        engine::ContentError error;
        const bool ok = world->content().CheckFile(file, error);
        if (!ok && error.message.empty()) fuzzing::Fault(std::string("refused without a reason as ") + kind);
        if (ok && std::string_view(kind) == "templates") world->content().Instantiate("Fuzz");
    }
    world.reset();
    for (const char* kind : {"templates", "scenes", "assets"})
        fuzzing::fs::remove(root / kind / "Fuzz.json");
    return 0;
}
