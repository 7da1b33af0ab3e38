// Spins a propeller 50 degrees about its own y axis every frame (faster at higher frame rates).
#include "game/camera/PropellerRotationSc.h"
#include "engine/Registry.h"
#include "engine/World.h"

namespace game
{
void PropellerRotationSc::Update()
{
    transform()->SetLocalRotation(transform()->localRotation() *
                                  glm::angleAxis(glm::radians(50.0f), glm::vec3(0.0f, 1.0f, 0.0f)));
}

void PropellerRotationSc::Register(engine::TypeRegistry& r)
{
    r.Component<PropellerRotationSc>("PropellerRotationSc");
}
} // namespace game
