// The haptics front end on the root, the kind table, the stored setting and the stage component.
#include "AudioFixture.h"
#include "engine/PreferenceStore.h"
#include "engine/Registry.h"
#include "game/GameTypes.h"
#include "game/audio/HapticKind.h"
#include "game/audio/Vibrate.h"
#include "game/audio/VibrationController.h"

using namespace audio_test;
using engine::HapticEvent;
using engine::HapticPreset;
using game::HapticKind;

namespace
{
// Puts the haptics front end on the fixture's root object, so requests made through it end up in
// the recorder.
class VibrationFrontEnd : public AudioWorld
{
  protected:
    VibrationFrontEnd() { front = root->gameObject()->AddComponent<game::VibrationController>(); }
    // Drops the payload of each event, so a whole sequence can be compared in one check.
    std::vector<HapticEvent::Kind> Kinds() const
    {
        std::vector<HapticEvent::Kind> kinds;
        for (const auto& e : haptics->events())
            kinds.push_back(e.kind);
        return kinds;
    }
    game::VibrationController* front = nullptr;
};
} // namespace

TEST(HapticKindTable, EveryKindButNoneHasItsPreset)
{
    // Raw numbers are used so that values outside the enum can be tried too. None (9), 10, -1 and
    // a huge number must all give no preset, so the conversion can't index a table without
    // checking its range.
    const std::pair<int, std::optional<HapticPreset>> table[] = {
        {0, HapticPreset::Selection},
        {1, HapticPreset::Success},
        {2, HapticPreset::Warning},
        {3, HapticPreset::Failure},
        {4, HapticPreset::LightImpact},
        {5, HapticPreset::MediumImpact},
        {6, HapticPreset::HeavyImpact},
        {7, HapticPreset::RigidImpact},
        {8, HapticPreset::SoftImpact},
        {9, std::nullopt},
        {10, std::nullopt},
        {-1, std::nullopt},
        {1 << 30, std::nullopt},
    };
    for (const auto& [number, preset] : table)
    {
        SCOPED_TRACE(number);
        EXPECT_EQ(game::PresetOf(static_cast<HapticKind>(number)), preset);
    }
}

TEST(HapticKindTable, ContentNamesAreThePresetNamesAndNone)
{
    // Fills the shared registry that the next line searches, so it has to run first.
    game::RegisterGameTypes();
    const engine::EnumInfo* kinds = engine::Registry().FindEnum(typeid(HapticKind));
    ASSERT_NE(kinds, nullptr);
    EXPECT_EQ(kinds->name, "HapticKind");
    // Compared as an ordered list: renaming, renumbering or reordering a kind fails here.
    const std::vector<std::pair<std::string, int>> expected = {
        {"Selection", 0},    {"Success", 1},     {"Warning", 2},     {"Failure", 3},    {"LightImpact", 4},
        {"MediumImpact", 5}, {"HeavyImpact", 6}, {"RigidImpact", 7}, {"SoftImpact", 8}, {"None", 9}};
    EXPECT_EQ(kinds->values, expected);
}

TEST_F(VibrationFrontEnd, FrontEndPassesEachRequestToTheDevice)
{
    front->Vibrate(HapticKind::MediumImpact);
    // None leaves no event behind, so five calls give four events and the transient sits at index
    // 1, not 2.
    front->Vibrate(HapticKind::None);
    front->Vibrate(0.75f, 0.2f);
    front->Vibrate(0.4f, 0.4f, 15.0f);
    front->StopContinuousHaptic();
    // An assert, because the lines below index into the events and must not run on a shorter list.
    ASSERT_EQ(Kinds(),
              (std::vector<HapticEvent::Kind>{HapticEvent::Kind::Preset, HapticEvent::Kind::Transient,
                                              HapticEvent::Kind::Continuous, HapticEvent::Kind::Stop}));
    const auto& e = haptics->events();
    EXPECT_EQ(e[0].preset, HapticPreset::MediumImpact);
    EXPECT_FLOAT_EQ(e[1].intensity, 0.75f);
    EXPECT_FLOAT_EQ(e[1].sharpness, 0.2f);
    EXPECT_FLOAT_EQ(e[2].duration, 15.0f);
}

