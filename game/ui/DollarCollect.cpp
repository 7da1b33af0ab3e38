#include "game/ui/DollarCollect.h"
#include "engine/Registry.h"
#include "engine/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/audio/Sfx.h"
#include "game/level/GameManager.h"
#include "game/ui/CollectibleCredit.h"
#include <algorithm>

namespace game
{
namespace
{
/// The HUD's collector point of each kind, when the content names none.
const char* CollectorName(CollectibleType type)
{
    return type == CollectibleType::Gem ? "GemCollector" : "DollarCollector";
}
} // namespace

void DollarCollect::Start()
{
    _gameManager = world().FindObjectOfType<GameManager>();
    if (!dollarCollectorGO) dollarCollectorGO = world().Find(CollectorName(_collectibleType));
}

void DollarCollect::OnTriggerEnter(engine::Collider& other)
{
    if (_collectType != CollectType::WithPlayer || isTriggeredWithPlayer) return;
    if (!other.gameObject()->CompareTag("Player")) return;
    isTriggeredWithPlayer = true;
    MakeKinematic();
    if (_gameManager && _gameManager->_makeNoise) _gameManager->_makeNoise->PlaySFX(Sfx::DollarPickup);
}

void DollarCollect::Update()
{
    if (_collectType == CollectType::WithPlayer && isTriggeredWithPlayer) PullToCollector();
    if (_collectType == CollectType::Automatic && canCollectible)
    {
        canCollectible = false;
        StartCoroutine(Fly());
    }
    if (fly) PullToCollector();
}

engine::Routine DollarCollect::Fly()
{
    co_await engine::WaitForSeconds(3.0f);
    MakeKinematic();
    fly = true;
}

void DollarCollect::MakeKinematic()
{
    if (auto* body = GetComponent<engine::Rigidbody>()) body->isKinematic = true;
}

void DollarCollect::PullToCollector()
{
    if (_paid || !dollarCollectorGO) return;
    accelerationSpeed += 0.1f;
    const float t = std::clamp(world().time.deltaTime * (accelerationSpeed + 2.5f), 0.0f, 1.0f);
    const glm::vec3 target = dollarCollectorGO->transform()->position();
    if (_startDistance < 0.0f)
    {
        _startDistance = std::max(glm::distance(transform()->position(), target), kArrivalDistance);
        _startScale = transform()->localScale();
        _lastTarget = target;
    }
    // The pull runs in the collector's frame: a collector that rides with the camera carries the flight
    // along, so the flight ends on the counter instead of trailing behind it.
    const glm::vec3 carried = transform()->position() + (target - _lastTarget);
    _lastTarget = target;
    const glm::vec3 at = glm::mix(carried, target, t);
    transform()->SetPosition(at);
    // It shrinks on the way, so that it lands at the counter's icon size instead of filling the view.
    const float left = std::clamp(glm::distance(at, target) / _startDistance, 0.0f, 1.0f);
    transform()->SetLocalScale(_startScale * glm::mix(kArrivalScale, 1.0f, left));
    if (glm::distance(at, target) > kArrivalDistance) return;
    // Arrived at the counter: paid once, then gone from the road and the screen.
    _paid = true;
    CreditCollectible(world(), _collectibleType, amount);
    gameObject()->SetActive(false);
}

void DollarCollect::Register(engine::TypeRegistry& r)
{
    r.Component<DollarCollect>("DollarCollect")
        .Field("_collectType", &DollarCollect::_collectType)
        .Field("_collectibleType", &DollarCollect::_collectibleType)
        .Field("canCollectible", &DollarCollect::canCollectible)
        .Field("amount", &DollarCollect::amount)
        .Field("dollarCollectorGO", &DollarCollect::dollarCollectorGO)
        .Field("isTriggeredWithPlayer", &DollarCollect::isTriggeredWithPlayer)
        .Field("accelerationSpeed", &DollarCollect::accelerationSpeed)
        .Field("fly", &DollarCollect::fly);
}
} // namespace game
