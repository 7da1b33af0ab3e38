// Line choice, layout and crane travel of a zipline section.
#include "game/mechanics/SliderManager.h"
#include "engine/Registry.h"
#include "engine/World.h"
#include "game/level/GameManager.h"
#include "game/mechanics/ZiplineLayout.h"
#include <string>

namespace game
{
namespace
{
/// One line's two posts and their attachment points.
struct Line
{
    // Pointers to members, so one constant table serves every SliderManager; `this->*` reads
    // whatever the instance's field holds at that moment.
    engine::Ref<engine::GameObject> SliderManager::*ust, SliderManager::*alt, SliderManager::*ustL,
        SliderManager::*altL;
    /// Crane end on the pipe: the right line runs a little further.
    float endZ;
};
// SetZip indexes this table with the value of SliderLMR, so the rows must keep the enum's order:
// Right = 2 picks the third row and its end z of 34.
constexpr Line kLines[] = {
    {&SliderManager::zipLeftUst, &SliderManager::zipLeftAlt, &SliderManager::zipLeftUstL,
     &SliderManager::zipLeftAltL, 30.0f},
    {&SliderManager::zipMiddleUst, &SliderManager::zipMiddleAlt, &SliderManager::zipMiddleUstL,
     &SliderManager::zipMiddleAltL, 30.0f},
    {&SliderManager::zipRightUst, &SliderManager::zipRightAlt, &SliderManager::zipRightUstL,
     &SliderManager::zipRightAltL, 34.0f},
};
} // namespace

void SliderManager::Start()
{
    _gameManager = world().FindObjectOfType<GameManager>();
    // From here on OnEnable may lay the section out again; enabling before Start leaves the first
    // layout to the call below.
    _started = true;
    SetZip();
}

void SliderManager::OnEnable()
{
    if (_started) SetZip();
}

void SliderManager::SetZip()
{
    // The cast turns a negative value into a huge one, so the single upper bound check rejects it
    // as well as 3 and above, and the scene stays as it was.
    const auto chosen = static_cast<std::size_t>(sliderLMR);
    if (chosen >= std::size(kLines)) return;
    const Line& line = kLines[chosen];
    for (auto member : {line.ust, line.alt, line.ustL, line.altL})
        SetShown((this->*member).Get(), true);
    // Only the posts of the other lines are hidden; their attachment points are not touched here.
    for (std::size_t other = 0; other < std::size(kLines); ++other)
        if (other != chosen)
        {
            SetShown((this->*kLines[other].ust).Get(), false);
            SetShown((this->*kLines[other].alt).Get(), false);
        }
    platformUst = this->*line.ust;
    platformAlt = this->*line.alt;
    SetShown(craneClosed.Get(), true);
    SetShown(craneOpen.Get(), false);
    SetShown(craneParticleFXHolder.Get(), false);
    engine::GameObject* upper = (this->*line.ustL).Get();
    engine::GameObject* lower = (this->*line.altL).Get();
    // Posts, crane grip and effects are already set by now. When a reference is missing, the scale
    // and the end point keep their former values and the pipe is not activated here.
    if (!pipeZipline || !craneMain || !upper || !lower) return;
    // The attachment points go in as world positions, with this object's forward as the direction.
    // The scale that comes back is kept because Update passes it to the rider along with the
    // speed.
    scaleFactor =
        LayZipline(*pipeZipline->transform(), *craneMain->transform(), upper->transform()->position(),
                   lower->transform()->position(), transform()->forward());
    calculatedEndPosition = glm::vec3(0.0f, 0.0f, line.endZ);
    world().log.Log("calculatedEnd" + std::to_string(static_cast<int>(line.endZ)));
    pipeZipline->SetActive(true);
}

void SliderManager::Update()
{
    // Without a crane there is nothing to step. Otherwise the rider is called on every update,
    // sliding or not, and is handed `isSliding` to tell the two apart.
    if (!craneMain) return;
    _rider.Step(*craneMain->transform(), calculatedEndPosition, isSliding, _gameManager.Get(), craneMoveSpeed,
                scaleFactor, world().time.deltaTime);
}

void SliderManager::ActivateSlidingParticleFX(bool isActive)
{
    // This leaves `isSliding` as it is; the travel is switched separately through SetSliding.
    _rider.SetSliding(isActive, _gameManager.Get(), craneParticleFXHolder.Get(), craneMain.Get());
}

void SliderManager::Register(engine::TypeRegistry& r)
{
    // These numbers must match the SliderLMR enumerators, since the stored value ends up as the
    // row index in SetZip.
    r.Enum<SliderLMR>("SliderLMR", {{"Left", 0}, {"Middle", 1}, {"Right", 2}});
    // The manager, end point and scale are not registered, because Start and SetZip work them out
    // at run time. The two platform fields are registered, yet SetZip overwrites them with the
    // chosen line's posts.
    r.Component<SliderManager>("SliderManager")
        .Field("pipeZipline", &SliderManager::pipeZipline)
        .Field("craneMain", &SliderManager::craneMain)
        .Field("craneOpen", &SliderManager::craneOpen)
        .Field("craneClosed", &SliderManager::craneClosed)
        .Field("platformUst", &SliderManager::platformUst)
        .Field("platformAlt", &SliderManager::platformAlt)
        .Field("craneParticleFXHolder", &SliderManager::craneParticleFXHolder)
        .Field("craneMoveSpeed", &SliderManager::craneMoveSpeed)
        .Field("isSliding", &SliderManager::isSliding)
        .Field("sliderLMR", &SliderManager::sliderLMR)
        .Field("zipLeftUst", &SliderManager::zipLeftUst)
        .Field("zipLeftAlt", &SliderManager::zipLeftAlt)
        .Field("zipMiddleUst", &SliderManager::zipMiddleUst)
        .Field("zipMiddleAlt", &SliderManager::zipMiddleAlt)
        .Field("zipRightUst", &SliderManager::zipRightUst)
        .Field("zipRightAlt", &SliderManager::zipRightAlt)
        .Field("zipLeftUstL", &SliderManager::zipLeftUstL)
        .Field("zipLeftAltL", &SliderManager::zipLeftAltL)
        .Field("zipMiddleUstL", &SliderManager::zipMiddleUstL)
        .Field("zipMiddleAltL", &SliderManager::zipMiddleAltL)
        .Field("zipRightUstL", &SliderManager::zipRightUstL)
        .Field("zipRightAltL", &SliderManager::zipRightAltL)
        .Op("SetZip", &SliderManager::SetZip)
        .Op("ActivateSlidingParticleFX", &SliderManager::ActivateSlidingParticleFX);
}
} // namespace game
