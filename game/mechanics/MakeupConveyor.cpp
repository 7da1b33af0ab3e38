/*
 * Each frame a tap is handled first, then the items are scanned for any that have come close
 * enough to the woman. An item's Liner doubles as its state: enabled means it still rides the
 * belt, disabled means a tap has thrown it off, and both the sorter and the arrival check rely on
 * this. Arrivals are remembered, so each item counts once. A treat changes her looks through
 * counters that move along her fingers and wrist slots, while an obstacle starts a delayed game
 * over.
 */
#include "game/mechanics/MakeupConveyor.h"
#include "engine/Registry.h"
#include "engine/World.h"
#include "engine/tween/Tween.h"
#include "game/level/GameManager.h"
#include "game/level/IsFinal.h"
#include "game/mechanics/Liner.h"
#include <algorithm>

namespace game
{
void MakeupConveyor::Register(engine::TypeRegistry& r)
{
    r.Component<MakeupConveyor>("MakeupConveyor")
        .Field("woman", &MakeupConveyor::woman)
        .Field("items", &MakeupConveyor::items)
        .Field("sorterMinX", &MakeupConveyor::sorterMinX)
        .Field("sorterMaxX", &MakeupConveyor::sorterMaxX)
        .Field("reachX", &MakeupConveyor::reachX)
        .Field("upsetTime", &MakeupConveyor::upsetTime)
        .Field("sorterArm", &MakeupConveyor::sorterArm)
        .Field("paintedLips", &MakeupConveyor::paintedLips)
        .Op("Sort", &MakeupConveyor::Sort);
}

void MakeupConveyor::Start()
{
    _gameManager = world().FindObjectOfType<GameManager>();
    if (woman) woman->Setup();
    // Taken once, before any swing, so a tap that interrupts a swing still measures from the true
    // rest pose and the arm cannot creep round.
    if (sorterArm) _armRest = sorterArm->transform()->localRotation();
    if (!_gameManager) return;
    _gameManager->FakeInput();
    // Nobody steers here: the steering hints and the path's progress dots would only cover the belt.
    if (IHud* hud = _gameManager->_gameUIManager.Get())
        for (engine::GameObject* o :
             {hud->HandPointerMovementSwipe(), hud->HandPointerMovementDrag(), hud->LevelProgressHolder()})
            if (o) o->SetActive(false);
}

void MakeupConveyor::Update()
{
    if (!_gameManager || _gameManager->levelFinished) return;
    if (_gameManager->_playerInput && world().input.GetMouseButtonDown(0)) Sort();
    for (const auto& item : items)
        if (item && item->activeSelf() && item->transform()->position().x < reachX &&
            std::find(_arrived.begin(), _arrived.end(), item.Get()) == _arrived.end())
            Reached(*item);
}

bool MakeupConveyor::Sort()
{
    if (sorterArm)
    {
        // The arm swings a quarter turn across the belt and back to where it rests.
        auto& tweens = world().GetSystem<engine::TweenSystem>();
        engine::Transform* arm = sorterArm->transform();
        // Stops either leg of an earlier swing; both carry the arm object as their target so that
        // this one call finds them.
        tweens.Kill(sorterArm.Get());
        const glm::quat rest = _armRest;
        // Multiplying on the right turns the arm about its own y axis, whatever its rest rotation
        // is.
        const glm::quat across = rest * glm::quat(glm::radians(glm::vec3(0.0f, -90.0f, 0.0f)));
        tweens.LocalRotate(arm, across, 0.1f)
            .SetTarget(sorterArm.Get())
            .OnComplete([&tweens, arm, rest, o = sorterArm.Get()]
                        { tweens.LocalRotate(arm, rest, 0.25f).SetTarget(o); });
    }
    for (const auto& item : items)
    {
        auto* ride = item ? item->GetComponent<Liner>() : nullptr;
        // A thrown item stays active during its 0.35 s flight and keeps its x, so it would still
        // be in range; the disabled Liner makes a second tap pass over it to the next item.
        if (!ride || !ride->enabled() || !item->activeSelf()) continue;
        const float x = item->transform()->position().x;
        if (x < sorterMinX || x > sorterMaxX) continue;
        // Off the belt: it stops riding, flies aside and is gone.
        ride->SetEnabled(false);
        engine::Transform* t = item->transform();
        world()
            .GetSystem<engine::TweenSystem>()
            .Move(t, t->position() + glm::vec3(0.0f, 1.2f, -3.5f), 0.35f)
            .SetTarget(item.Get())
            .OnComplete([o = item.Get()] { o->SetActive(false); });
        // One tap removes one item at most: the first match in list order, even if several are in
        // range.
        return true;
    }
    return false;
}
void MakeupConveyor::Reached(engine::GameObject& item)
{
    auto* ride = item.GetComponent<Liner>();
    if (ride && !ride->enabled()) return; // thrown off the belt
    // Recorded before anything else because a final item stays active beyond reachX and would
    // otherwise be handled again every frame.
    _arrived.push_back(&item);
    // The last item rides on into the belt's end trigger, which ends the scene; the others are used up.
    auto* final = item.GetComponent<IsFinal>();
    if (!final || !final->isFinal) item.SetActive(false);
    if (!woman) return;
    if (item.CompareTag("Obstacle"))
    {
        woman->Upset();
        StartCoroutine(UpsetIE());
        return;
    }
    Dress(item.tag);
    woman->Happy();
}

engine::Routine MakeupConveyor::UpsetIE()
{
    co_await engine::WaitForSeconds(upsetTime);
    if (_gameManager) _gameManager->RequestGameOver(1);
}

// Uses woman unchecked, so the caller must have tested it. An unknown tag changes nothing.
void MakeupConveyor::Dress(const std::string& tag)
{
    // Handled before the hand is looked up, since lipstick works without a jewellery holder.
    if (tag == "Suprise")
    {
        if (paintedLips) paintedLips->SetActive(true);
        return woman->PlayLipstickAnimation();
    }
    if (!woman->jewelleryHolder) return;
    Hand& hand = woman->jewelleryHolder->hand;
    auto show = [](const engine::Ref<engine::GameObject>& o)
    {
        if (o) o->SetActive(true);
    };
    // Each kind goes on the next finger (or wrist slot) that does not carry it yet.
    if (tag == "Oje" && _nails < hand.fingers.size())
    {
        // The counter moves on even if the finger lacks some looks. With five fingers, the fifth
        // polish takes index 4 and a sixth shows nothing, though she is still happy.
        Finger& f = hand.fingers[_nails++];
        show(f.nailPurple);
        if (!f.nailTypes.empty()) show(f.nailTypes[0].nailLong);
        show(f.nailParticleFX);
    }
    else if (tag == "Bracelet" && _bracelets < hand.breceletPositions.size())
    {
        BraceletPosition& slot = hand.breceletPositions[_bracelets++];
        if (!slot.bracelets.empty()) show(slot.bracelets[0]);
    }
}
} // namespace game
