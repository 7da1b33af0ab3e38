// The characters as a player sees them: every template carries the humanoid skeleton, the runner runs
// with planted feet when it moves and stops when stopped, its defeat, fall and victory calls reach
// their clips, and the showcase's runner takes the poses its run clip keys.
#include "engine/AnimationClip.h"
#include "engine/Animator.h"
#include "engine/Content.h"
#include "engine/Transform.h"
#include "game/level/LevelFixture.h"
#include "game/player/SwipeController.h"
#include <cmath>
#include <gtest/gtest.h>

using testing_support::GameWorld;
using testing_support::LevelWorld;

namespace
{
// Checks the characters through their bones and animator states, not through their drawn image.
// The table pairs each bone with its expected parent, an empty parent meaning that none is
// checked, and every template is searched by name against it. The runner tests start a real level,
// trigger the behaviour through the swipe or the controller, run frames and then read the state
// name together with bone positions or rotations. The showcase test goes one step further and
// compares a bone with the value its clip's curve gives at the animator's own time.
constexpr const char* kBones[][2] = {
    {"Pelvis", ""},
    {"Spine", "Pelvis"},
    {"Chest", "Spine"},
    {"Head", "Chest"},
    {"LeftUpperArm", "Chest"},
    {"LeftLowerArm", "LeftUpperArm"},
    {"LeftHand", "LeftLowerArm"},
    {"RightUpperArm", "Chest"},
    {"RightLowerArm", "RightUpperArm"},
    {"RightHand", "RightLowerArm"},
    {"LeftUpperLeg", "Pelvis"},
    {"LeftLowerLeg", "LeftUpperLeg"},
    {"LeftFoot", "LeftLowerLeg"},
    {"RightUpperLeg", "Pelvis"},
    {"RightLowerLeg", "RightUpperLeg"},
    {"RightFoot", "RightLowerLeg"},
};

// Searches depth first, testing each child before going into its subtree, so the first match in
// that order wins if a name occurs twice. The root itself is never matched, and null is returned
// when nothing below it has the name. The root must not be null.
engine::Transform* FindBelow(engine::Transform* root, const std::string& name)
{
    for (engine::Transform* c : root->children())
    {
        if (c->gameObject()->name == name) return c;
        if (engine::Transform* f = FindBelow(c, name)) return f;
    }
    return nullptr;
}

// Gives the angle between two rotations as twice the arc cosine of their dot product: for a
// quarter turn the dot is about 0.707, its arc cosine 45 degrees, the result 90. The absolute
// value is needed because q and -q are the same rotation. The minimum stops rounding from pushing
// the dot above 1, where acos returns NaN.
float Degrees(glm::quat a, glm::quat b)
{
    return glm::degrees(2.0f * std::acos(std::min(1.0f, std::abs(glm::dot(a, b)))));
}
} // namespace

