// Zipline sections: the line laid out between its posts, the crane's start and end by distance and
// line, its travel frozen at level end, and the effects switched by the stage events.
#include "game/level/EventingScript.h"
#include "game/level/GameManager.h"
#include "game/mechanics/SliderManager.h"
#include "game/mechanics/SliderManagerFinish.h"
#include "support/GameWorld.h"
#include <gtest/gtest.h>

namespace
{
using testing_support::GameWorld;

/// Three lines whose attachment points lie `d` metres apart, and a finishing slide of the same length.
struct Zipline
{
    // The world comes first because the constructor creates objects through it, and the raw
    // pointers below point into it. They stay usable only as long as this struct lives.
    GameWorld w;
    game::SliderManager* slider = nullptr;
    game::SliderManagerFinish* finish = nullptr;
    engine::GameObject* gmObject = nullptr;
    game::GameManager* gm = nullptr;

    engine::GameObject* Make(const std::string& name, glm::vec3 p = glm::vec3(0.0f))
    {
        auto* go = w.world->CreateGameObject(name);
        go->transform()->SetPosition(p);
        return go;
    }

    // Fields are wired by hand, then a single frame runs the components. A test can therefore read
    // the finished layout, such as `scaleFactor`, straight after construction without stepping the
    // world again.
    Zipline(game::SliderLMR line, float d)
    {
        // An orchestrator that never starts: only its level-end flag is read.
        gmObject = Make("GameManager");
        gmObject->SetActive(false);
        gm = gmObject->AddComponent<game::GameManager>();
        // The direction has length 1 (0.36 + 0.64 = 1), so the attachment points end up exactly
        // `d` apart. For `d` = 60 the drop is 36 down and 48 forward.
        const glm::vec3 drop = glm::vec3(0.0f, -0.6f, 0.8f) * d;
        auto* root = Make("Zip");
        slider = root->AddComponent<game::SliderManager>();
        slider->sliderLMR = line;
        slider->pipeZipline = Make("Pipe");
        slider->craneMain = Make("Crane", {0, 20, 0});
        slider->craneOpen = Make("Open");
        slider->craneClosed = Make("Closed");
        slider->craneParticleFXHolder = Make("Sparks");
        float x = -5.0f;
        // Each tuple holds pointers to members, so one loop body fills the same four fields for
        // the left, middle and right lines, at x = -5, 0 and 5.
        for (auto [ust, alt, ustL, altL] :
             {std::tuple{&game::SliderManager::zipLeftUst, &game::SliderManager::zipLeftAlt,
                         &game::SliderManager::zipLeftUstL, &game::SliderManager::zipLeftAltL},
              std::tuple{&game::SliderManager::zipMiddleUst, &game::SliderManager::zipMiddleAlt,
                         &game::SliderManager::zipMiddleUstL, &game::SliderManager::zipMiddleAltL},
              std::tuple{&game::SliderManager::zipRightUst, &game::SliderManager::zipRightAlt,
                         &game::SliderManager::zipRightUstL, &game::SliderManager::zipRightAltL}})
        {
            const glm::vec3 top(x, 20.0f, 0.0f);
            slider->*ust = Make("Ust");
            slider->*alt = Make("Alt");
            // Only these two attachment points get a position that depends on the line; the two
            // posts above stay at the origin.
            slider->*ustL = Make("UstL", top);
            slider->*altL = Make("AltL", top + drop);
            x += 5.0f;
        }
        auto* fin = Make("Finish");
        finish = fin->AddComponent<game::SliderManagerFinish>();
        finish->pipeZipline = Make("FinishPipe");
        finish->craneMain = Make("FinishCrane");
        finish->zipMiddleUstL = Make("FUstL", {0, 20, 0});
        finish->zipMiddleAltL = Make("FAltL", glm::vec3(0, 20, 0) + drop);
        w.Frames(1);
        // Assigned after the first frame, so whatever that frame left in the field is replaced.
        // Both sliders then share one `levelFinished` flag.
        slider->_gameManager = gm;
        finish->_gameManager = gm;
    }
};

TEST(Zipline, PipeScaleAndCraneStartAndEndByDistanceAndLine)
{
    struct Case
    {
        game::SliderLMR line;
        float d, startZ, endZ;
    };
    // Doubling the length moves the expected start from -28 to -29 but leaves the end at 30, while
    // the right line alone ends at 34. The pipe scale grows from 61/60, about 1.017, to 121/60,
    // about 2.017.
    const Case cases[] = {
        {game::SliderLMR::Left, 60, -28, 30},
        {game::SliderLMR::Middle, 60, -28, 30},
        {game::SliderLMR::Right, 60, -28, 34},
        {game::SliderLMR::Left, 120, -29, 30},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "line " << int(c.line) << " at " << c.d << " m");
        // A fresh world for each case keeps the posts and scale of one line from reaching the
        // next.
        Zipline z(c.line, c.d);
        EXPECT_NEAR(z.slider->scaleFactor, (c.d + 1.0f) / 60.0f, 1e-5f);
        EXPECT_NEAR(z.slider->pipeZipline->transform()->localScale().z, (c.d + 1.0f) / 60.0f, 1e-5f);
        EXPECT_NEAR(z.slider->craneMain->transform()->localPosition().z, c.startZ, 1e-3f);
        EXPECT_EQ(z.slider->calculatedEndPosition, glm::vec3(0, 0, c.endZ));
        // The crane keeps its shape on the stretched pipe.
        EXPECT_NEAR(z.slider->craneMain->transform()->lossyScale().z, 1.0f, 1e-4f);
        EXPECT_NEAR(z.finish->craneMain->transform()->localPosition().z, c.startZ, 1e-3f);
        // The finishing slide ends at 34 in all the cases, unlike the slider, whose end depends on
        // its line.
        EXPECT_EQ(z.finish->calculatedEndPosition, glm::vec3(0, 0, 34));
        // Only the chosen line's posts stand.
        EXPECT_EQ(z.slider->platformUst->activeSelf(), true);
        // Counting the active posts gives 1 whichever line the case chose, so the check needs no
        // branch per line.
        int standing = 0;
        for (auto* post :
             {z.slider->zipLeftUst.Get(), z.slider->zipMiddleUst.Get(), z.slider->zipRightUst.Get()})
            standing += post->activeSelf() ? 1 : 0;
        EXPECT_EQ(standing, 1);
        EXPECT_TRUE(z.slider->craneClosed->activeSelf());
        EXPECT_FALSE(z.slider->craneOpen->activeSelf());
    }
}

