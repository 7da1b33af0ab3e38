/*
 * Waits in a coroutine and then switches the object off. Each call starts its own wait, so of two
 * overlapping calls the shorter delay takes effect first.
 */
#include "game/level/DeactivateMe.h"
#include "engine/GameObject.h"
#include "engine/Registry.h"

namespace game
{
void DeactivateMe::DeactivateMeProc(float delay)
{
    StartCoroutine(DeactivateIE(delay));
}

engine::Routine DeactivateMe::DeactivateIE(float delay)
{
    co_await engine::WaitForSeconds(delay);
    gameObject()->SetActive(false);
}

void DeactivateMe::Register(engine::TypeRegistry& r)
{
    r.Component<DeactivateMe>("DeactivateMe").Op("DeactivateMeProc", &DeactivateMe::DeactivateMeProc);
}
} // namespace game