TEST_F(VibrationFrontEnd, GlobalSwitchOffMeansNothingIsFelt)
{
    haptics->SetHapticsActive(false);
    // Cleared after the switch is thrown, so only events caused by the requests are counted.
    haptics->Clear();
    front->Vibrate(HapticKind::HeavyImpact);
    front->Vibrate(1.0f, 0.5f, 1.0f);
    EXPECT_TRUE(haptics->events().empty());
}

TEST_F(VibrationFrontEnd, WithoutADeviceServiceRequestsAreDropped)
{
    // The recorder stays alive here, so a front end that kept hold of the removed service would show.
    haptics->Clear();
    // Each kind of request, and the stop, has to cope with a null service without crashing.
    world.services.haptics.reset();
    front->Vibrate(HapticKind::Warning);
    front->Vibrate(0.5f, 0.05f);
    front->Vibrate(0.4f, 0.4f, 15.0f);
    front->StopContinuousHaptic();
    EXPECT_TRUE(haptics->events().empty());
}

TEST(HapticsOnTheRoot, StoredSettingDecidesTheSwitchWhenTheRootIsMade)
{
    // The setting is applied while the root is being made, so each value needs a fresh world and a
    // fresh root.
    for (bool stored : {true, false})
    {
        SCOPED_TRACE(stored);
        testing_support::GameWorld g;
        auto haptics = std::make_shared<engine::RecordingHaptics>();
        g.world->services.haptics = haptics;
        // Must be stored before the prefab is instantiated, as must the haptics service above. For
        // true the record reads {"levelInd": 2, "haptic": true}.
        g.prefs->SetString("GameDatas",
                           std::string("{\"levelInd\": 2, \"haptic\": ") + (stored ? "true" : "false") + "}");
        engine::GameObject* go = g.world->Instantiate("ZefaPrefab");
        ASSERT_NE(go, nullptr);
        auto* root = go->GetComponent<game::ZefaPrefab>();
        ASSERT_TRUE(root->vibrationController);
        EXPECT_EQ(root->vibrationController->gameObject(), go);
        EXPECT_EQ(static_cast<game::IHaptics*>(root->vibrationController.Get()),
                  go->GetComponent<game::IHaptics>());
        EXPECT_EQ(haptics->hapticsActive(), stored);
        haptics->Clear();
        root->vibrationController->Vibrate(HapticKind::SoftImpact);
        // One request gives one event when the stored value is true and none when it is false, so
        // the switch is tested by its effect as well as by its flag.
        EXPECT_EQ(haptics->events().size(), stored ? 1u : 0u);
    }
}

TEST_F(VibrationFrontEnd, StageComponentPlaysItsKindAndFindsTheFrontEndOnFirstUse)
{
    struct Case
    {
        HapticKind kind;
        std::size_t events;
    };
    // 42 names no kind but is still a valid value of the enum type, and like None it must give no
    // event. The link to the front end is expected in all three cases, even when nothing is felt.
    for (const Case c : {Case{HapticKind::Warning, 1}, Case{HapticKind::None, 0}, Case{HapticKind{42}, 0}})
    {
        SCOPED_TRACE(static_cast<int>(c.kind));
        haptics->Clear();
        auto* v = Make<game::Vibrate>("Vibrate", [&](game::Vibrate& s) { s.myHapticType = c.kind; });
        v->VibrateMyHapticType();
        EXPECT_EQ(v->vibrationController.Get(), static_cast<game::IHaptics*>(front));
        EXPECT_EQ(haptics->events().size(), c.events);
    }
    auto* v = Make<game::Vibrate>("Animated");
    // Here the front end is handed over directly instead of being looked up.
    v->SetupV(front);
    haptics->Clear();
    // Takes a plain number rather than the component's own kind: 8 is SoftImpact.
    v->VibrateMe(8);
    ASSERT_EQ(haptics->events().size(), 1u);
    EXPECT_EQ(haptics->events()[0].preset, HapticPreset::SoftImpact);
}
