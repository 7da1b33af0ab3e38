// The read-only configuration: publisher, steering hint, level order, economy and quiz content.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace engine
{
class TypeRegistry;
}

namespace game
{
enum class Publisher : int32_t
{
    NoPublisher = 0,
    Brontavo = 1,
    Quessel = 2,
    Travimo = 3,
};

enum class GamePlayJoysticMode : int32_t
{
    Drag = 0,
    Swipe = 1,
    Custom = 2,
};

/// Render-pipeline settings kept per scene kind; nothing reads them at run time.
struct RenderPipelineSettings
{
    std::string name;
    int32_t quality = 0;

    static void Register(engine::TypeRegistry& r);
};

/// Economy settings.
struct DynamicConfig
{
    std::string gameName;
    int32_t startCoinCount = 0;
    int32_t startGemCount = 0;
    int32_t minimumDifficulty = 0;
    std::string gameAndroidStoreLink;
    std::string gameIOSStoreLink;
    std::string privacyPolicyURL;
    std::string termsAndConditionsURL;
    int32_t LevelCompletedCC = 0;
    int32_t LevelCompletedGC = 0;
    int32_t LevelFailedCC = 0;
    int32_t LevelFailedGC = 0;

    static void Register(engine::TypeRegistry& r);
};

struct Question
{
    std::string question;
    std::string option1;
    std::string option2;
    /// 0: option1 is right, 1: option2 is right.
    int32_t trueOption = 0;

    static void Register(engine::TypeRegistry& r);
};

struct Country
{
    std::string name;
    std::vector<Question> questions;

    static void Register(engine::TypeRegistry& r);
};

/// One shared instance per run, loaded from the "GameConfig" asset; never changed at run time.
struct GameConfig
{
    Publisher publisher = Publisher::NoPublisher;
    GamePlayJoysticMode gamePlayJoysticMode = GamePlayJoysticMode::Swipe;
    std::vector<RenderPipelineSettings> splashRPs;
    std::vector<RenderPipelineSettings> menuRPs;
    std::vector<RenderPipelineSettings> gamePlayRPs;
    int32_t minRandomLevelStart = 1;
    int32_t minUpdateRequestLevelInd = 0;
    /// Level index i (1-based) plays the level resource numbered levelOrder[i - 1].
    std::vector<int32_t> levelOrder;
    // Tokens and keys of the outside attribution and ad services; authored content, read by nothing here.
    std::string attributionAppToken;
    std::string attributionEventToken1;
    std::string attributionEventToken2;
    std::string attributionEventToken3;
    std::string attributionEventToken4;
    std::string levelStartEventToken;
    std::string levelCompleteEventToken;
    std::string levelFailEventToken;
    std::string adMediationAndroidAppKey;
    std::string adMediationIOSAppKey;
    DynamicConfig dynamicConfigLocal;
    /// The economy in effect; every economy reader uses this one.
    DynamicConfig dynamicConfig;
    std::vector<Country> countries;

    static void Register(engine::TypeRegistry& r);
};
} // namespace game
