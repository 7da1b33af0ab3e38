// The effect number a pooled source carries.
#include "game/audio/AudioTag.h"
#include "engine/Registry.h"

namespace game
{
void AudioTag::Register(engine::TypeRegistry& r)
{
    r.Component<AudioTag>("AudioTag").Field("_id", &AudioTag::_id);
}
} // namespace game
