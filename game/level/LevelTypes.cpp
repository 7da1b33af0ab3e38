// Registration of the level-flow components.
#include "engine/Registry.h"
#include "game/level/GameManager.h"

namespace game
{
void RegisterLevelTypes(engine::TypeRegistry& r)
{
    r.Component<GameManager>("GameManager").Field("_zefaPrefab", &GameManager::_zefaPrefab).Field("test", &GameManager::test);
}
} // namespace game
