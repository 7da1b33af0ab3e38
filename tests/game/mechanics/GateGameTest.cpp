// The gate game's saucer flight: the formation's set-up, steering bounds, tilt, strikes and camera, on
// small hand-made formations and on level 7 as shipped.
#include "../level/LevelFixture.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "game/level/GameManager.h"
#include "game/mechanics/SmoothUFOFollower.h"
#include "game/mechanics/UFOSteering.h"
#include "game/mechanics/X1X2GameController.h"
#include "game/ui/UIManager.h"
#include "support/GameWorld.h"
#include <gtest/gtest.h>

namespace
{
using testing_support::GameWorld;
using testing_support::LevelWorld;

/// A formation of `count` saucers under a holder, with its camera holder, built in code.
struct Formation
{
    GameWorld w;
    game::X1X2GameController* controller = nullptr;
    game::SmoothUFOFollower* follower = nullptr;
    std::vector<engine::Transform*> saucers;

    explicit Formation(int count)
    {
        engine::World& world = *w.world;
        auto* root = world.CreateGameObject("UFOGame");
        auto* holder = world.CreateGameObject("Saucers", root->transform());
        for (int i = 0; i < count; ++i)
        {
            auto* s = world.CreateGameObject("Saucer" + std::to_string(i), holder->transform());
            s->AddComponent<engine::Rigidbody>()->useGravity = false;
            saucers.push_back(s->transform());
        }
        auto* cam = world.CreateGameObject("StillCam");
        follower = cam->AddComponent<game::SmoothUFOFollower>();
        follower->target = saucers.back();
        controller = root->AddComponent<game::X1X2GameController>();
        controller->_UFOSHolder = holder->transform();
        controller->_stillCamHolder = cam->transform();
        w.Frames(1); // set-up on the first frame, run still off
    }
};

TEST(GateGame, SaucersLineUpTwelveMetresApartOnTheFirstRunningFrameOfLevel7)
{
    GameWorld w;
    ASSERT_NE(w.world->Instantiate("Levels/Lv7"), nullptr);
    w.Frames(1);
    auto* controller = w.world->FindObjectOfType<game::X1X2GameController>();
    ASSERT_NE(controller, nullptr);
    ASSERT_EQ(controller->UFOS.size(), 3u);
    EXPECT_TRUE(controller->ordered);
    for (std::size_t i = 0; i < 3; ++i)
    {
        const glm::vec3 p = controller->UFOS[i]->position();
        EXPECT_NEAR(p.x, 0.0f, 1e-4f);
        EXPECT_NEAR(p.y, 0.0f, 1e-4f);
        EXPECT_NEAR(p.z, 80.0f + 12.0f * float(i), 1e-4f);
        EXPECT_TRUE(controller->UFOSRB[i]->isKinematic);
    }
}

TEST(GateGame, EachStepStaysInsideTheFlightBox)
{
    struct Case
    {
        glm::vec3 p, m, expected;
    };
    const Case cases[] = {
        {{0, 0, 10}, {0.6f, 0.3f, 1}, {0.6f, 0.3f, 11}},    // inside: the whole step
        {{8.5f, 0, 10}, {0.6f, 0.3f, 1}, {8.5f, 0, 11}},    // sideways out: straight on, height kept
        {{2, 4.8f, 10}, {0.5f, 0.4f, 1}, {2.5f, 4.8f, 11}}, // only too high: sideways, no climb
        {{-8.9f, -4.9f, 0}, {-0.2f, -0.2f, 1}, {-8.9f, -4.9f, 1}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "from " << c.p.x << "," << c.p.y);
        const glm::vec3 got = game::NextFormationPosition(c.p, c.m);
        EXPECT_NEAR(got.x, c.expected.x, 1e-5f);
        EXPECT_NEAR(got.y, c.expected.y, 1e-5f);
        EXPECT_NEAR(got.z, c.expected.z, 1e-5f);
    }
}

TEST(GateGame, SaucersLevelOutWithoutInputAndKeepAnOutOfRangeTilt)
{
    Formation f(2);
    f.controller->run = true;
    f.w.Frames(1);
    f.saucers[0]->SetPosition({2.0f, 1.0f, 80.0f});
    f.saucers[0]->SetEulerAngles({10.0f, 0.0f, -12.0f});
    f.saucers[1]->SetPosition({5.2f, 0.0f, 92.0f});
    f.saucers[1]->SetEulerAngles({3.0f, 0.0f, 7.0f});
    f.controller->stopCharacter = true; // hold the places, only the tilt works

    // With input the saucer at x 5.2 aims at roll -26, out of range: its rotation stays as it is.
    f.w.world->input.SetAxis("Horizontal", 0.5f);
    f.w.Frames(30);
    EXPECT_NEAR(f.saucers[1]->eulerAngles().z, 7.0f, 1e-3f);
    EXPECT_NEAR(f.saucers[1]->eulerAngles().x, 3.0f, 1e-3f);

    // 0.7 s without input: every saucer turns towards level.
    f.w.world->input.SetAxis("Horizontal", 0.0f);
    f.w.Frames(42);
    EXPECT_GT(f.controller->timer, 0.6f);
    f.w.Frames(60);
    for (engine::Transform* s : f.saucers)
    {
        const glm::vec3 e = s->eulerAngles();
        EXPECT_NEAR(std::sin(glm::radians(e.x)), 0.0f, 0.02f);
        EXPECT_NEAR(std::sin(glm::radians(e.z)), 0.0f, 0.02f);
    }
}

TEST(GateGame, TheCameraKeepsTheLastSaucerWhenAMiddleOneDrops)
{
    Formation f(3);
    ASSERT_TRUE(f.controller->RemoveUFO(f.saucers[1]));
    f.controller->ChangeFollowedUFO();
    EXPECT_EQ(f.follower->target.Get(), f.saucers[2]);
    // A saucer that already left is not taken out twice.
    EXPECT_FALSE(f.controller->RemoveUFO(f.saucers[1]));
    EXPECT_EQ(f.controller->UFOS.size(), 2u);
    EXPECT_EQ(f.controller->UFOSRB.size(), 2u);
}

/// Level 7 from its gate: the stage of the saucer flight made current at once.
struct GateLevel : LevelWorld
{
    game::GameManager* gm = nullptr;
    game::X1X2GameController* formation = nullptr;
    game::UIManager* hud = nullptr;
    std::vector<std::string> banners;

