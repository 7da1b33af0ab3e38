/*
 * Moves the object along negative x by speed times the frame's time, so the pace does not depend
 * on the frame rate.
 */
#include "game/mechanics/Liner.h"
#include "engine/Registry.h"
#include "engine/World.h"

namespace game
{
void Liner::Register(engine::TypeRegistry& r)
{
    r.Component<Liner>("Liner").Field("speed", &Liner::speed);
}

void Liner::Update()
{
    transform()->Translate(glm::vec3(-1.0f, 0.0f, 0.0f) * speed * world().time.deltaTime);
}
} // namespace game
