/*
 * Drives a character's animator and the objects shown around her. Setup has to run before the
 * reactions, because it fetches the animator and the game manager that the other methods use;
 * until then the reactions do nothing. Each reaction first writes a randomly drawn variant number
 * and then fires its trigger. The lipstick effect goes through Woman, which may redirect it to the
 * instance held by the game manager, and a coroutine hides it again after a second.
 */
#include "game/mechanics/WomanBigController.h"
#include "engine/Registry.h"
#include "engine/World.h"
#include "game/level/GameManager.h"

namespace game
{
namespace
{
void Show(const engine::Ref<engine::GameObject>& o, bool shown)
{
    if (o) o->SetActive(shown);
}
void ShowAll(const ObjectList& list, bool shown)
{
    for (const auto& o : list)
        Show(o, shown);
}
} // namespace

void WomanBigController::Register(engine::TypeRegistry& r)
{
    r.Component<WomanBigController>("WomanBigController")
        .Field("jewelleryHolder", &WomanBigController::jewelleryHolder)
        .Field("lipsstickAnimation", &WomanBigController::lipsstickAnimation)
        .Field("lipsPiriltis", &WomanBigController::lipsPiriltis)
        .Field("dressPiriltis", &WomanBigController::dressPiriltis)
        .Field("hairPiriltis", &WomanBigController::hairPiriltis)
        .Field("earRingPiriltis", &WomanBigController::earRingPiriltis)
        .Field("tattooPiriltis", &WomanBigController::tattooPiriltis)
        .Op("Setup", &WomanBigController::Setup)
        .Op("Happy", &WomanBigController::Happy)
        .Op("Upset", &WomanBigController::Upset)
        .Op("EndIdleTrigger", &WomanBigController::EndIdleTrigger)
        .Op("EndTrigger", &WomanBigController::EndTrigger)
        .Op("PlayLipstickAnimation", &WomanBigController::PlayLipstickAnimation);
}

float WomanBigController::RandomId(int count)
{
    return static_cast<float>(world().random.Range(0, count));
}

void WomanBigController::SetIdleVariant()
{
    if (_ANIMATOR) _ANIMATOR->SetFloat("IdleTypeId", RandomId(2));
}

// Falls back to this instance when the manager is absent, holds no woman, or holds one of another
// class, so callers can use the result without a null test.
WomanBigController* WomanBigController::Woman()
{
    // The lipstick belongs to the orchestrator's woman, which is this one in every shipped scene.
    if (_gameManager && _gameManager->womanBig)
        if (auto* w = dynamic_cast<WomanBigController*>(_gameManager->womanBig.Get())) return w;
    return this;
}

void WomanBigController::Setup()
{
    // Lowered during the reset and raised on the last line, so running() reports true only after
    // everything below is done.
    run = false;
    _gameManager = world().FindObjectOfType<GameManager>();
    _ANIMATOR = GetComponent<engine::Animator>();
    // Needs the animator fetched just above, as the next line needs the game manager for Woman().
    SetIdleVariant();
    Show(Woman()->lipsstickAnimation, false);
    if (jewelleryHolder)
        for (const Finger& finger : jewelleryHolder->hand.fingers)
        {
            // Only visibility changes here; the rings and nails stay in the holder's lists and can
            // be shown again later.
            for (const Bogum& segment : finger.bogums)
            {
                ShowAll(segment.ringsBad, false);
                ShowAll(segment.ringsGood, false);
            }
            Show(finger.nailPurple, false);
            for (const NailTypes& nail : finger.nailTypes)
            {
                Show(nail.nailLong, false);
                Show(nail.nailShort, false);
            }
        }
    run = true;
}

void WomanBigController::Happy()
{
    if (!_ANIMATOR) return;
    // The variant is written before the trigger, so it is already in place when the animator
    // reacts to "Happy".
    _ANIMATOR->SetFloat("HappyTypeId", RandomId(17));
    _ANIMATOR->SetTrigger("Happy");
    // Draws a fresh idle variant now, ready for when the animator next plays its idle.
    SetIdleVariant();
}

void WomanBigController::Upset()
{
    if (!_ANIMATOR) return;
    _ANIMATOR->SetFloat("UpsetTypeId", RandomId(2));
    _ANIMATOR->SetTrigger("Upset");
    SetIdleVariant();
}

void WomanBigController::EndIdleTrigger()
{
    if (_ANIMATOR) _ANIMATOR->SetTrigger("EndIdle");
}

void WomanBigController::EndTrigger()
{
    if (_ANIMATOR) _ANIMATOR->SetTrigger("End");
}

void WomanBigController::PlayLipstickAnimation()
{
    WomanBigController* woman = Woman();
    Show(woman->lipsstickAnimation, true);
    // An empty list has nothing to draw from. The draw may hit a sparkle that is already lit, in
    // which case no new one appears.
    if (!woman->lipsPiriltis.empty())
        Show(woman->lipsPiriltis[static_cast<std::size_t>(
                 world().random.Range(0, static_cast<int>(woman->lipsPiriltis.size())))],
             true);
    StartCoroutine(LipstickIE());
}

engine::Routine WomanBigController::LipstickIE()
{
    co_await engine::WaitForSeconds(1.0f);
    // Looks the woman up again after the wait instead of keeping a pointer across it.
    Show(Woman()->lipsstickAnimation, false);
}
} // namespace game