TEST(Characters, EveryTemplateStandsOnTheHumanoidSkeleton)
{
    GameWorld g;
    for (const char* path :
         {"Characters/Runner", "Characters/Zombie", "Characters/WomanBig", "Characters/DuelOpponent"})
    {
        SCOPED_TRACE(path);
        engine::GameObject* root = g.world->Instantiate(path);
        ASSERT_NE(root, nullptr);
        for (const auto& [bone, parent] : kBones)
        {
            engine::Transform* b = FindBelow(root->transform(), bone);
            ASSERT_NE(b, nullptr) << bone;
            // Reading the first character tests for the empty string, so the pelvis may hang under
            // whatever node the template gives it.
            if (*parent) EXPECT_EQ(b->parent()->gameObject()->name, parent) << bone;
        }
        // The root stands at the feet: the soles touch the ground, the head is far above it.
        const float ankle = FindBelow(root->transform(), "LeftFoot")->position().y;
        EXPECT_GT(ankle, 0.03f);
        EXPECT_LT(ankle, 0.15f);
        EXPECT_GT(FindBelow(root->transform(), "Head")->position().y, 1.3f);
    }
    // The big woman's hands carry five fingers with ring slots on every segment and nails on the tips.
    engine::GameObject* woman = g.world->Instantiate("Characters/WomanBig");
    for (const char* side : {"Left", "Right"})
        for (const auto& [finger, segments] :
             {std::pair{"Thumb", 2}, {"Index", 3}, {"Middle", 3}, {"Ring", 3}, {"Little", 3}})
        {
            // Names are put together from side, finger and segment, as in "LeftIndex2RingGood".
            // Nails belong to the whole finger and carry no segment number, as in
            // "LeftIndexNailLong0".
            const std::string name = std::string(side) + finger;
            SCOPED_TRACE(name);
            for (int s = 1; s <= segments; ++s)
            {
                const std::string seg = name + std::to_string(s);
                ASSERT_NE(FindBelow(woman->transform(), seg), nullptr);
                EXPECT_NE(FindBelow(woman->transform(), seg + "RingGood"), nullptr);
                EXPECT_NE(FindBelow(woman->transform(), seg + "RingBad"), nullptr);
            }
            for (const char* nail :
                 {"NailLong0", "NailShort0", "NailLong1", "NailShort1", "NailPurple", "Morluk"})
                EXPECT_NE(FindBelow(woman->transform(), name + nail), nullptr) << nail;
        }
}

TEST(RunnerAnimation, RunsWithPlantedFeetWhileItMovesAndStopsWhenStopped)
{
    LevelWorld w;
    game::GameManager& gm = w.Start();
    game::ZefaPlayerController* player = gm._zefaPlayerController.Get();
    ASSERT_NE(player, nullptr);
    engine::Animator* animator = player->_ANIMATOR.Get();
    EXPECT_EQ(animator->CurrentStateName(), "Waiting");

    auto* swipe = player->GetComponent<game::SwipeController>();
    swipe->TouchDownProc({540, 600});
    // The drag of 22 px is just over the 20 px a run needs to start, so the runner sets off with
    // little sideways movement.
    swipe->TouchStillProc({562, 600});
    w.Frames(30);
    EXPECT_EQ(animator->CurrentStateName(), "Running");
    const float pathSpeed = player->pathFollower->followSpeed;
    // MoveSpeed is a ratio to 7 units per second, so a path speed of 7 should give about 1.
    EXPECT_NEAR(animator->GetFloat("MoveSpeed") * 7.0f, pathSpeed, 0.5f) << "paced by the ground speed";

    // A foot on the ground (its ankle low) holds its place while the body runs over it.
    engine::Transform* feet[] = {animator->BoundBone("LeftFoot"), animator->BoundBone("RightFoot")};
    glm::vec3 last[2] = {feet[0]->position(), feet[1]->position()};
    float planted = 0.0f;
    int plantedFrames = 0;
    for (int frame = 0; frame < 90; ++frame)
    {
        w.Frames(1);
        for (int f = 0; f < 2; ++f)
        {
            const glm::vec3 now = feet[f]->position();
            // The ankle must be low in both this frame and the last. Frames in which the foot
            // lands or lifts off are left out, since its swing would count as sliding.
            if (now.y < 0.1f && last[f].y < 0.1f)
            {
                // The ground distance of one frame times 60 is a speed in units per second: 0.01
                // units in a frame count as 0.6. Height is ignored.
                planted += glm::length(glm::vec2(now.x - last[f].x, now.z - last[f].z)) * 60.0f;
                ++plantedFrames;
            }
            last[f] = now;
        }
    }
    // This has to stop the test before the division below, which would otherwise divide by zero if
    // no foot ever came down.
    ASSERT_GT(plantedFrames, 10) << "the feet touch the ground";
    // The mean slide may reach a fifth of the path speed, for example 1.4 at a speed of 7. Feet
    // carried along with the body would slide at the full speed.
    EXPECT_LT(planted / static_cast<float>(plantedFrames), 0.2f * pathSpeed) << "planted feet slide";

    player->stopCharacter = true;
    w.Frames(3);
    EXPECT_EQ(animator->CurrentStateName(), "Stop");
    w.Frames(60);
    EXPECT_EQ(animator->CurrentStateName(), "Idle");
}

