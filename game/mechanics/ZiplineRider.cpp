// Grab and release of the crane.
#include "game/mechanics/ZiplineRider.h"
#include "engine/GameObject.h"
#include "engine/spline/SplineComputer.h"
#include "engine/spline/SplineFollower.h"
#include "game/level/GameManager.h"
#include "game/mechanics/ZiplineLayout.h"
#include "game/player/ZefaPlayerController.h"

namespace game
{
namespace
{
/// The character hangs by its raised hands: its feet this far under the grip.
constexpr float kHangDepth = 2.6f;
} // namespace

void ZiplineRider::Grab(GameManager* gm, engine::Transform& crane)
{
    // A runner that already failed (its carrier still drifting on) does not take the crane.
    if (_carrier || !gm || gm->outcome() != LevelOutcome::None) return;
    ZefaPlayerController* player = gm->_zefaPlayerController.Get();
    if (!player || !player->pathFollower) return;
    engine::Transform* carrier = player->pathFollower->transform();
    player->pathFollower->follow = false;
    carrier->SetParent(&crane, true);
    carrier->SetLocalPosition(glm::vec3(0.0f, -kHangDepth, 0.0f));
    carrier->SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    _carrier = carrier;
}

void ZiplineRider::LetGo()
{
    engine::Transform* carrier = _carrier.Get();
    _carrier = nullptr;
    if (!carrier) return;
    carrier->SetParent(nullptr, true);
    carrier->SetLocalScale(glm::vec3(1.0f));
    if (auto* follower = carrier->gameObject()->GetComponent<engine::SplineFollower>())
    {
        if (engine::SplineComputer* path = follower->spline.Get())
            follower->SetPercent(path->Project(carrier->position()));
        follower->follow = true;
    }
}

void ZiplineRider::Step(engine::Transform& crane, glm::vec3 end, bool sliding, const GameManager* gm,
                        float speed, float scaleFactor, float deltaTime)
{
    // At the end of the line the character drops onto the landing and runs on.
    if (hanging() && crane.localPosition() == end) LetGo();
    if (!sliding || (gm && gm->levelFinished)) return;
    MoveCrane(crane, end, speed, scaleFactor, deltaTime);
}

void ZiplineRider::SetSliding(bool active, GameManager* gm, engine::GameObject* effect,
                              engine::GameObject* crane)
{
    SetShown(effect, active);
    if (!crane) return;
    if (active)
        Grab(gm, *crane->transform());
    else
        LetGo();
}
} // namespace game
