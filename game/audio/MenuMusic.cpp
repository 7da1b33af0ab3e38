// The menu's tune goes through the music player, so the music switch and volume apply to it as in play.
#include "game/audio/MenuMusic.h"
#include "engine/Registry.h"
#include "engine/World.h"
#include "game/audio/GiveMeTheMusic.h"

namespace game
{
void MenuMusic::Start()
{
    if (!music) music = world().FindObjectOfType<GiveMeTheMusic>();
    if (GiveMeTheMusic* player = music.Get()) player->PlayMusic(track);
}

void MenuMusic::Register(engine::TypeRegistry& r)
{
    r.Component<MenuMusic>("MenuMusic").Field("music", &MenuMusic::music).Field("track", &MenuMusic::track);
}
} // namespace game
