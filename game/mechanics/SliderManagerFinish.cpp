// Layout and crane travel of the finishing slide.
#include "game/mechanics/SliderManagerFinish.h"
#include "engine/Registry.h"
#include "engine/World.h"
#include "game/level/GameManager.h"
#include "game/mechanics/ZiplineLayout.h"

namespace game
{
namespace
{
/// The finishing slide runs to the far end of the pipe.
constexpr float kFinishEndZ = 34.0f;
} // namespace

void SliderManagerFinish::Start()
{
    _gameManager = world().FindObjectOfType<GameManager>();
    // Opens the way for OnEnable, which does nothing until Start has run.
    _started = true;
    SetZip();
}

// Each enabling after Start lays the slide out again, which closes the crane's grip and hides the
// effects left from an earlier run.
void SliderManagerFinish::OnEnable()
{
    if (_started) SetZip();
}

// With a single line there is no choice to check and no other posts to hide.
void SliderManagerFinish::SetZip()
{
    for (auto* o : {zipMiddleUst.Get(), zipMiddleAlt.Get(), zipMiddleUstL.Get(), zipMiddleAltL.Get()})
        SetShown(o, true);
    // Set ahead of the reference check below, so both platforms name the middle posts even when
    // the pipe cannot be laid.
    platformUst = zipMiddleUst;
    platformAlt = zipMiddleAlt;
    SetShown(craneClosed.Get(), true);
    SetShown(craneOpen.Get(), false);
    SetShown(craneParticleFXHolder.Get(), false);
    // A missing pipe, crane or attachment point ends the layout here, with scale and end point
    // unchanged.
    if (!pipeZipline || !craneMain || !zipMiddleUstL || !zipMiddleAltL) return;
    // The pipe is laid between the world positions of the two attachment points; the returned
    // scale is kept for Update.
    scaleFactor =
        LayZipline(*pipeZipline->transform(), *craneMain->transform(), zipMiddleUstL->transform()->position(),
                   zipMiddleAltL->transform()->position(), transform()->forward());
    // The end point lies on the pipe's local z axis, so x and y stay 0.
    calculatedEndPosition = glm::vec3(0.0f, 0.0f, kFinishEndZ);
    pipeZipline->SetActive(true);
}

void SliderManagerFinish::Update()
{
    // The rider needs the crane's transform, so no crane means no step; `isSliding` is passed on
    // rather than tested here.
    if (!craneMain) return;
    _rider.Step(*craneMain->transform(), calculatedEndPosition, isSliding, _gameManager.Get(),
                craneMoveSpeedFinish, scaleFactor, world().time.deltaTime);
}

void SliderManagerFinish::ActivateSlidingParticleFX(bool isActive)
{
    // Effects and character go through the rider; `isSliding` is not changed by this call.
    _rider.SetSliding(isActive, _gameManager.Get(), craneParticleFXHolder.Get(), craneMain.Get());
}

void SliderManagerFinish::Register(engine::TypeRegistry& r)
{
    // The manager, scale and end point are left out, being set by Start and SetZip.
    r.Component<SliderManagerFinish>("SliderManagerFinish")
        .Field("pipeZipline", &SliderManagerFinish::pipeZipline)
        .Field("craneMain", &SliderManagerFinish::craneMain)
        .Field("craneOpen", &SliderManagerFinish::craneOpen)
        .Field("craneClosed", &SliderManagerFinish::craneClosed)
        .Field("platformUst", &SliderManagerFinish::platformUst)
        .Field("platformAlt", &SliderManagerFinish::platformAlt)
        .Field("craneParticleFXHolder", &SliderManagerFinish::craneParticleFXHolder)
        .Field("craneMoveSpeedFinish", &SliderManagerFinish::craneMoveSpeedFinish)
        .Field("isSliding", &SliderManagerFinish::isSliding)
        .Field("zipMiddleUst", &SliderManagerFinish::zipMiddleUst)
        .Field("zipMiddleAlt", &SliderManagerFinish::zipMiddleAlt)
        .Field("zipMiddleUstL", &SliderManagerFinish::zipMiddleUstL)
        .Field("zipMiddleAltL", &SliderManagerFinish::zipMiddleAltL)
        .Op("SetZip", &SliderManagerFinish::SetZip)
        .Op("ActivateSlidingParticleFX", &SliderManagerFinish::ActivateSlidingParticleFX);
}
} // namespace game
