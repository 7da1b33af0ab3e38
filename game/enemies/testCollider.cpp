/*
 * Runs one floor tile from its set-up to its sinking. At the start the tile joins the manager's
 * floor list and, if it stands high enough, becomes raised with a random height. The first valid
 * touch by the player lowers it, asks the HUD to refresh its fill rate and blends its colour from
 * up to down.
 */
#include "game/enemies/testCollider.h"
#include "engine/Registry.h"
#include "engine/World.h"
#include "engine/physics/Collider.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/tween/Tween.h"
#include "game/level/GameManager.h"
#include "game/level/IsActive.h"
#include "game/ui/UIManager.h"
#include <algorithm>

namespace game
{
namespace
{
constexpr float kRaisedFrom = 0.1f; // local heights from here up are raised tiles
constexpr float kSinkSeconds = 1.0f;
constexpr float kRateSeconds = 0.6f;
} // namespace

void testCollider::Start()
{
    _gameManager = world().FindObjectOfType<GameManager>();
    // The tiles of the level are the orchestrator's floors: the country bar counts them.
    if (_gameManager)
    {
        auto& floors = _gameManager->floors;
        // The search keeps a tile that is already listed from being entered, and so counted,
        // twice.
        if (std::none_of(floors.begin(), floors.end(),
                         [&](const auto& f) { return f.Get() == gameObject(); }))
            floors.emplace_back(gameObject());
    }
    glm::vec3 local = transform()->localPosition();
    if (local.y < kRaisedFrom) return;
    isUp = true;
    // The upper end of Range is exclusive, so the steps 0 to 3 give heights of 0.5, 0.6, 0.7 or
    // 0.8.
    local.y = 0.5f + 0.1f * static_cast<float>(world().random.Range(0, 4));
    transform()->SetLocalPosition(local);
    SetRate(0.0f);
}

void testCollider::SetRate(float rate)
{
    auto* shape = GetComponent<engine::ShapeRenderer>();
    if (!shape) return;
    engine::Material& m = shape->InstanceMaterial();
    m.SetFloat("_Rate", rate);
    // Our renderer has no tile shader: a material with both colours blends them by the rate itself.
    if (m.HasProperty("_UpColor") && m.HasProperty("_DownColor"))
    {
        const engine::Color up = m.GetColor("_UpColor"), down = m.GetColor("_DownColor");
        auto mix = [rate](float a, float b) { return a + (b - a) * rate; };
        m.SetColor("_Color", {mix(up.r, down.r), mix(up.g, down.g), mix(up.b, down.b), mix(up.a, down.a)});
    }
}

void testCollider::OnTriggerEnter(engine::Collider& other)
{
    // Recorded before the checks below, so a flat or already sunk tile also becomes the last
    // position.
    if (_gameManager) _gameManager->_lastHexPosition = transform()->position();
    IsActive* flag = GetComponent<IsActive>();
    if (!flag || !flag->isActive || !other.gameObject()->CompareTag("Player") || !isUp) return;
    // Both flags drop before the tweens start, so a second entry during the sinking returns early,
    // and the HUD update below already finds the tile down.
    isUp = false;
    flag->isActive = false;
    engine::TweenSystem& tweens = engine::Tweens(world());
    engine::Transform* t = transform();
    const glm::vec3 p = t->position();
    tweens.Move(t, glm::vec3(p.x, 0.0f, p.z), kSinkSeconds).SetEase(engine::Ease::OutElastic);
    if (_gameManager)
        if (auto* hud = dynamic_cast<UIManager*>(_gameManager->_gameUIManager.Get()))
            hud->UpdateCountryFillRate();
    tweens.Value(0.0f, 1.0f, kRateSeconds, [this](float v) { SetRate(v); })
        .SetEase(engine::Ease::Linear)
        .SetTarget(this);
}

void testCollider::Register(engine::TypeRegistry& r)
{
    r.Component<testCollider>("testCollider").Field("isUp", &testCollider::isUp);
}
} // namespace game
