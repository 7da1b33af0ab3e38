/*
 * Keeps a HUD text in step with one count of the stored record. Count finds the number in the
 * record, FillUI writes it out and remembers it in _shown, and Update compares the two each frame
 * to catch changes made elsewhere. Gains fire the animator trigger, and LateUpdate turns the
 * resulting state into a change of scale.
 */
#include "game/ui/CoinUI.h"
#include "engine/Registry.h"
#include "engine/World.h"
#include "game/Saturating.h"
#include "game/boot/ZefaPrefab.h"
#include "game/ui/FeedbackMenu.h"
#include <cmath>
#include <numbers>

namespace game
{
namespace
{
// Names both the trigger that starts the pop and the animator state LateUpdate looks for, so the
// two must match in the animator.
constexpr const char* kScale = "Scale";
} // namespace

// Points straight into the record, so CoinPlus can write through it. A root found by the search is
// not kept: while _zefaPrefab is null, each call searches again.
int32_t* CoinUI::Count() const
{
    ZefaPrefab* root = _zefaPrefab.Get();
    if (!root) root = world().FindObjectOfType<ZefaPrefab>(true);
    if (!root || !root->gameData) return nullptr;
    return currency == CollectibleType::Gem ? &root->gameData->gemCount : &root->gameData->coinCount;
}

void CoinUI::OnEnable()
{
    FillUI();
}

void CoinUI::FillUI()
{
    const int32_t* count = Count();
    if (!count) return;
    _shown = *count;
    if (coinCountText) coinCountText->text = std::to_string(*count);
}

void CoinUI::CoinPlus(int count)
{
    if (int32_t* stored = Count()) *stored = AddToWallet(*stored, count);
    if (coinAnimator) coinAnimator->SetTrigger(kScale);
    // Brings _shown up to the new count, so Update does not see the same gain and pop a second
    // time.
    FillUI();
}

void CoinUI::CoinEarned(int count)
{
    CoinPlus(count);
    if (feedbackMenu) feedbackMenu->OpenCoinEarnedPanel(count);
}

void CoinUI::Update()
{
    // Level-end rewards and offers change the record directly; the counter follows and pops on gains.
    if (const int32_t* count = Count(); count && *count != _shown)
    {
        // A rise from 10 to 15 pops, a drop from 15 to 5 only rewrites the text. The starting
        // value -1 fails the second test, so a first fill is not taken for a gain.
        if (*count > _shown && _shown >= 0 && coinAnimator) coinAnimator->SetTrigger(kScale);
        FillUI();
    }
}

// After the animation phase, so the swell follows the state the animator plays this frame.
void CoinUI::LateUpdate()
{
    engine::Animator* anim = coinAnimator.Get();
    if (!anim) return;
    float s = 1.0f;
    if (anim->IsInState(kScale))
    {
        // Capped at 1 so the half sine ends at rest: with the default peak, t = 0.5 gives a scale
        // of 1.15 and t = 1 gives about 1.
        const float t = std::fmin(anim->GetCurrentAnimatorStateInfo().normalizedTime, 1.0f);
        s += scalePeak * std::sin(t * std::numbers::pi_v<float>);
    }
    if (anim->transform()->localScale().x != s) anim->transform()->SetLocalScale(glm::vec3(s, s, 1.0f));
}

void CoinUI::Register(engine::TypeRegistry& r)
{
    r.Component<CoinUI>("CoinUI")
        .Field("coinCountText", &CoinUI::coinCountText)
        .Field("coinAnimator", &CoinUI::coinAnimator)
        .Field("_zefaPrefab", &CoinUI::_zefaPrefab)
        .Field("feedbackMenu", &CoinUI::feedbackMenu)
        .Field("currency", &CoinUI::currency)
        .Field("scalePeak", &CoinUI::scalePeak)
        .Op("FillUI", &CoinUI::FillUI)
        .Op("CoinPlus", &CoinUI::CoinPlus)
        .Op("CoinEarned", &CoinUI::CoinEarned);
}
} // namespace game
