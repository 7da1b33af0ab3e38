// Pooled effects: the level start makes some pools; each play moves the next object of a pool to the
// point and activates it.
#include "engine/World.h"
#include "game/level/GameManager.h"
#include "game/level/LevelManagerSimple.h"

namespace game
{
void GameManager::CreateStartPools()
{
    // The gold pool starts as 20 empty slots, which PlayFromPool steps over without showing
    // anything until objects are put in them.
    _goldCollectedFX.assign(20, {});
    _goldCollectedFXIndex = 0;
    _finishConfettiFX.clear();
    for (int i = 0; i < 5; ++i)
        if (engine::GameObject* fx = world().Instantiate("FX_ConfettiTetrisCollection"))
        {
            // Kept inactive until PlayFromPool places and activates it. A failed instantiation
            // adds no slot, so this pool may hold fewer than five objects.
            fx->SetActive(false);
            _finishConfettiFX.emplace_back(fx);
        }
    _finishConfettiFXIndex = 0;
}

void GameManager::PlayFromPool(std::vector<engine::Ref<engine::GameObject>>& pool, int32_t& index, glm::vec3 position)
{
    if (pool.empty()) return;
    // The pools and indices are public and can be replaced separately, so a stale index restarts
    // at 0 instead of reading outside the vector.
    if (index < 0 || index >= static_cast<int32_t>(pool.size())) index = 0;
    if (engine::GameObject* fx = pool[static_cast<std::size_t>(index)].Get())
    {
        fx->transform()->SetPosition(position + glm::vec3(0.0f, 0.2f, 0.0f));
        fx->SetActive(true);
    }
    // The index moves on even past an empty slot, so one empty slot cannot block the pool. With
    // five slots the order is 0, 1, 2, 3, 4, 0.
    index += 1;
    if (index > static_cast<int32_t>(pool.size()) - 1) index = 0;
}

void GameManager::PlayFinishConfettiFX(glm::vec3 p) { PlayFromPool(_finishConfettiFX, _finishConfettiFXIndex, p); }
void GameManager::MoneyParPuff(glm::vec3 p) { PlayFromPool(_moneyParFX, _moneyParFXIndex, p); }
void GameManager::BuyFX(glm::vec3 p) { PlayFromPool(_buyFX, _buyFXIndex, p); }
void GameManager::GoldCollectedFX(glm::vec3 p) { PlayFromPool(_goldCollectedFX, _goldCollectedFXIndex, p); }
void GameManager::JewelFinishFX(glm::vec3 p) { PlayFromPool(_jewelFinishFX, _jewelFinishFXIndex, p); }
void GameManager::JewelDropFX(glm::vec3 p) { PlayFromPool(_jewelDropFX, _jewelDropFXIndex, p); }

void GameManager::JewelCollectedFX(glm::vec3 p)
{
    // Pairs a pool with a pointer to its own index, so PlayFromPool advances the member itself and
    // each colour keeps its own position.
    struct Pool
    {
        std::vector<engine::Ref<engine::GameObject>>* objects;
        int32_t* index;
    };
    // jewelColorId: 0 red, 1 green, 2 blue; any other colour plays nothing.
    const Pool pools[] = {{&_jewelCollectedFX_Red, &_jewelCollectedFXIndex_Red},
                          {&_jewelCollectedFX_Green, &_jewelCollectedFXIndex_Green},
                          {&_jewelCollectedFX_Blue, &_jewelCollectedFXIndex_Blue}};
    // Must precede the lookup, since jewelColorId indexes the three-entry array directly.
    if (jewelColorId < 0 || jewelColorId > 2) return;
    const Pool& pool = pools[jewelColorId];
    PlayFromPool(*pool.objects, *pool.index, p);
}

void GameManager::TetrisDropFx(glm::vec3 p)
{
    PlayFromPool(_TetrisCollectionFX, _TetrisCollectionFXIndex, p);
    _TetrisCollectionFXIndex = 0; // this pool always replays its first slot
}
} // namespace game
