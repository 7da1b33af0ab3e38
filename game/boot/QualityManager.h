// Texture quality switch: full resolution whatever the scene.
#pragma once
#include "engine/Component.h"
#include "engine/Ref.h"
#include <string>

namespace engine
{
class TypeRegistry;
}

namespace game
{
class ZefaPrefab;

class QualityManager : public engine::Component
{
  public:
    engine::Ref<ZefaPrefab> _zefaPrefab;
    void SetQuality(std::string sceneName);

    static void Register(engine::TypeRegistry& r);
};
} // namespace game
