// Cut-scene playback: marker order and counts across big frames and loops, activation and animation
// tracks, the end of playback per wrap mode, receivers that take over, and a director loaded from content.
#include "engine/Director.h"
#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/Registry.h"
#include "engine/World.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace
{
using namespace engine;

// Plays short timelines through a PlayableDirector inside a real World and checks what the frames
// leave behind: which signals fired and in what order, the director's state and time, and the
// state of the targeted objects. Stage is the shared fixture: its constructor builds a one-second
// timeline on the root object, Signals() adds markers whose listeners append to fired, and the
// stopped listener counts into stops. A test adds its tracks first, then calls Play() and advances
// time with world.Step(). The last test takes the director and its bindings from content instead.
struct Stage
{
    World world{{"", 1}};
    GameObject* root = world.CreateGameObject("Scene");
    // The door hangs under the object that carries the director, and the activation track refers
    // to it by the name "Door".
    GameObject* door = world.CreateGameObject("Door", root->transform());
    PlayableDirector* director = nullptr;
    std::shared_ptr<Timeline> timeline = std::make_shared<Timeline>();
    std::vector<std::string> fired;
    int stops = 0;

    Stage()
    {
        RegisterEngineTypes();
        timeline->duration = 1.0f;
        director = root->AddComponent<PlayableDirector>();
        // Playback waits for an explicit Play(), so a test can still add tracks and bindings after
        // construction.
        director->playOnAwake = false;
        director->timeline = timeline;
        // The listener captures this, so a Stage has to stay where it was built while its director
        // lives.
        director->stopped.AddListener([this] { ++stops; });
    }
    // A signal track with the given markers; each signal is bound to record its name.
    void Signals(std::vector<SignalMarker> markers)
    {
        // Every call adds a track of its own, which lets a test spread markers over several
        // tracks.
        TimelineTrack track;
        track.name = "Signals";
        track.kind = TimelineTrackKind::Signal;
        track.markers = std::move(markers);
        for (const SignalMarker& m : track.markers)
        {
            // Bindings are appended in marker order, so after a single call signals[1] belongs to
            // the second marker listed. Tests use that index to attach further listeners.
            SignalBinding b;
            b.signal = m.signal;
            // The name is copied into the listener because m is a reference that ends with the
            // loop, while the listener runs during later frames.
            b.reaction.AddListener([this, s = m.signal] { fired.push_back(s); });
            director->signals.push_back(std::move(b));
        }
        // The move has to come after the loop, which still reads track.markers.
        timeline->tracks.push_back(std::move(track));
    }
    int Count(const std::string& s) const
    {
        return static_cast<int>(std::count(fired.begin(), fired.end(), s));
    }
};

TEST(DirectorSignals, FireOnceInTimeOrderWithinOneBigFrame)
{
    Stage stage;
    // Authored out of order and split over two tracks.
    stage.Signals({{0.6f, "c"}, {0.2f, "a"}, {1.0f, "end"}});
    stage.Signals({{0.4f, "b"}, {0.0f, "start"}});
    stage.director->Play();
    EXPECT_EQ(stage.fired, std::vector<std::string>{"start"}) << "a marker at the start fires on Play";
    // One 2 s frame covers the whole 1 s timeline, so the four markers left at 0.2, 0.4, 0.6 and
    // 1.0 fall due together. They must be merged by time across both tracks, not fired track by
    // track.
    stage.world.Step(2.0f);
    EXPECT_EQ(stage.fired, (std::vector<std::string>{"start", "a", "b", "c", "end"}));
    for (int i = 0; i < 5; ++i)
        stage.world.Step(0.5f);
    EXPECT_EQ(stage.fired.size(), 5u) << "holding at the end fires nothing again";
    // The wrap mode was left at its default, which holds: the director still counts as playing,
    // with its time pinned to the duration and no stopped event.
    EXPECT_EQ(stage.director->state(), DirectorState::Playing);
    EXPECT_EQ(stage.director->time(), 1.0);
    EXPECT_EQ(stage.stops, 0);
}

TEST(DirectorSignals, LoopFiresEveryMarkerOncePerCycle)
{
    Stage stage;
    stage.director->wrapMode = DirectorWrapMode::Loop;
    stage.Signals({{0.0f, "start"}, {0.5f, "mid"}, {1.0f, "end"}});
    stage.director->Play();
    stage.world.Step(2.25f); // two full cycles and a quarter
    // "start" fires on Play() and again as the second and third cycles begin, at 1.0 and 2.0,
    // which makes 3. "mid" is passed at 0.5 and 1.5, and "end" at 1.0 and 2.0.
    EXPECT_EQ(stage.Count("start"), 3);
    EXPECT_EQ(stage.Count("mid"), 2);
    EXPECT_EQ(stage.Count("end"), 2);
    EXPECT_NEAR(stage.director->time(), 0.25, 1e-6);
    for (int i = 0; i < 20; ++i)
        stage.world.Step(0.025f); // small frames up to 0.75 of the next cycle
    // The small frames cross 0.5 once more but stop short of 1.0, so only "mid" gains a count.
    EXPECT_EQ(stage.Count("mid"), 3);
    EXPECT_EQ(stage.Count("end"), 2);
    EXPECT_EQ(stage.Count("start"), 3);
}

TEST(DirectorSignals, ReceiverThatPausesHoldsTheRestForLater)
{
    Stage stage;
    stage.Signals({{0.2f, "a"}, {0.4f, "b"}, {0.6f, "c"}});
    // This listener joins the recording one on "b", so the marker is both recorded and the cause
    // of the pause.
    stage.director->signals[1].reaction.AddListener([&] { stage.director->Pause(); });
    stage.director->Play();
    // The frame would reach 0.9, past "c" at 0.6, but the pause at 0.4 has to cut it short.
    stage.world.Step(0.9f);
    EXPECT_EQ(stage.fired, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(stage.director->state(), DirectorState::Paused);
    EXPECT_NEAR(stage.director->time(), 0.4, 1e-6) << "paused at the marker that paused it";
    stage.world.Step(0.5f);
    EXPECT_EQ(stage.fired.size(), 2u);
    stage.director->Play();
    // Resuming from 0.4 reaches 0.7 and crosses "c". "b" sits exactly at the resume time and must
    // not fire a second time.
    stage.world.Step(0.3f);
    EXPECT_EQ(stage.fired, (std::vector<std::string>{"a", "b", "c"}));
}

TEST(DirectorTracks, ActivationHoldsTheTargetActiveOnlyWithinItsClip)
{
    Stage stage;
    // The steps add up to 0.9 of a 1.0 timeline, so playback has not ended when the later checks
    // run.
    stage.director->wrapMode = DirectorWrapMode::None;
    TimelineTrack track;
    track.name = "Door";
    track.kind = TimelineTrackKind::Activation;
    track.target = "Door";
    // The clip runs from 0.5 to 0.8; the second value is an end time, not a length, since the door
    // must be inactive again at 0.9.
    track.clips = {{0.5f, 0.8f, "", 0}};
    stage.timeline->tracks.push_back(track);
    stage.Signals({{0.6f, "inside"}});
    // Starting from false means the later check also fails if the marker never fires.
    bool activeAtMarker = false;
    stage.director->signals[0].reaction.AddListener([&] { activeAtMarker = stage.door->activeSelf(); });

    stage.director->Play();
    EXPECT_FALSE(stage.door->activeSelf()) << "evaluated at the start";
    stage.world.Step(0.3f);
    EXPECT_FALSE(stage.door->activeSelf());
    stage.world.Step(0.3f);
    EXPECT_TRUE(stage.door->activeSelf());
    EXPECT_TRUE(activeAtMarker) << "tracks reach a marker's time before it fires";
    stage.world.Step(0.3f);
    EXPECT_FALSE(stage.door->activeSelf());
    // Playback is at 0.9, so this jumps backwards into the clip, and the door must change without
    // another Step().
    stage.director->SetTime(0.7f);
    EXPECT_TRUE(stage.door->activeSelf()) << "a jump evaluates activation";
}

TEST(DirectorEnd, WrapModesDecideWhetherPlaybackStops)
{
    struct Case
    {
        DirectorWrapMode mode;
        DirectorState after;
        int stops;
    };
    // Thirty frames of 0.1 s run three times the timeline's length, so each mode has met the end
    // before its state is checked.
    for (const Case& c : {Case{DirectorWrapMode::None, DirectorState::Stopped, 1},
                          Case{DirectorWrapMode::Hold, DirectorState::Playing, 0},
                          Case{DirectorWrapMode::Loop, DirectorState::Playing, 0}})
    {
        SCOPED_TRACE(static_cast<int>(c.mode));
        Stage stage;
        stage.director->wrapMode = c.mode;
        stage.director->Play();
        for (int i = 0; i < 30; ++i)
            stage.world.Step(0.1f);
        EXPECT_EQ(stage.director->state(), c.after);
        EXPECT_EQ(stage.stops, c.stops);
        // With None the director has already stopped, so neither call may raise the event again.
        // With Hold and Loop the first call raises it and the second adds nothing, so the count is
        // 1 in all three cases.
        stage.director->Stop();
        stage.director->Stop();
        EXPECT_EQ(stage.stops, 1) << "Stop() ends playback once";
        EXPECT_EQ(stage.director->time(), 0.0);
    }
}

TEST(DirectorTracks, AnimationClipPlaysItsStateWhenCrossedAndMissingTargetsWarn)
{
    Stage stage;
    GameObject* actor = stage.world.CreateGameObject("Actor", stage.root->transform());
    auto* animator = actor->AddComponent<Animator>();
    auto controller = std::make_shared<AnimatorController>();
    AnimLayer layer;
    layer.states.resize(2);
    layer.states[0].name = "Idle";
    layer.states[0].loop = true;
    layer.states[1].name = "Wave";
    controller->layers.push_back(layer);
    animator->controller = controller;
    // Rebind follows the controller assignment so that the animator works from the new layers.
    // Idle, the first state, is then the current one.
    animator->Rebind();

    TimelineTrack anim;
    anim.name = "Actor";
    anim.kind = TimelineTrackKind::Animation;
    anim.target = "Actor";
    anim.clips = {{0.5f, 1.0f, "Wave", 0}};
    // The copy differs in name and target but keeps the same clip, so a track without a target is
    // shown not to keep the other from playing.
    TimelineTrack lost = anim;
    lost.name = "Lost";
    lost.target = "Nobody";
    stage.timeline->tracks = {anim, lost};
    stage.director->playOnAwake = true;
    // The clip begins at 0.5, so this 0.25 s frame leaves the animator in Idle, and the next one
    // of 0.5 s takes playback across the clip's start.
    stage.world.Step(0.25f); // Start plays it
    EXPECT_EQ(stage.director->state(), DirectorState::Playing);
    EXPECT_TRUE(stage.world.log.Contains("Nobody"));
    EXPECT_EQ(animator->CurrentStateName(), "Idle");
    stage.world.Step(0.5f);
    EXPECT_EQ(animator->CurrentStateName(), "Wave");
}

// Receives the signal bound in content.
class CutSceneProbe : public Component
{
  public:
    int calls = 0;
    void Ring() { ++calls; }
};

TEST(DirectorContent, TimelineAssetAndSignalBindingsLoad)
{
    RegisterEngineTypes();
    // The registry outlasts a single test body, so the lookup keeps a repeated run in the same
    // process from registering the type twice. Registering Ring as an op gives content a name to
    // bind to.
    if (!Registry().Find("CutSceneProbe"))
        Registry().Component<CutSceneProbe>("CutSceneProbe").Op("Ring", &CutSceneProbe::Ring);
    // The data folder is found beside this source file through __FILE__, so the test does not
    // depend on the working directory.
    World world({std::filesystem::path(__FILE__).parent_path() / "data", 1});
    GameObject* scene = world.Instantiate("CutScene");
    ASSERT_NE(scene, nullptr) << (world.log.Entries().empty() ? "" : world.log.Entries().back().text);
    auto* director = scene->GetComponent<PlayableDirector>();
    ASSERT_NE(director, nullptr);
    GameObject* bell = scene->transform()->Find("Bell")->gameObject();
    // Nothing here calls Play(); the loaded director has to start by itself and finish within
    // these 2 s.
    for (int i = 0; i < 20; ++i)
        world.Step(0.1f);
    EXPECT_EQ(bell->GetComponent<CutSceneProbe>()->calls, 2);
    EXPECT_EQ(director->state(), DirectorState::Stopped) << "wrap mode None";
    EXPECT_FALSE(bell->activeSelf()) << "its activation clip ended with the timeline";
}
} // namespace
