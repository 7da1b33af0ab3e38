// The zombie level started on the shipped content, with its zombies found by placement name and a
// runner that tests can put anywhere.
#pragma once
#include "game/enemies/ZombieController.h"
#include "game/enemies/ZombieDamageController.h"
#include "game/level/LevelFixture.h"
#include "game/level/StaticZombieSetup.h"
#include <string>

namespace testing_support
{
struct ZombieLevel : PartneredLevel
{
    /// Level 10 plays at index 10 of the level order.
    ZombieLevel() : PartneredLevel(10) {}

    /// The controller placed by the spot "<name>Spot".
    game::ZombieController& Zombie(const std::string& name)
    {
        engine::GameObject* spot = world->Find(name + "Spot");
        EXPECT_NE(spot, nullptr) << name;
        auto* setup = spot->GetComponent<game::StaticZombieSetup>();
        return *dynamic_cast<game::ZombieController*>(setup->staticZombie.zombieController.Get());
    }
    /// Puts the runner at `p` (world) with its path follower stopped.
    void PutRunner(glm::vec3 p)
    {
        if (player->pathFollower) player->pathFollower->follow = false;
        player->transform()->SetPosition(p);
    }
};
} // namespace testing_support
