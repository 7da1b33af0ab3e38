// The duel on the shipped duel level with the real HUD: round resolution by the sign pairs, the timing
// bar, the defeat shot, draws, the strike phase, and the finger-by-finger hand sequence.
#include "engine/World.h"
#include "game/level/DuelArena.h"
#include "game/level/LevelFixture.h"
#include "game/level/LevelManagerSimple.h"
#include "game/ui/DamageIndicator.h"
#include "game/ui/UIManager.h"
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace
{
using testing_support::LevelWorld;

// Plays the shipped duel with its real HUD and arena, and records camera requests in place of
// moving a camera. DuelLevel brings the game to its first choice; Resolve then fixes both signs
// and reports the end of the animation, which opens the timing bar, moves the camera or lets the
// strikes begin. Signs are 0 for rock, 1 for paper and 2 for scissors. The strike tests set
// winSide and call ActivateGettingHit themselves, then follow hit points to the level's outcome.
// The hand sequence at the end uses a plain level and shares none of this state.
struct RecordingMover : engine::Component, game::ICameraMover
{
    // Stays null until a move is requested, so tests can also check that the camera was left
    // alone.
    engine::Transform* target = nullptr;
    float movementTime = 0.0f, rotationSpeed = 0.0f;
    void MoveTo(engine::Transform* t, float m, float r) override
    {
        target = t;
        movementTime = m;
        rotationSpeed = r;
    }
};

/// The level index that plays `Levels/Lv<number>` in the shipped level order (0 when it is not there).
int IndexOfLevel(int number)
{
    const auto order = nlohmann::json::parse(
        std::ifstream(testing_support::ContentRoot() / "assets" / "GameConfig.json"))["fields"]["levelOrder"];
    // Level indices count from 1, so an entry at array position 4 gives 5. That leaves 0 free to
    // mean that the level is not in the order.
    for (std::size_t i = 0; i < order.size(); ++i)
        if (order[i].get<int>() == number) return static_cast<int>(i) + 1;
    return 0;
}

/// Lv15, the duel, started and played until its first choice is offered.
struct DuelLevel : LevelWorld
{
    game::GameManager* gm = nullptr;
    game::UIManager* hud = nullptr;
    game::DamageIndicator* bar = nullptr;
    RecordingMover* mover = nullptr;

    DuelLevel()
    {
        const int index = IndexOfLevel(15);
        EXPECT_GT(index, 0) << "the level order does not play the duel";
        // The saved level index has to be in place before Start, which picks the level to play
        // from it.
        prefs->SetString("GameDatas", "{\"levelInd\": " + std::to_string(index) + "}");
        gm = &Start(2);
        hud = world->FindObjectOfType<game::UIManager>();
        bar = dynamic_cast<game::DamageIndicator*>(gm->damageIndicator.Get());
        mover = world->CreateGameObject("Mover")->AddComponent<RecordingMover>();
        // Put in after the start, so it takes the place of whatever mover the level set up, and
        // the moves requested from here on are recorded.
        gm->cameraSmoothFollowZefa = mover;
        // Waits until the input is on and the options are shown, for 200 frames at most, so that
        // each test begins at an open choice.
        EXPECT_TRUE(RunUntil([&] { return gm->_playerInput && OptionsShown(); }, 200));
    }
    bool OptionsShown() const { return hud->option1Button->gameObject()->activeSelf(); }
    bool BarShown() const { return bar->backgroundBar->activeSelf(); }
    bool StopShown() const { return hud->damageIndicatorStopButton->gameObject()->activeSelf(); }
    /// Resolves a round of the given signs as the end of the duel animation does.
    void Resolve(int ours, int theirs, int whoCalled = 0)
    {
        // Writing both signs directly passes over ChooseOption and its random draw, so a test
        // decides the pair.
        gm->ourSelection = ours;
        gm->randomOpponentSelection = theirs;
        gm->WinLoseAnimationFinishedEvent(whoCalled);
    }
};

TEST(Duel, TheLevelStartFindsTheDuelHudItsBarAndTheArena)
{
    DuelLevel d;
    ASSERT_NE(d.bar, nullptr);
    EXPECT_NE(d.gm->_duelArena.Get(), nullptr);
    EXPECT_TRUE(d.hud->duelPanel->activeSelf());
    EXPECT_FALSE(d.BarShown());
}

TEST(Duel, EachWinningPairOpensTheBarAfterATenthOfASecondWithTheSidePlayerWins)
{
    struct Case
    {
        int ours, theirs;
        const char* name;
    };
    for (const Case c : {Case{0, 2, "rock breaks scissors"}, Case{1, 0, "paper wraps rock"},
                         Case{2, 1, "scissors cut paper"}})
    {
        SCOPED_TRACE(c.name);
        DuelLevel d;
        // Starts on the opponent's side, so that the 0 seen later must have been written by this
        // round.
        d.gm->winSide = 1;
        d.Resolve(c.ours, c.theirs);
        d.Frames(5); // 0.083 s
        EXPECT_FALSE(d.BarShown());
        // The side changes together with the bar, not when the round is resolved.
        EXPECT_EQ(d.gm->winSide, 1);
        // Seven frames are 0.117 s, just past the tenth of a second that five frames had not yet
        // reached.
        d.Frames(2);
        EXPECT_TRUE(d.BarShown());
        EXPECT_TRUE(d.StopShown());
        EXPECT_FALSE(d.OptionsShown());
        EXPECT_EQ(d.gm->winSide, 0);
        // Winning the round opens the bar but gives no strike yet; that comes after the needle has
        // been stopped.
        EXPECT_FALSE(d.gm->zefaPlayerCanHit);
    }
}

TEST(Duel, PaperAgainstScissorsMovesTheCameraToTheDefeatShot)
{
    DuelLevel d;
    d.Resolve(1, 2);
    EXPECT_EQ(d.mover->target, d.gm->_levelManager->finalCameraPositionHolder->transform());
    EXPECT_FLOAT_EQ(d.mover->movementTime, 1.2f);
    EXPECT_FLOAT_EQ(d.mover->rotationSpeed, 1.3f);
    EXPECT_FALSE(d.OptionsShown());
    EXPECT_FALSE(d.gm->zefaPlayerCanHit); // the hair cut, not a strike
}

TEST(Duel, TheOtherLossesLetBothSidesStrikeAtOnce)
{
    // Rock against paper and scissors against rock: the two losing pairs besides paper against
    // scissors, which has its own camera shot.
    for (auto [ours, theirs] : {std::pair{0, 1}, std::pair{2, 0}})
    {
        DuelLevel d;
        d.gm->_duelArena->SetEnabled(false); // keep the strike phase from taking the flags
        d.Resolve(ours, theirs);
        EXPECT_TRUE(d.gm->zefaPlayerCanHit && d.gm->opponetCanHit);
        EXPECT_FALSE(d.OptionsShown());
        // No camera move was requested, unlike in the defeat shot.
        EXPECT_EQ(d.mover->target, nullptr);
    }
}

TEST(Duel, ADrawAndTheOpponentsCallChangeNothingUntilTryChoosingAgain)
{
    DuelLevel d;
    // Puts the round into a state as if a choice had been made, with the options hidden and 7 as a
    // marker in winSide. Anything that reacts to the next two calls would disturb one of these.
    d.gm->optionSelected = true;
    d.hud->SetButtons(true, false, false);
    d.hud->HideOptionButtons();
    d.gm->winSide = 7;
    d.Resolve(1, 1);
    d.Resolve(0, 2, /*whoCalled*/ 1); // a winning pair, but reported by the opponent's clip
    // Half a second is well past the delay of a winning pair, so a bar that was wrongly scheduled
    // would be visible by now.
    d.Frames(30);
    EXPECT_FALSE(d.OptionsShown());
    EXPECT_FALSE(d.BarShown());
    EXPECT_EQ(d.gm->winSide, 7);
    EXPECT_TRUE(d.gm->optionSelected);
    EXPECT_FALSE(d.gm->zefaPlayerCanHit || d.gm->opponetCanHit);
    EXPECT_EQ(d.mover->target, nullptr);

    // Runs the countdown off its start value, so that the refill by TryChoosingAgain can be seen.
    d.gm->_levelManager->countDownTimerDecrease = 2.0f;
    d.gm->TryChoosingAgain();
    EXPECT_FALSE(d.gm->optionSelected);
    EXPECT_TRUE(d.OptionsShown());
    // The buttons were set with (true, false, false) above, so this one being usable shows that
    // the new round unlocks them again.
    EXPECT_TRUE(d.hud->option2Button->interactable);
    EXPECT_FLOAT_EQ(d.gm->_levelManager->countDownTimerDecrease, d.gm->_levelManager->countDownTimer);
}

TEST(Duel, TheTappedOptionIsThePlayersSignAndTheOpponentsIsDrawnForTheRound)
{
    DuelLevel d;
    d.hud->ChooseOption(2);
    EXPECT_EQ(d.gm->ourSelection, 2);
    EXPECT_TRUE(d.gm->optionSelected);
    // The draw is not seeded here, so the test checks its range and that winSide agrees with
    // BeatingRule, not a particular sign.
    EXPECT_GE(d.gm->randomOpponentSelection, 0);
    EXPECT_LE(d.gm->randomOpponentSelection, 2);
    EXPECT_EQ(d.gm->winSide, game::GameManager::BeatingRule(2, d.gm->randomOpponentSelection));
    const int drawn = d.gm->randomOpponentSelection;
    d.hud->ChooseOption(0); // a second tap in the same round changes nothing
    EXPECT_EQ(d.gm->ourSelection, 2);
    EXPECT_EQ(d.gm->randomOpponentSelection, drawn);
}

TEST(Duel, AStopInTheMiddleStrikesHarderAndTwoPerfectStrikesWinTheDuel)
{
    // With 400 as the second argument, 0 and -200 still count as the middle and give 50, while 210
    // is outside and gives 40. A second argument of 0 gives 40 even at the centre.
    EXPECT_EQ(game::UIManager::HitSpeedOfNeedle(0.0f, 400.0f), 50);
    EXPECT_EQ(game::UIManager::HitSpeedOfNeedle(-200.0f, 400.0f), 50);
    EXPECT_EQ(game::UIManager::HitSpeedOfNeedle(210.0f, 400.0f), 40);
    EXPECT_EQ(game::UIManager::HitSpeedOfNeedle(0.0f, 0.0f), 40);

    DuelLevel d;
    game::DuelArena& arena = *d.gm->_duelArena;
    for (int round = 0; round < 2; ++round)
    {
        SCOPED_TRACE(round);
        // Side 0 lets the player strike, and the speed has to be set before ActivateGettingHit
        // starts the strike.
        d.gm->winSide = 0;
        d.gm->SetDamageBarHitSpeed(50);
        d.gm->ActivateGettingHit();
        d.Frames(1);
        EXPECT_FALSE(d.gm->zefaPlayerCanHit); // the strike took the turn
        // A speed of 50 takes 50 hit points, so the opponent goes from 100 to 50 and then to 0.
        EXPECT_FLOAT_EQ(arena.opponentHp(), 100.0f - 50.0f * static_cast<float>(round + 1));
        // Lets the exchange play out before the next round starts or the end of the duel is
        // checked.
        d.Frames(100);
    }
    EXPECT_TRUE(arena.over());
    // The arena can be over before the level has its result, so the outcome gets up to one more
    // second.
    EXPECT_TRUE(d.RunUntil([&] { return d.gm->outcome() != game::LevelOutcome::None; }, 60));
    EXPECT_EQ(d.gm->outcome(), game::LevelOutcome::Succeeded);
}

TEST(Duel, ThreeStrikesOfTheOpponentLoseTheDuel)
{
    DuelLevel d;
    for (int round = 0; round < 3; ++round)
    {
        // Side 1 makes the opponent strike. Three such rounds bring the player to 0, and the 100
        // frames after the last one are enough for the level to fail.
        d.gm->winSide = 1;
        d.gm->ActivateGettingHit();
        d.Frames(100);
    }
    EXPECT_FLOAT_EQ(d.gm->_duelArena->zefaPlayerHp(), 0.0f);
    EXPECT_EQ(d.gm->outcome(), game::LevelOutcome::Failed);
}

TEST(HandSequence, WithTwoHandsTheFifthCallMovesToTheSecondHandAndTheTenthEndsTheLevel)
{
    LevelWorld w;
    game::GameManager& gm = w.Start(2);
    // Two hands of five fingers make ten calls. The tests below depend on the number of hands, so
    // it is fixed here.
    gm._levelManager->hands.resize(2);
    for (int i = 1; i <= 4; ++i)
        gm.NextFinger();
    EXPECT_EQ(gm.handId, 0);
    EXPECT_EQ(gm.fingerId, 4);
    // The finger index runs from 0 to 4, so the fifth call does not make it 5 but starts the next
    // hand at 0.
    gm.NextFinger();
    EXPECT_EQ(gm.handId, 1);
    EXPECT_EQ(gm.fingerId, 0);
    for (int i = 6; i <= 9; ++i)
        gm.NextFinger();
    EXPECT_FALSE(gm.levelFinished);
    // The tenth call has no third hand to go to: the finger returns to 0 and the hand stays at 1,
    // within the list.
    gm.NextFinger();
    EXPECT_TRUE(gm.levelFinished);
    EXPECT_EQ(gm.fingerId, 0);
    EXPECT_EQ(gm.handId, 1);
    // Eleven frames are 0.183 s and thirteen are 0.217 s, so the result must arrive between the
    // two checks.
    w.Frames(11); // the delayed stage end, 0.2 s
    EXPECT_EQ(gm.outcome(), game::LevelOutcome::None);
    w.Frames(2);
    EXPECT_EQ(gm.outcome(), game::LevelOutcome::Succeeded);
}
} // namespace
