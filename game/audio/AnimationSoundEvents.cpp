// Character animation events: partners are looked up on first use, the clips fire long after creation.
#include "game/audio/AnimationSoundEvents.h"
#include "engine/Registry.h"
#include "engine/World.h"
#include "game/level/GameManager.h"
#include "game/player/ZefaPlayerController.h"

namespace game
{
// The first two come from a search of the whole world, the controller from this object. Only
// _gameManager is tested afterwards, so while none is found, every event repeats all three
// lookups.
void AnimationSoundEvents::Setup()
{
    _gameManager = world().FindObjectOfType<GameManager>();
    _makeNoise = world().FindObjectOfType<ISoundEffects>();
    _zefaPlayerController = GetComponent<ZefaPlayerController>();
}

void AnimationSoundEvents::FootStep()
{
    // The lookup is the only effect, sparing a later Drop from doing it.
    if (!_gameManager) Setup();
}

void AnimationSoundEvents::Drop()
{
    if (!_gameManager) Setup();
    // Setup can come back empty-handed, so the manager is tested again.
    if (_gameManager && _gameManager->_PlayerVoice) _gameManager->_PlayerVoice->Speech(VoiceLine::Drop);
}

void AnimationSoundEvents::Register(engine::TypeRegistry& r)
{
    r.Component<AnimationSoundEvents>("AnimationSoundEvents")
        .Op("Setup", &AnimationSoundEvents::Setup)
        .Op("FootStep", &AnimationSoundEvents::FootStep)
        .Op("Drop", &AnimationSoundEvents::Drop);
}
} // namespace game
