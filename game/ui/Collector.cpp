/*
 * Handles a collectible that the character picks up by touch. Start finds the manager and the two
 * keeper objects by name; the first contact with a picker then latches the collectible and freezes
 * its body. A key or gem also moves under its keeper, plays its sound and is credited through
 * CreditCollectible.
 */
#include "game/ui/Collector.h"
#include "engine/Registry.h"
#include "engine/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/audio/Sfx.h"
#include "game/level/GameManager.h"
#include "game/ui/CollectibleCredit.h"
#include <string_view>

namespace game
{
namespace
{
constexpr std::string_view kPickerTags[] = {"Player", "PlayerCollectorColliderLeft",
                                            "PlayerCollectorColliderRight"};

struct Attachment
{
    CollectibleType type;
    // A pointer to member, so the constant table can name the field while each collector supplies
    // its own keeper, found in Start.
    engine::Ref<engine::GameObject> Collector::*keeper;
    Sfx::Number sound;
};
// Keys and gems attach to their keeper with their sound; dollars and coins only stop moving.
constexpr Attachment kAttachments[] = {{CollectibleType::Key, &Collector::keyCollectorGO, Sfx::KeyPickup},
                                       {CollectibleType::Gem, &Collector::gemCollectorGO, Sfx::GemPickup}};
} // namespace

void Collector::Start()
{
    _gameManager = world().FindObjectOfType<GameManager>();
    gemCollectorGO = world().Find("GemKeeper");
    keyCollectorGO = world().Find("KeyKeeper");
}

void Collector::OnTriggerEnter(engine::Collider& other)
{
    // The latch lets a collectible react once, even when the body and a hand collider both touch
    // it.
    if (_collectType != CollectType::WithPlayer || isTriggeredWithPlayer) return;
    bool picker = false;
    for (std::string_view tag : kPickerTags)
        picker = picker || other.gameObject()->CompareTag(tag);
    if (!picker) return;
    // Set only after the tag test, so contact with other objects does not use up the pickup.
    isTriggeredWithPlayer = true;
    // Made kinematic so that forces and gravity stop moving it, before any attachment to a keeper.
    if (auto* body = GetComponent<engine::Rigidbody>()) body->isKinematic = true;
    for (const Attachment& a : kAttachments)
    {
        // Dollars and coins match no row, so this handler neither plays a sound nor credits an
        // amount for them.
        if (a.type != _collectibleType) continue;
        // A missing keeper skips only the attachment; the sound and the credit still follow.
        if (engine::GameObject* keeper = (this->*a.keeper).Get())
            transform()->SetParent(keeper->transform(), true);
        if (_gameManager && _gameManager->_makeNoise) _gameManager->_makeNoise->PlaySFX(a.sound);
        CreditCollectible(world(), _collectibleType, amount);
    }
}

void Collector::Register(engine::TypeRegistry& r)
{
    r.Component<Collector>("Collector")
        .Field("_collectType", &Collector::_collectType)
        .Field("_collectibleType", &Collector::_collectibleType)
        .Field("canCollectible", &Collector::canCollectible)
        .Field("amount", &Collector::amount)
        .Field("dollarCollectorGO", &Collector::dollarCollectorGO)
        .Field("coinCollectorGO", &Collector::coinCollectorGO)
        .Field("isTriggeredWithPlayer", &Collector::isTriggeredWithPlayer);
}
} // namespace game
