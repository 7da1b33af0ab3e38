// Remembering a bone's pose before a solver runs, and after.
#include "engine/ik/IkPoseMemo.h"

namespace engine
{
void IkPoseMemo::Restore(Transform* t)
{
    if (t != bone) valid = false;
    bone = t;
    if (!t) return;
    if (!valid || t->localRotation() != solvedRotation || t->localPosition() != solvedPosition)
    {
        baseRotation = t->localRotation();
        basePosition = t->localPosition();
        valid = true;
    }
    t->SetLocalRotation(baseRotation);
    t->SetLocalPosition(basePosition);
}

void IkPoseMemo::Keep()
{
    if (!bone) return;
    solvedRotation = bone->localRotation();
    solvedPosition = bone->localPosition();
}
} // namespace engine
