// The number of the effect a pooled source was last given.
#pragma once
#include "engine/Component.h"
#include <cstdint>

namespace engine
{
class TypeRegistry;
}

namespace game
{
class AudioTag : public engine::Component
{
  public:
    /// The effect number, or -1 once the source has gone quiet.
    int32_t _id = -1;

    static void Register(engine::TypeRegistry& r);
};
} // namespace game
