// Registration of the configuration record, its parts and the choices it names.
#include "game/boot/GameConfig.h"
#include "engine/Registry.h"
#include <limits>

namespace game
{
// Describes the configuration to the type registry, binding each content name to a struct member.
// The small records are registered on their own and then appear as field types of larger ones:
// questions sit in countries, and countries in GameConfig. The quoted strings are the names
// content uses, so renaming a member leaves authored data alone, while changing a string does not.
void RenderPipelineSettings::Register(engine::TypeRegistry& r)
{
    r.Record<RenderPipelineSettings>("RenderPipelineSettings")
        .Field("name", &RenderPipelineSettings::name)
        .Field("quality", &RenderPipelineSettings::quality);
}

// Each Range belongs to the Field just before it, so a field inserted between the two would take
// over the limit. The coin and gem amounts, both the starting ones and those for completed and
// failed levels, run from 0 to the largest int32_t, which rules out negative amounts.
// minimumDifficulty carries no limit.
void DynamicConfig::Register(engine::TypeRegistry& r)
{
    r.Record<DynamicConfig>("DynamicConfig")
        .Field("gameName", &DynamicConfig::gameName)
        .Field("startCoinCount", &DynamicConfig::startCoinCount)
        .Range(0, std::numeric_limits<int32_t>::max()) // amounts given to the player
        .Field("startGemCount", &DynamicConfig::startGemCount)
        .Range(0, std::numeric_limits<int32_t>::max())
        .Field("minimumDifficulty", &DynamicConfig::minimumDifficulty)
        .Field("gameAndroidStoreLink", &DynamicConfig::gameAndroidStoreLink)
        .Field("gameIOSStoreLink", &DynamicConfig::gameIOSStoreLink)
        .Field("privacyPolicyURL", &DynamicConfig::privacyPolicyURL)
        .Field("termsAndConditionsURL", &DynamicConfig::termsAndConditionsURL)
        .Field("LevelCompletedCC", &DynamicConfig::LevelCompletedCC)
        .Range(0, std::numeric_limits<int32_t>::max())
        .Field("LevelCompletedGC", &DynamicConfig::LevelCompletedGC)
        .Range(0, std::numeric_limits<int32_t>::max())
        .Field("LevelFailedCC", &DynamicConfig::LevelFailedCC)
        .Range(0, std::numeric_limits<int32_t>::max())
        .Field("LevelFailedGC", &DynamicConfig::LevelFailedGC)
        .Range(0, std::numeric_limits<int32_t>::max());
}

// trueOption is a plain number without a Range: 0 picks option1 and 1 picks option2, so reordering
// the options means changing this value too.
void Question::Register(engine::TypeRegistry& r)
{
    r.Record<Question>("Question")
        .Field("question", &Question::question)
        .Field("option1", &Question::option1)
        .Field("option2", &Question::option2)
        .Field("trueOption", &Question::trueOption);
}

// The questions list holds Question records, whose own field names are set in Question::Register.
void Country::Register(engine::TypeRegistry& r)
{
    r.Record<Country>("Country").Field("name", &Country::name).Field("questions", &Country::questions);
}

void GameConfig::Register(engine::TypeRegistry& r)
{
    // The names and numbers of both enums are repeated by hand from the header, so a value added
    // or renumbered there must be changed here as well. Content naming "Swipe", for example, gets
    // 1, which is GamePlayJoysticMode::Swipe.
    r.Enum<Publisher>("Publisher", {{"NoPublisher", 0}, {"Brontavo", 1}, {"Quessel", 2}, {"Travimo", 3}});
    r.Enum<GamePlayJoysticMode>("GamePlayJoysticMode", {{"Drag", 0}, {"Swipe", 1}, {"Custom", 2}});
    // minRandomLevelStart starts at 1 because level indices are 1-based: index 1 reads
    // levelOrder[0], whereas 0 would reach before the start of the list. The upper limit here is
    // only that of the type, as the length of levelOrder is not known at registration.
    // dynamicConfigLocal and dynamicConfig share one record type and therefore the same limits.
    r.Record<GameConfig>("GameConfig")
        .Field("publisher", &GameConfig::publisher)
        .Field("gamePlayJoysticMode", &GameConfig::gamePlayJoysticMode)
        .Field("splashRPs", &GameConfig::splashRPs)
        .Field("menuRPs", &GameConfig::menuRPs)
        .Field("gamePlayRPs", &GameConfig::gamePlayRPs)
        .Field("minRandomLevelStart", &GameConfig::minRandomLevelStart)
        .Range(1,
               std::numeric_limits<int32_t>::max()) // a level index; the level check bounds it by the order
        .Field("minUpdateRequestLevelInd", &GameConfig::minUpdateRequestLevelInd)
        .Field("levelOrder", &GameConfig::levelOrder)
        .Field("attributionAppToken", &GameConfig::attributionAppToken)
        .Field("attributionEventToken1", &GameConfig::attributionEventToken1)
        .Field("attributionEventToken2", &GameConfig::attributionEventToken2)
        .Field("attributionEventToken3", &GameConfig::attributionEventToken3)
        .Field("attributionEventToken4", &GameConfig::attributionEventToken4)
        .Field("levelStartEventToken", &GameConfig::levelStartEventToken)
        .Field("levelCompleteEventToken", &GameConfig::levelCompleteEventToken)
        .Field("levelFailEventToken", &GameConfig::levelFailEventToken)
        .Field("adMediationAndroidAppKey", &GameConfig::adMediationAndroidAppKey)
        .Field("adMediationIOSAppKey", &GameConfig::adMediationIOSAppKey)
        .Field("dynamicConfigLocal", &GameConfig::dynamicConfigLocal)
        .Field("dynamicConfig", &GameConfig::dynamicConfig)
        .Field("countries", &GameConfig::countries);
}
} // namespace game