TEST(RunnerAnimation, DefeatFallAndVictoryReachTheirClips)
{
    // The calls are plain function pointers, so the lambdas must not capture anything; what they
    // need comes in as arguments. Reaching one of the listed states is enough, which lets the
    // victory end in either dance.
    struct Case
    {
        const char* what;
        void (*call)(game::GameManager&, game::ZefaPlayerController&);
        std::vector<std::string> states;
    };
    const Case cases[] = {
        {"victory",
         [](game::GameManager&, game::ZefaPlayerController& p) { p.PlayerEndedSuccess(); },
         {"Dance0", "Dance1"}},
        {"fall", [](game::GameManager&, game::ZefaPlayerController& p) { p.PlayerFall(10.0f); }, {"Falling"}},
        {"final fall",
         [](game::GameManager&, game::ZefaPlayerController& p) { p.PlayerFallFinal(); },
         {"WaterFall"}},
        {"smash",
         [](game::GameManager& gm, game::ZefaPlayerController& p)
         {
             // The selection decides which defeat pose the smash sets, so it is fixed before the
             // call.
             gm.randomOpponentSelection = 0;
             p.PlayerSmash();
         },
         {"Dead"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        LevelWorld w;
        game::GameManager& gm = w.Start();
        game::ZefaPlayerController* player = gm._zefaPlayerController.Get();
        engine::Transform* arm = player->_ANIMATOR->BoundBone("LeftUpperArm");
        // The rotation is copied before the call. The state name alone would also pass if the clip
        // moved no bones, so the arm must have turned by more than 5 degrees.
        const glm::quat before = arm->localRotation();
        c.call(gm, *player);
        w.Frames(30);
        const std::string state = player->_ANIMATOR->CurrentStateName();
        EXPECT_NE(std::find(c.states.begin(), c.states.end(), state), c.states.end()) << state;
        EXPECT_GT(Degrees(before, arm->localRotation()), 5.0f) << "the arms take the clip's pose";
    }
}

TEST(CharacterShowcase, TheRunnersBonesTakeThePosesItsRunClipKeys)
{
    GameWorld g;
    ASSERT_TRUE(g.world->LoadSceneNow("CharacterShowcase"));
    auto clip = g.world->content().LoadAsset<engine::AnimationClip>("Animations/Clips/Runner/Run");
    ASSERT_NE(clip, nullptr);
    engine::Animator* runner = g.world->Find("Runner")->GetComponent<engine::Animator>();
    engine::Transform* thigh = runner->BoundBone("LeftUpperLeg");
    ASSERT_NE(thigh, nullptr);
    const engine::ClipCurve* curve = nullptr;
    for (const engine::ClipCurve& c : clip->curves)
        if (c.bone == "LeftUpperLeg" && c.channel == engine::ClipChannel::RotationX) curve = &c;
    ASSERT_NE(curve, nullptr);
    glm::quat poses[2];
    for (int i = 0; i < 2; ++i)
    {
        g.Frames(i == 0 ? 6 : 9); // 0.1 s, then 0.25 s into the cycle
        // The time comes from the animator, so the curve is evaluated at the moment actually shown
        // and not at an assumed 0.1 or 0.25 s.
        const float t = runner->CurrentStateTime();
        const glm::quat keyed = engine::QuatFromEuler({curve->Evaluate(t), 0.0f, 0.0f});
        EXPECT_LT(Degrees(thigh->localRotation(), keyed), 0.5f) << "at " << t;
        poses[i] = thigh->localRotation();
    }
    // Without this a thigh that never moved could pass, if the curve were flat as well.
    EXPECT_GT(Degrees(poses[0], poses[1]), 20.0f) << "the leg swings between the two times";
}
