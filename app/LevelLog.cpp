// The level log: a level starts when a new orchestrator has chosen its level, and ends with its outcome.
#include "LevelLog.h"
#include "game/level/GameManager.h"
#include "game/ui/CoinUI.h"

namespace app
{
// Follows one level at a time and keeps a record for each. A call without a current level looks
// for a GameManager whose _zefaPrefab is set, adds its record, reports the start and goes straight
// on to update that record. The outcome and the counters are copied once, when an outcome first
// shows. Nothing here clears _current, so the next level is noticed only when that reference
// itself reads as empty.
void LevelLog::Observe(engine::World& world)
{
    if (!_current)
    {
        game::GameManager* gm = world.FindObjectOfType<game::GameManager>();
        if (!gm || !gm->_zefaPrefab) return;
        _current = gm;
        _startFrame = world.time.frameCount;
        _closed = false;
        LevelRecord r;
        r.order = static_cast<int>(_levels.size()) + 1;
        r.levelIndex = gm->_zefaPrefab->currentLevelInd;
        r.resource = gm->LevelResourceOf(r.levelIndex);
        _levels.push_back(r);
        if (onLevel) onLevel(_levels.back(), LevelMoment::Started);
    }
    game::GameManager& gm = *_current;
    LevelRecord& r = _levels.back();
    // Refreshed before the early return, so the count keeps growing on the end screen after the
    // outcome is recorded.
    r.frames = world.time.frameCount - _startFrame;
    if (_closed || gm.outcome() == game::LevelOutcome::None) return;
    _closed = true;
    r.outcome = gm.outcome() == game::LevelOutcome::Succeeded ? "succeeded" : "failed";
    r.coins = gm._totalCoinCount;
    r.gems = gm._totalGemCount;
    if (onLevel) onLevel(r, LevelMoment::Ended);
}

std::string LevelLog::Summary() const
{
    std::string out;
    for (const LevelRecord& r : _levels)
        out += "level " + std::to_string(r.order) + " " + r.resource + " " + r.outcome + " coins " +
               std::to_string(r.coins) + " gems " + std::to_string(r.gems) + " frames " +
               std::to_string(r.frames) + "\n";
    return out;
}

std::string HudCountersLine(engine::World& world)
{
    std::string coins, gems;
    // Any currency other than Gem goes to the coins, and if two counters share a currency the last
    // one found gives the text.
    for (game::CoinUI* ui : world.FindObjectsOfType<game::CoinUI>(true))
        if (ui->coinCountText)
            (ui->currency == game::CollectibleType::Gem ? gems : coins) = ui->coinCountText->text;
    if (coins.empty() && gems.empty()) return "";
    return "hud coins " + coins + "  gems " + gems + "\n";
}
} // namespace app