    GateLevel()
    {
        prefs->SetString("GameDatas", "{\"levelInd\": 7}");
        gm = &Start();
        gm->NextStage();
        Frames(1);
        formation = world->FindObjectOfType<game::X1X2GameController>();
        hud = world->FindObjectOfType<game::UIManager>();
    }
    /// Runs until the level has an outcome, noting each new banner text.
    void Fly(int limit = 900)
    {
        for (int i = 0; i < limit && gm->outcome() == game::LevelOutcome::None; ++i)
        {
            Frames(1);
            const std::string text = hud->importantMessageInfoText->text;
            if (!text.empty() && (banners.empty() || banners.back() != text)) banners.push_back(text);
        }
    }
};

TEST(GateGame, ThreeStrikesAnnounceX1X2X3AndTheThirdEndsTheStage)
{
    GateLevel l;
    ASSERT_NE(l.formation, nullptr);
    ASSERT_EQ(l.formation->UFOS.size(), 3u);
    std::size_t leftAtEnd = 99;
    for (int i = 0; i < 900 && l.gm->outcome() == game::LevelOutcome::None; ++i)
    {
        leftAtEnd = l.formation->UFOS.size();
        l.Frames(1);
        const std::string text = l.hud->importantMessageInfoText->text;
        if (!text.empty() && (l.banners.empty() || l.banners.back() != text)) l.banners.push_back(text);
    }
    EXPECT_EQ(l.gm->outcome(), game::LevelOutcome::Succeeded);
    EXPECT_EQ(l.banners, (std::vector<std::string>{"X1", "X2", "X3"}));
    EXPECT_TRUE(l.formation->UFOS.empty());
    EXPECT_EQ(leftAtEnd, 0u); // the stage ended only once no saucer was left
}

TEST(GateGame, LastSaucersStrikingInOneStepCompleteTheLevelOnce)
{
    GateLevel l;
    ASSERT_EQ(l.formation->UFOS.size(), 3u);
    // The two rear saucers side by side before the first wall, the third on a target of its own just
    // behind it: the last two strikes land in the same step, and a falling saucer meets a second target.
    l.formation->stopCharacter = true;
    l.Frames(1);
    auto* wall = l.world->Find("Lv7/Course/FinalWall1");
    auto* tower = l.world->Find("Lv7/Course/TargetC");
    ASSERT_TRUE(wall && tower);
    tower->transform()->SetPosition({6.0f, 0.0f, 431.0f});
    l.formation->UFOS[0]->SetPosition({-4.0f, 0.0f, 424.0f});
    l.formation->UFOS[1]->SetPosition({6.0f, 0.0f, 424.0f});
    l.formation->UFOS[2]->SetPosition({0.0f, 0.0f, 600.0f});
    l.formation->RemoveUFO(l.formation->UFOS[2].Get()); // flown off: two saucers left
    l.formation->stopCharacter = false;
    l.Fly();
    EXPECT_EQ(l.gm->outcome(), game::LevelOutcome::Succeeded);
    l.Frames(120);
    int finished = 0;
    for (const auto& r : l.analytics->records())
        finished += r.event == "GameFinished" ? 1 : 0;
    EXPECT_EQ(finished, 1); // one completion reported, one reward
    // Three strikes in one step: both saucers on the wall, one of them on the tower as well.
    EXPECT_EQ(l.formation->order, 4);
    EXPECT_TRUE(l.formation->UFOS.empty());
}
} // namespace