TEST(Zipline, TheCraneSlidesItsSpeedInMetresAndFreezesAtLevelEnd)
{
    Zipline z(game::SliderLMR::Middle, 60);
    engine::Transform* crane = z.slider->craneMain->transform();
    const glm::vec3 start = crane->position();
    z.slider->craneMoveSpeed = 6.0f;
    z.slider->isSliding = true;
    z.w.Frames(60);
    // Sixty frames are one second, so a speed of 6 covers 6 metres. The distance is taken in world
    // space because the pipe is stretched; the tolerance is half of one frame's 0.1 metre step.
    EXPECT_NEAR(glm::length(crane->position() - start), 6.0f, 0.05f);
    z.gm->levelFinished = true;
    // `isSliding` is still true here, so the level-end flag alone has to hold the crane. Half a
    // second of free sliding would have moved it 3 metres.
    const glm::vec3 frozen = crane->localPosition();
    z.w.Frames(30);
    EXPECT_EQ(crane->localPosition(), frozen);
    // Unfrozen, it stops at its end point.
    z.gm->levelFinished = false;
    // Twelve seconds at 6 metres per second allow 72 metres, more than the whole line, so the
    // crane must have been stopped by its end point and not by running out of time.
    z.w.Frames(60 * 12);
    EXPECT_NEAR(crane->localPosition().z, 30.0f, 1e-4f);
}

TEST(Zipline, EndSlidingHidesTheEffectsStartSlidingShowedAndStopsTheCrane)
{
    Zipline z(game::SliderLMR::Left, 60);
    auto* scriptObject = z.w.world->CreateGameObject("Script");
    auto* script = scriptObject->AddComponent<game::EventingScript>();
    script->SetupE(z.gm);
    script->eventing.sliderManager = z.slider;
    script->eventing.startSliding = true;
    // Set by hand so that the final check on `isSliding` can only pass if the end event cleared
    // it.
    z.slider->isSliding = true;
    script->ExecuteEvents();
    EXPECT_TRUE(z.slider->craneParticleFXHolder->activeSelf());
    // The start flag is cleared first, so the second call carries the end event alone. No frames
    // run between the calls: the effects have to switch inside `ExecuteEvents` itself.
    script->eventing.startSliding = false;
    script->eventing.endSliding = true;
    script->ExecuteEvents();
    EXPECT_FALSE(z.slider->craneParticleFXHolder->activeSelf());
    EXPECT_FALSE(z.slider->isSliding);
}
} // namespace
