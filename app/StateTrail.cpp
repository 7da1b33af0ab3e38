// State hashes of a run: FNV-1a over the clock, the object tree and the stored record.
#include "StateTrail.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "game/boot/GameDatas.h"
#include "game/boot/StartOperations.h"
#include <cmath>
#include <cstdio>
#include <string_view>

namespace app
{
namespace
{
// Reduces a world to one 64-bit number and compares it with the numbers a replay carries.
// StateHash feeds the frame count, the time, the tree of each loaded scene and the live player
// record into the hasher in a fixed order, so equal states give equal values. StateTrail calls it
// on frames that are due or recorded, and keeps both the hashes taken and the text of the first
// mismatch.
struct Fnv
{
    uint64_t value = 14695981039346656037ull;
    void Bytes(const void* data, std::size_t size)
    {
        const auto* p = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < size; ++i)
            value = (value ^ p[i]) * 1099511628211ull;
    }
    void Int(int64_t v) { Bytes(&v, sizeof v); }
    // Rounded, so a last-bit difference between builds of a value that did not move is not a divergence.
    void Real(double v) { Int(std::isfinite(v) ? std::llround(v * 1.0e4) : INT64_MIN); }
};

void HashTree(Fnv& h, const engine::Transform& t)
{
    h.Int(t.gameObject()->activeInHierarchy());
    const glm::vec3 p = t.position();
    // A coordinate of 1.23456 goes in as 12346, a non-finite one as INT64_MIN.
    h.Real(p.x);
    h.Real(p.y);
    h.Real(p.z);
    // The count precedes the children, so moving an object under another parent alters what is
    // hashed even if its position stays.
    h.Int(t.childCount());
    for (int i = 0; i < t.childCount(); ++i)
        HashTree(h, *t.GetChild(i));
}

std::string Hex(uint64_t v)
{
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(v));
    return text;
}
} // namespace

uint64_t StateHash(engine::World& world)
{
    Fnv h;
    h.Int(world.time.frameCount);
    h.Real(world.time.time);
    for (const engine::Scene* scene : world.loadedScenes())
    {
        h.Int(static_cast<int64_t>(scene->roots().size()));
        for (const engine::GameObject* root : scene->roots())
            HashTree(h, *root->transform());
    }
    if (const auto* ops = game::StartOperations::Live(); ops && ops->gameData)
    {
        // Works on a copy, so clearing the login time leaves the live record alone.
        game::GameDatas record = *ops->gameData;
        record.lastLoginTime.clear(); // the wall clock's, not the game's
        const std::string text = record.ToJson();
        h.Bytes(text.data(), text.size());
    }
    return h.value;
}

void StateTrail::AfterFrame(engine::World& world, int64_t frame)
{
    const bool due = frame % engine::kReplayStateInterval == 0;
    // Recorded states are taken strictly in order and on their exact frame, so their frames have
    // to ascend and AfterFrame has to see each one. Checking ends at the first divergence.
    const bool checked = _recorded && _divergence.empty() && _next < _recorded->states.size() &&
                         _recorded->states[_next].frame == frame;
    if (!due && !checked) return;
    const uint64_t hash = StateHash(world);
    if (due) _taken.push_back({frame, hash, 0});
    if (!checked) return;
    const engine::ReplayState& want = _recorded->states[_next++];
    if (want.hash != hash)
        _divergence = "line " + std::to_string(want.line) +
                      ": the game diverged from the recording at frame " + std::to_string(frame) +
                      " (state " + Hex(hash) + ", recorded " + Hex(want.hash) + ")";
}
} // namespace app
