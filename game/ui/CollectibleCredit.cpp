/*
 * Routes a collected amount by its type. Coins and dollars go to both the level's count and the
 * record, gems to the record alone, and keys to the level alone. Payments to the record prefer a
 * counter found in the world and fall back to writing the record directly.
 */
#include "game/ui/CollectibleCredit.h"
#include "engine/World.h"
#include "game/Saturating.h"
#include "game/boot/ZefaPrefab.h"
#include "game/level/GameManager.h"
#include "game/ui/CoinUI.h"

namespace game
{
namespace
{
/// The counter on screen for a currency, else null (the HUD is hidden or absent).
CoinUI* CounterOf(engine::World& w, CollectibleType currency)
{
    // Compares only gem against not gem, so a Dollar payment finds a counter set to Coin and the
    // other way round.
    for (CoinUI* ui : w.FindObjectsOfType<CoinUI>())
        if ((ui->currency == CollectibleType::Gem) == (currency == CollectibleType::Gem)) return ui;
    return nullptr;
}

void PayToRecord(engine::World& w, CollectibleType currency, int32_t amount)
{
    if (CoinUI* counter = CounterOf(w, currency))
    {
        counter->CoinPlus(amount);
        // CoinPlus has already written the record, so going on would add the amount twice.
        return;
    }
    ZefaPrefab* root = w.FindObjectOfType<ZefaPrefab>(true);
    if (!root || !root->gameData) return;
    int32_t& wallet = currency == CollectibleType::Gem ? root->gameData->gemCount : root->gameData->coinCount;
    wallet = AddToWallet(wallet, amount);
}
} // namespace

void CreditCollectible(engine::World& w, CollectibleType type, int32_t amount)
{
    GameManager* gm = w.FindObjectOfType<GameManager>();
    switch (type)
    {
    case CollectibleType::Dollar:
    case CollectibleType::Coin:
        if (gm)
        {
            gm->_collectedCoinCount = SaturatingAdd(gm->_collectedCoinCount, amount);
            gm->UpdateCoinCount();
        }
        PayToRecord(w, CollectibleType::Coin, amount);
        break;
    case CollectibleType::Gem:
        PayToRecord(w, CollectibleType::Gem, amount);
        break;
    case CollectibleType::Key:
        if (gm) gm->_collectedKeyCount = SaturatingAdd(gm->_collectedKeyCount, amount);
        break;
    }
}
} // namespace game
