// The joystick character's walk: DragController computes where the stick points, this moves there.
#include "game/player/DragMover.h"
#include "engine/Registry.h"
#include "engine/World.h"
#include "game/level/GameManager.h"
#include "game/player/DragController.h"
#include "game/player/ZefaPlayerController.h"
#include <algorithm>

namespace game
{
void DragMover::Start()
{
    _drag = GetComponent<DragController>();
    _player = GetComponent<ZefaPlayerController>();
}

void DragMover::SetRunning(bool running)
{
    ZefaPlayerController* player = _player.Get();
    if (running == _running || !player) return;
    _running = running;
    running ? player->GotoRunning() : player->GotoIdle();
}

void DragMover::LateUpdate()
{
    DragController* drag = _drag.Get();
    const GameManager* gm = drag ? drag->_gameManager.Get() : nullptr;
    ZefaPlayerController* player = _player.Get();
    const bool stopped = !gm || !gm->_playerInput || gm->levelFinished || (player && player->stopCharacter);
    const glm::vec3 dir = stopped ? glm::vec3(0.0f) : drag->direction();
    const float deflection = std::min(glm::length(dir), 1.0f);
    if (player && player->_ANIMATOR) player->_ANIMATOR->SetFloat("Y", deflection);
    // Before the run and after a defeat or the level's end, the level owns the character's animation.
    if (stopped) return;
    // A resting thumb keeps the character standing where it is, facing the same way.
    if (deflection < 0.05f)
    {
        SetRunning(false);
        return;
    }
    SetRunning(true);
    engine::Transform* t = transform();
    glm::vec3 p = t->position() + dir * speed * world().time.deltaTime;
    p.x = std::clamp(p.x, boundsMin.x, boundsMax.x);
    p.z = std::clamp(p.z, boundsMin.y, boundsMax.y);
    t->SetPosition(p);
    // The marker sits a step behind along the stick; the look-at point eases after it, so the
    // character turns smoothly to face its path.
    if (engine::Transform* marker = lookTarget.Get())
    {
        marker->SetPosition(p - glm::normalize(dir));
        drag->SetLookatPoint(marker);
    }
    drag->Looking();
}

void DragMover::Register(engine::TypeRegistry& r)
{
    r.Component<DragMover>("DragMover")
        .Field("speed", &DragMover::speed)
        .Field("boundsMin", &DragMover::boundsMin)
        .Field("boundsMax", &DragMover::boundsMax)
        .Field("lookTarget", &DragMover::lookTarget);
}
} // namespace game
