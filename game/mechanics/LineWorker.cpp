#include "game/mechanics/LineWorker.h"
#include "engine/Content.h"
#include "engine/Registry.h"
#include "engine/World.h"
#include "engine/camera/Camera.h"
#include "engine/physics/Collider.h"
#include "game/level/GameManager.h"

namespace game
{
void LineWorker::Register(engine::TypeRegistry& r)
{
    r.Component<LineWorker>("LineWorker").Op("Tap", &LineWorker::Tap);
}

void LineWorker::Awake()
{
    engine::World& w = world();
    // A second root would mean a second HUD, fade and haptics front end at every level load.
    if (!w.FindObjectOfType<ZefaPrefab>(true)) w.Instantiate("ZefaPrefab");
    _zefaPrefab = w.FindObjectOfType<ZefaPrefab>(true);
}

void LineWorker::Start()
{
    engine::World& w = world();
    _gameManager = w.FindObjectOfType<GameManager>();
    if (engine::Camera* main = engine::Camera::Main(w)) _camera = main->transform();
    // Kept ready and hidden; a content without the effect leaves it out quietly.
    engine::ContentError error;
    if ((_bloodParticle = w.content().Instantiate("BloodParticle", nullptr, &error)))
        _bloodParticle->SetActive(false);
    _animator = GetComponent<engine::Animator>();
}

void LineWorker::Tap()
{
    if (_animator) _animator->SetTrigger("On");
}

void LineWorker::OnTriggerEnter(engine::Collider& other)
{
    engine::GameObject* o = other.gameObject();
    if (o->CompareTag("Breakable") && o->layer == world().content().project().LayerOf("Breakable"))
        world().log.Log("Kırdııııı");
}
} // namespace game
