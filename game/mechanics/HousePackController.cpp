/*
 * Runs two independent things: a coroutine that swaps the tag's text, and a fill that Update
 * advances once captured is set. Update passes the progress to UpdateCircleIn, which draws it and
 * restarts it when full. BlockCrane reads captured and fillRate as its clock, so the drop back to
 * 0 matters outside this class.
 */
#include "game/mechanics/HousePackController.h"
#include "engine/Registry.h"
#include "engine/World.h"
#include "engine/physics/Collider.h"
#include "game/level/GameManager.h"
#include <algorithm>
#include <cmath>

namespace game
{
void HousePackController::Register(engine::TypeRegistry& r)
{
    r.Component<HousePackController>("HousePackController")
        .Field("modular3DText", &HousePackController::modular3DText)
        .Field("priceTagChangeInterval", &HousePackController::priceTagChangeInterval)
        .Range(0.1, 3600) // the tag loop waits this long every turn
        .Field("priceText", &HousePackController::priceText)
        .Field("weaponText", &HousePackController::weaponText)
        .Field("showPriceTagText", &HousePackController::showPriceTagText)
        .Field("fillRate", &HousePackController::fillRate)
        .Field("spawnSpeed", &HousePackController::spawnSpeed)
        .Field("houseCircleInList", &HousePackController::houseCircleInList)
        .Field("captured", &HousePackController::captured)
        .Field("inside", &HousePackController::inside)
        .Op("UpdateCircleIn", &HousePackController::UpdateCircleIn);
}

void HousePackController::Start()
{
    _gameManager = world().FindObjectOfType<GameManager>();
    UpdateCircleIn(0.0f);
    StartCoroutine(PriceTagIE());
}

engine::Routine HousePackController::PriceTagIE()
{
    for (;;)
    {
        if (modular3DText) modular3DText->text = showPriceTagText ? priceText : weaponText;
        showPriceTagText = !showPriceTagText;
        // The floor of 0.1 s also covers an interval written straight to the public field.
        co_await engine::WaitForSeconds(std::max(0.1f, priceTagChangeInterval));
    }
}

void HousePackController::OnTriggerEnter(engine::Collider& other)
{
    // Nothing in this class clears the flag, so filling goes on after the player leaves.
    if (!captured && other.gameObject()->CompareTag("Player")) captured = true;
}

void HousePackController::OnTriggerExit(engine::Collider& other)
{
    if (!captured && other.gameObject()->CompareTag("Player")) inside = false;
}

void HousePackController::Update()
{
    if (!captured) return;
    // At 40 degrees per second a frame of 0.05 s adds 2 degrees. The upper limit turns an
    // overshoot into exactly 360, so a long frame still counts as full.
    fillRate = std::clamp(fillRate + spawnSpeed * world().time.deltaTime, 0.0f, 360.0f);
    UpdateCircleIn(fillRate / 360.0f);
}

void HousePackController::UpdateCircleIn(float fillAmount)
{
    for (const auto& image : houseCircleInList)
        if (image) image->fillAmount = fillAmount;
    // Full means within 0.01 of 1, so about 356.4 degrees is enough. The images are written first
    // and show the full circle until the next Update starts again from 0.
    if (captured && std::abs(fillAmount - 1.0f) < 0.01f) fillRate = 0.0f;
}
} // namespace game
