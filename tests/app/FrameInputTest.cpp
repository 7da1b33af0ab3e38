// The application pause as the front ends keep it: the world holds from the pause to the resume, input
// meanwhile is dropped, and what was released on the way out still reaches the game when it is back.
#include "FrameInput.h"
#include "engine/Replay.h"
#include "engine/World.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace
{
/// Writes down, per stepped frame, the touches the game sees, and the application pauses it gets.
struct Witness : engine::Component
{
    std::vector<std::string>* seen = nullptr;
    void Update() override
    {
        const engine::InputState& in = world().input;
        std::string line = "update";
        for (int i = 0; i < in.touchCount(); ++i)
            line += " finger " + std::to_string(in.GetTouch(i).fingerId) + " phase " +
                    std::to_string(static_cast<int>(in.GetTouch(i).phase));
        if (in.GetKey(engine::KeyCode::A)) line += " key A";
        seen->push_back(line);
    }
    void OnApplicationPause(bool paused) override { seen->push_back(paused ? "pause" : "resume"); }
};

std::string Phase(engine::TouchPhase p)
{
    return std::to_string(static_cast<int>(p));
}

TEST(FrameInput, TheWorldHoldsFromThePauseToTheResumeAndTakesNoInputMeanwhile)
{
    engine::Replay replay;
    std::string error;
    ASSERT_TRUE(engine::ParseReplay("zefa-replay 1\n"
                                    "2 touch-down 0 100 100\n"
                                    "4 touch-up 0 100 100\n" // released on the way out...
                                    "4 pause\n"
                                    "5 pause\n"                // already away
                                    "6 touch-down 1 500 500\n" // nobody is playing
                                    "6 key-down A\n"
                                    "8 resume\n"
                                    "9 resume\n" // already back
                                    "10 quit\n",
                                    replay, error))
        << error;
    engine::World world{{}};
    std::vector<std::string> seen;
    world.CreateGameObject("Witness")->AddComponent<Witness>()->seen = &seen;

    app::FrameInput input;
    std::vector<engine::ReplayEvent> kept;
    std::vector<int64_t> stepped, resumed;
    bool quit = false;
    for (int64_t frame = 1; !quit; ++frame)
    {
        std::vector<engine::ReplayEvent> events;
        input.TakeReplayEvents(replay, frame, events);
        quit = input.Apply(world, events);
        kept.insert(kept.end(), events.begin(), events.end());
        if (input.resumed()) resumed.push_back(frame);
        if (!input.steps()) continue;
        stepped.push_back(frame);
        world.Step(1.0f / 60.0f);
    }

    EXPECT_EQ(stepped, (std::vector<int64_t>{1, 2, 3, 8, 9, 10}));
    EXPECT_EQ(world.time.frameCount, 6);
    EXPECT_EQ(resumed, std::vector<int64_t>{8}) << "only the first frame back skips the time away";
    const std::string finger0 = " finger 0 phase ";
    EXPECT_EQ(seen, (std::vector<std::string>{
                        "update", "update" + finger0 + Phase(engine::TouchPhase::Began),
                        "update" + finger0 + Phase(engine::TouchPhase::Stationary), "pause", "resume",
                        "update" + finger0 + Phase(engine::TouchPhase::Ended), "update", "update"}))
        << "...reaches the game once it is back";
    std::vector<int64_t> keptFrames;
    for (const engine::ReplayEvent& e : kept)
        keptFrames.push_back(e.frame);
    EXPECT_EQ(keptFrames, (std::vector<int64_t>{2, 4, 4, 8, 10})) << "a recording keeps what the game took";
}
} // namespace
