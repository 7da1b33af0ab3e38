#include "game/mechanics/TetrisBoxGridMain.h"
#include "engine/Registry.h"
#include "engine/physics/Collider.h"

namespace game
{
void TetrisBoxGridMain::Register(engine::TypeRegistry& r)
{
    r.Component<TetrisBoxGridMain>("TetrisBoxGridMain").Field("Grid", &TetrisBoxGridMain::Grid);
}

void TetrisBoxGridMain::OnTriggerEnter(engine::Collider& other)
{
    if (!other.gameObject()->CompareTag("Untagged")) return;
    engine::Transform* box = transform();
    // The box's first child's parent is the box itself; a box without children still adopts.
    engine::Transform* parent = box->childCount() > 0 ? box->GetChild(0)->parent() : box;
    // Already adopted: re-parenting again would only make the physics rebuild the block's body.
    engine::Transform* block = other.gameObject()->transform();
    if (block->parent() != parent) block->SetParent(parent, true);
}
} // namespace game
